/*
 * Turns colliders into one list of triangles and runs that through Recast and Detour to get a
 * block of navigation tile data. Add appends boxes and capsules to the shared vertex and triangle
 * arrays; Key and Build only read them, so both are called once all the geometry is in. Both also
 * derive their numbers through ConfigFor, which is what lets a key stand for the mesh that Build
 * would make. A change to the steps of Build that leaves those numbers alone has to be matched by
 * a new kBakeFormat, or old baked meshes would still be accepted.
 */
#include "platform/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/gtc/constants.hpp>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextHash.h"

namespace kestrel {

namespace {
// Round shapes become rings of this many points, this many rings per half sphere.
constexpr int kRingPoints = 8;
constexpr int kHalfSphereRings = 3;
// Detour's own limit for a polygon; dtCreateNavMeshData refuses a larger value.
constexpr int kMaxVertsPerPoly = 6;
// Must not be zero: Detour's default query filter passes a polygon only if it has at least one
// flag set.
constexpr unsigned short kWalkableFlag = 1;
// Raised whenever the build's steps change in a way its numbers do not show, so that meshes
// baked by the old steps read as stale.
constexpr int kBakeFormat = 1;

// One deleter with an overload for each Recast type, so that every early return in Build frees
// what has been allocated so far.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Returns the empty block so a step can fail in one statement. The caller gets the same result as
// for geometry with nothing walkable; only the log tells them apart.
std::vector<unsigned char> Fail(const char* step) {
  Log::Error(std::string("Navigation: building the mesh failed at ") + step);
  return {};
}

// Needs at least one vertex, since rcCalcBounds starts from the first; Key and Build both return
// before this when there are no triangles.
rcConfig ConfigFor(const NavMeshSettings& s, const std::vector<float>& vertices) {
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof cfg);
  rcCalcBounds(vertices.data(), int(vertices.size() / 3), cfg.bmin, cfg.bmax);
  const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
  // The wider horizontal side decides. With the default settings a level 100 units across keeps
  // cells of 0.2, while one of 300 gets 300 / 1000 = 0.3. The inner max prevents a division by
  // zero.
  cfg.cs = std::max(s.cellSize, extent / float(std::max(s.maxCellsAcross, 1)));
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounded against the agent: height and radius up, climb down, so the grid never grants more
  // room than the agent needs. A radius of 0.4 on cells of 0.3 is 1.33, hence 2 cells; a climb of
  // 0.4 on heights of 0.1 is 4.
  cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = int(12.f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas are in cells, not world units: 64 cells of 0.2 by 0.2 cover 2.56 square units. Larger
  // cells therefore drop larger islands.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * 6.f;
  cfg.detailSampleMaxError = cfg.ch;
  // Comes after the cell size is settled, because width and height are the bounds divided by it.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}
}  // namespace

void NavMeshBuilder::Add(const Collider& collider) {
  const ColliderGeometry g = collider.geometry();
  // One infinite or undefined coordinate would spoil the bounds from which the whole grid is laid
  // out, so the shape is refused before any vertex is added.
  if (!g.finite()) {
    Log::Error("Navigation: the collider of '" + collider.gameObject().name +
               "' has a pose or size that is not a number; left out of the mesh");
    return;
  }
  // Whatever is not a box is treated as a capsule, so a new shape kind would end up there too
  // unless it gets its own branch.
  if (g.kind == ShapeKind::Box)
    AddBox(g);
  else
    AddCapsule(g);
}

// Every number the build reads, in a fixed order. A negative zero counts as zero, so that the
// same geometry placed under a parent at the origin gives the same key.
std::uint64_t NavMeshBuilder::Key() const {
  TextHash hash;
  auto add = [&hash](auto value) {
    // -0.f and 0.f are equal but differ in their bytes, and the hash sees bytes; -0.f + 0.f gives
    // 0.f.
    if constexpr (std::is_floating_point_v<decltype(value)>) value += 0.f;
    hash.AddBytes(&value, sizeof value);
  };
  add(kBakeFormat);
  // A Detour with another tile format makes every earlier key stale.
  add(int(DT_NAVMESH_VERSION));
  // Without triangles there are no bounds to derive a configuration from, so all empty builders
  // share one key, whatever their settings.
  if (triangles_.empty()) return hash.value();
  // Hashes the derived numbers, so a setting without effect changes nothing: on a level 100 units
  // wide, raising maxCellsAcross from 1000 to 2000 leaves the cell size at 0.2 and the key as it
  // was. The agent's sizes are added unrounded too, since Build stores them in the tile.
  const rcConfig cfg = ConfigFor(settings_, vertices_);
  for (float v : {cfg.cs, cfg.ch, cfg.walkableSlopeAngle, cfg.maxSimplificationError, cfg.detailSampleDist,
                  cfg.detailSampleMaxError, settings_.agentHeight, settings_.agentRadius, settings_.agentMaxClimb})
    add(v);
  for (int v : {cfg.walkableHeight, cfg.walkableClimb, cfg.walkableRadius, cfg.maxEdgeLen, cfg.minRegionArea,
                cfg.mergeRegionArea, cfg.maxVertsPerPoly})
    add(v);
  // Fed in the order of adding, so the same colliders visited in another order can give another
  // key.
  for (float v : vertices_) add(v);
  for (int v : triangles_) add(v);
  return hash.value();
}

int NavMeshBuilder::AddVertex(const glm::vec3& v) {
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return int(vertices_.size() / 3) - 1;
}

void NavMeshBuilder::AddTriangle(int a, int b, int c) { triangles_.insert(triangles_.end(), {a, b, c}); }

// Every face wound so that its normal points out of the box, which is how the walkable top
// faces are told from the rest.
void NavMeshBuilder::AddBox(const ColliderGeometry& g) {
  const glm::mat3 r = glm::mat3_cast(g.rotation);
  for (int axis = 0; axis < 3; ++axis) {
    // The two following axes, taken cyclically, make u cross v point along `axis`: for axis 0 they
    // are y and z, and y cross z is x.
    const glm::vec3 u = r[(axis + 1) % 3] * g.halfExtents[(axis + 1) % 3];
    const glm::vec3 v = r[(axis + 2) % 3] * g.halfExtents[(axis + 2) % 3];
    for (float side : {1.f, -1.f}) {
      const glm::vec3 c = g.center + r[axis] * (g.halfExtents[axis] * side);
      // A braced list is evaluated left to right, so the corners are stored in the same order
      // everywhere, which the key depends on.
      int q[4] = {AddVertex(c - u - v), AddVertex(c + u - v), AddVertex(c + u + v), AddVertex(c - u + v)};
      // On the negative side the normal has to point the other way; swapping two opposite corners
      // reverses the winding of both triangles.
      if (side < 0) std::swap(q[1], q[3]);
      AddTriangle(q[0], q[1], q[2]);
      AddTriangle(q[0], q[2], q[3]);
    }
  }
}

// Rings from the bottom pole to the top one, the lower half sphere moved down by the
// straight part and the upper one up; faces wound outwards.
void NavMeshBuilder::AddCapsule(const ColliderGeometry& g) {
  const glm::mat3 r = glm::mat3_cast(g.rotation);
  const glm::vec3 up = r[g.axis];
  // Chosen so that up cross b gives a, which the winding of the triangles below relies on;
  // exchanging a and b would turn every face inwards.
  const glm::vec3 a = r[(g.axis + 2) % 3];
  const glm::vec3 b = r[(g.axis + 1) % 3];
  // Each half has its own equator, so there are 2 * (3 + 1) = 8 rings. Rings 0 to 3 take steps -3
  // to 0 and rings 4 to 7 take steps 0 to 3, that is latitudes from -90 to 0 and from 0 to 90
  // degrees.
  const int rings = 2 * (kHalfSphereRings + 1);
  int first = int(vertices_.size() / 3);
  for (int i = 0; i < rings; ++i) {
    const bool upper = i > kHalfSphereRings;
    const int step = upper ? i - kHalfSphereRings - 1 : i - kHalfSphereRings;
    const float latitude = glm::half_pi<float>() * float(step) / float(kHalfSphereRings);
    const float along = (upper ? g.halfLength : -g.halfLength) + g.radius * std::sin(latitude);
    // Practically zero at the poles, where a ring shrinks to a point. For a sphere, rings 3 and 4
    // coincide and the band between them has no area.
    const float across = g.radius * std::cos(latitude);
    for (int p = 0; p < kRingPoints; ++p) {
      const float angle = glm::two_pi<float>() * float(p) / float(kRingPoints);
      AddVertex(g.center + up * along + (a * std::cos(angle) + b * std::sin(angle)) * across);
    }
  }
  for (int i = 0; i + 1 < rings; ++i, first += kRingPoints) {
    for (int p = 0; p < kRingPoints; ++p) {
      // The remainder closes the ring: point 7 is joined to point 0.
      const int lower = first + p, lowerNext = first + (p + 1) % kRingPoints;
      const int upper = lower + kRingPoints, upperNext = lowerNext + kRingPoints;
      AddTriangle(lower, upperNext, lowerNext);
      AddTriangle(lower, upper, upperNext);
    }
  }
}

// The Recast steps for a single tile: rasterise, keep what an agent can stand on and pass
// under, erode by its radius, split into regions, trace contours, make polygons with detail
// heights, then pack it all for Detour.
std::vector<unsigned char> NavMeshBuilder::Build() const {
  if (triangles_.empty()) return {};
  const int nv = int(vertices_.size() / 3);
  const int nt = triangleCount();
  rcConfig cfg = ConfigFor(settings_, vertices_);
  // False turns off Recast's own logging and timing, so a failure is reported by Fail alone.
  rcContext ctx(false);

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail("the height field");
  // Zero means not walkable; the marking below changes only triangles within the slope limit and
  // leaves the others as they are.
  std::vector<unsigned char> areas(std::size_t(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vertices_.data(), nv, triangles_.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, vertices_.data(), nv, triangles_.data(), areas.data(), nt, *solid,
                            cfg.walkableClimb))
    return Fail("rasterising");
  // The order matters: this filter makes low steps walkable again, and the next two then remove
  // ledges and places with too little headroom, among them spans it has just restored.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
    return Fail("the compact height field");
  // The compact field replaces it from here on; freeing it now lowers peak memory on large levels.
  solid.reset();
  // After this the agent's centre may stand anywhere on what is left, so path queries can treat
  // the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return Fail("eroding");
  // The watershed split: slower than the monotone one but its paths are far straighter.
  if (!rcBuildDistanceField(&ctx, *compact)) return Fail("the distance field");
  // Reads the distance field computed just before. The border is 0 because a single tile has no
  // neighbours to line up with.
  if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("the regions");

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return Fail("the contours");
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return Fail("the polygons");
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return Fail("the detail mesh");
  // No polygons is a valid outcome and not a failed step, so it is not logged here.
  if (polys->npolys == 0) return {};
  // Recast leaves the flags for the caller to fill; without this loop the query filter would
  // reject every polygon.
  for (int i = 0; i < polys->npolys; ++i)
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  // Holds pointers into `polys` and `detail`, which must live until the tile is packed. Fields
  // left at zero mean no off-mesh links and tile position 0, 0.
  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof params);
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // World units here, unlike the cell counts in `cfg`.
  params.walkableHeight = settings_.agentHeight;
  params.walkableRadius = settings_.agentRadius;
  params.walkableClimb = settings_.agentMaxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("packing the tile (too many vertices?)");
  // Detour allocated the block, so it is copied into the vector and given back with dtFree, not
  // delete.
  std::vector<unsigned char> tile(data, data + size);
  dtFree(data);
  return tile;
}

}  // namespace kestrel
