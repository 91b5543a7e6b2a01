/*
 * Keeps one navigation mesh for the current geometry and answers nearest-point and path queries on
 * it. Both forms of Build collect static colliders into a builder and hand it to Take, which goes
 * by the builder's key to keep the present mesh, load a baked one or build anew. Impl::Load then
 * swaps in the tile and leaves `query` null if that fails, so a non-null query is the sign of a
 * usable mesh throughout. Queries go through hasMesh first, which builds from the active scene if
 * nothing has been built yet.
 */
#include "platform/NavigationWorld.h"

#include <functional>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/CharacterController.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace kestrel {

namespace {
constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// How far from a point the mesh is looked for: across, and up or down.
constexpr float kSearchExtents[3] = {2.f, 4.f, 2.f};

struct DetourFree {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// Disabled colliders and triggers block nobody, and a character is something that moves about on
// the mesh, not part of the ground.
bool IsLevelGeometry(const Collider& c) {
  return c.enabled() && !c.isTrigger && !dynamic_cast<const CharacterController*>(&c);
}
}  // namespace

// Members are destroyed in reverse order, so the query goes before the mesh it uses and the mesh
// before the tile it points into.
struct NavigationWorld::Impl {
  std::vector<unsigned char> tile;  // the mesh points into it
  std::unique_ptr<dtNavMesh, DetourFree> mesh;
  std::unique_ptr<dtNavMeshQuery, DetourFree> query;
  dtQueryFilter filter;

  bool Load(std::vector<unsigned char> data) {
    // The same order by hand: both are dropped before the tile under them is replaced.
    query.reset();
    mesh.reset();
    tile = std::move(data);
    if (tile.empty()) return false;
    mesh.reset(dtAllocNavMesh());
    query.reset(dtAllocNavMeshQuery());
    // The 0 leaves ownership of the bytes with `tile`; Detour will not free them.
    if (!mesh || !query || dtStatusFailed(mesh->init(tile.data(), int(tile.size()), 0)) ||
        dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
      Log::Error("Navigation: the built mesh could not be loaded");
      query.reset();
      mesh.reset();
      return false;
    }
    return true;
  }

  // The polygon nearest to a point and the point on it; 0 when there is none near.
  dtPolyRef Nearest(const glm::vec3& point, glm::vec3& onMesh) const {
    dtPolyRef ref = 0;
    float nearest[3] = {0, 0, 0};
    // Finding no polygon is still a success for Detour and leaves `ref` at 0, so callers must test
    // the returned value before using `onMesh`.
    if (dtStatusFailed(query->findNearestPoly(&point.x, kSearchExtents, &filter, &ref, nearest))) return 0;
    onMesh = glm::vec3(nearest[0], nearest[1], nearest[2]);
    return ref;
  }
};

NavigationWorld::NavigationWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::SceneActivated(Scene& scene) { Build(scene); }

// Loads no mesh by itself; the folder is consulted the next time Take meets a changed key.
void NavigationWorld::UseBakedMeshes(const std::string& folder) { baked_.emplace(folder); }

bool NavigationWorld::Build(Scene& scene) { return Take(GeometryOf(scene, settings_)); }

bool NavigationWorld::Build(GameObject& root) { return Take(GeometryOf(root, settings_)); }

NavMeshBuilder NavigationWorld::GeometryOf(GameObject& root, const NavMeshSettings& settings) {
  NavMeshBuilder builder(settings);
  AddGeometry(root, builder, false);
  return builder;
}

NavMeshBuilder NavigationWorld::GeometryOf(Scene& scene, const NavMeshSettings& settings) {
  NavMeshBuilder builder(settings);
  for (const auto& root : scene.roots()) AddGeometry(*root, builder, true);
  return builder;
}

bool NavigationWorld::Take(const NavMeshBuilder& builder) {
  // Set even when no mesh comes of it, so that EnsureBuilt does not start over on every query.
  built_ = true;
  const std::uint64_t key = builder.Key();
  // The same geometry keeps its mesh, and a load or build that failed for this key is not tried
  // again either. After an empty result the source is None, and the quick path below is taken
  // instead.
  if (source_ != MeshSource::None && key == key_) {
    source_ = MeshSource::Kept;
    return impl_->query != nullptr;
  }
  key_ = key;
  if (builder.triangleCount() == 0) {
    source_ = MeshSource::None;
    return impl_->Load({});
  }
  if (baked_) {
    // A baked tile that is empty also settles the matter: Load returns false and no build follows.
    if (std::optional<std::vector<unsigned char>> tile = baked_->Find(key)) {
      source_ = MeshSource::Baked;
      return impl_->Load(std::move(*tile));
    }
  }
  source_ = MeshSource::Built;
  ++buildCount_;
  return impl_->Load(builder.Build());
}

// Without `activeOnly`, what is switched off inside the tree still counts as off, but the
// root and its parents do not.
// What is switched off adds nothing, nor does anything under it (the root itself counts as on
// unless only the active geometry is asked for); nothing switched off is visited.
void NavigationWorld::AddGeometry(GameObject& root, NavMeshBuilder& builder, bool activeOnly) {
  std::function<void(GameObject&)> add = [&](GameObject& o) {
    if (!o.activeSelf() && (activeOnly || &o != &root)) return;
    // Only the object's own colliders depend on isStatic; its children are visited either way, so
    // a static child of a moving parent is included.
    if (o.isStatic)
      for (Collider* c : o.GetComponents<Collider>())
        if (IsLevelGeometry(*c)) builder.Add(*c);
    for (const auto& child : o.children()) add(*child);
  };
  add(root);
}

void NavigationWorld::EnsureBuilt() {
  if (built_) return;
  // Without an engine `built_` stays false, and the next query tries again.
  if (Engine* engine = Engine::CurrentOrNull()) Build(engine->activeScene());
}

bool NavigationWorld::hasMesh() {
  EnsureBuilt();
  return impl_->query != nullptr;
}

std::optional<glm::vec3> NavigationWorld::SamplePosition(glm::vec3 point) {
  if (!hasMesh()) return std::nullopt;
  glm::vec3 onMesh;
  if (!impl_->Nearest(point, onMesh)) return std::nullopt;
  return onMesh;
}

std::optional<std::vector<glm::vec3>> NavigationWorld::FindPath(glm::vec3 from, glm::vec3 to) {
  // With no mesh at all the path is a straight line, the single corner `to`. An empty optional
  // means something else: there is a mesh, but an end is off it or the search failed.
  if (!hasMesh()) return std::vector<glm::vec3>{to};
  glm::vec3 start, end;
  const dtPolyRef startRef = impl_->Nearest(from, start);
  const dtPolyRef endRef = impl_->Nearest(to, end);
  if (!startRef || !endRef) return std::nullopt;
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  const dtNavMeshQuery& query = *impl_->query;
  if (dtStatusFailed(query.findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys, &polyCount,
                                    kMaxPathPolys)) ||
      polyCount == 0)
    return std::nullopt;
  // The search ends at the closest polygon it reached when the goal is cut off. The end is then
  // moved to the nearest point of that polygon, so the path leads as far as possible towards the
  // goal.
  if (polys[polyCount - 1] != endRef) {
    glm::vec3 reachable = end;
    query.closestPointOnPoly(polys[polyCount - 1], &end.x, &reachable.x, nullptr);
    end = reachable;
  }
  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  if (dtStatusFailed(query.findStraightPath(&start.x, &end.x, polys, polyCount, corners, nullptr, nullptr,
                                            &cornerCount, kMaxCorners)))
    return std::nullopt;
  std::vector<glm::vec3> path;
  // Corner 0 is the starting point, where the walker already stands, so it is left out.
  for (int i = 1; i < cornerCount; ++i) path.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  // Start and end can fall together and leave only corner 0; adding the end means a returned path
  // has at least one corner.
  if (path.empty()) path.push_back(end);
  return path;
}

}  // namespace kestrel
