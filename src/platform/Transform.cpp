/*
 * Turns local position, rotation and scale into world values and back, over the hierarchy that the
 * game objects hold. World reads go through pose() or world(), which climbs to the root, then
 * checks each kept pose on the way down and has Remake rebuild the stale ones. The setters write
 * only the local fields; the next read notices the change by comparing bits. Const reads fill the
 * cache, so even they can write to a transform.
 */
#include "platform/Transform.h"

#include <atomic>
#include <cstring>
#include <type_traits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

// Position, rotation and scale are written at the object level of scene data.
void Transform::describe(TypeBuilder<Transform>& t) { t.Base<Component>(); }

// QuatToEuler takes the angles out in the order this product puts them in, so the two must change
// together.
glm::quat EulerToQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  glm::mat4 m = glm::mat4_cast(glm::normalize(q));
  float x = 0, y = 0, z = 0;
  glm::extractEulerAngleYXZ(m, y, x, z);
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  // The extracted angles can be negative; these move up by a full turn, so -90 degrees reads as
  // 270.
  for (int i = 0; i < 3; ++i)
    if (d[i] < 0) d[i] += 360.f;
  return d;
}

namespace {
// The bits in which two values differ, folded into one word: branchless and inline, eight bytes
// at a time, as every read of a pose compares each transform up the chain.
template <class W>
W Word(const unsigned char* bytes) {
  W w;
  std::memcpy(&w, bytes, sizeof w);
  return w;
}

// Comparing bits, not floats, makes 0 and -0 differ, which costs one needless remake, while an
// unchanged NaN counts as equal and does not force a remake on every read.
template <class T>
std::uint64_t BitsDiffer(const T& a, const T& b) {
  static_assert(sizeof(T) % 4 == 0 && std::is_trivially_copyable_v<T>);
  const auto* x = reinterpret_cast<const unsigned char*>(&a);
  const auto* y = reinterpret_cast<const unsigned char*>(&b);
  std::uint64_t differ = 0;
  std::size_t i = 0;
  // A 12-byte vec3 takes one 8-byte word here and one 4-byte word below; a 16-byte quat takes two
  // words here and has no rest.
  for (; i + 8 <= sizeof(T); i += 8) differ |= Word<std::uint64_t>(x + i) ^ Word<std::uint64_t>(y + i);
  if constexpr (sizeof(T) % 8 != 0) differ |= Word<std::uint32_t>(x + i) ^ Word<std::uint32_t>(y + i);
  return differ;
}
std::atomic<std::uint64_t> lastWorldVersion{0};
}  // namespace

// The parent is brought up to date first, so its version can be trusted in the comparison. Say a
// moved root goes from version 4 to 7: a child that recorded 4 no longer matches, is remade under
// a new version of its own, and so makes its children stale in turn.
const Transform::World& Transform::world() const {
  const Transform* p = parent();
  const World* up = p ? &p->world() : nullptr;
  const World& w = world_;
  if (w.version != 0 && w.parent == p && w.parentVersion == (up ? up->version : 0) &&
      (BitsDiffer(w.position, localPosition) | BitsDiffer(w.rotation, localRotation) |
       BitsDiffer(w.scale, localScale)) == 0)
    return w;
  return Remake(p, up);
}

// Apart from the check above, so that a read that finds its pose current costs only the check.
const Transform::World& Transform::Remake(const Transform* p, const World* up) const {
  World& w = world_;
  w.position = localPosition;
  w.rotation = localRotation;
  w.scale = localScale;
  w.parent = p;
  w.parentVersion = up ? up->version : 0;
  // Counting starts at 1, which leaves 0 to mean not made yet. Relaxed order is enough, as the
  // number only has to be unique.
  w.version = lastWorldVersion.fetch_add(1, std::memory_order_relaxed) + 1;
  // The rightmost factor meets a point first: scale, then rotation, then translation.
  const glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition) * glm::mat4_cast(localRotation) *
                          glm::scale(glm::mat4(1.f), localScale);
  w.matrix = up ? up->matrix * local : local;
  // Rotation and scale are multiplied down the chain beside the matrix, not taken out of it:
  // uneven scale above a rotated child puts shear into the matrix, which these two cannot express.
  w.worldRotation = up ? up->worldRotation * localRotation : localRotation;
  w.worldScale = up ? up->worldScale * localScale : localScale;
  // The kept inverse belongs to the matrix just replaced.
  w.inverseKnown = false;
  return w;
}

glm::mat4 Transform::localToWorldMatrix() const { return world().matrix; }

// pose() starts from the parent's kept pose and these locals, so this read leaves the transform's
// own cache alone.
glm::vec3 Transform::position() const { return pose().position; }

// Stores the point in the parent's space: under an unturned, unscaled parent at (10, 0, 0), world
// (12, 0, 0) becomes local (2, 0, 0).
void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const { return pose().rotation; }

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = parent();
  // Solves parent * local = world for local; normalizing keeps rounding errors from building up
  // over repeated turns.
  localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerToQuat(degrees); }

glm::vec3 Transform::lossyScale() const { return pose().scale; }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  this->world();  // brings world_ up to date
  World& w = world_;
  if (!w.inverseKnown) {
    w.inverse = glm::inverse(w.matrix);
    w.inverseKnown = true;
  }
  return glm::vec3(w.inverse * glm::vec4(world, 1.f));
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

// A local delta is turned but not scaled, so its length is in world units either way.
void Transform::Translate(const glm::vec3& delta, bool inWorldSpace) {
  SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace) {
  // Multiplying on the right, as the local case does, turns about the transform's own axes; Turn
  // multiplies on the left, about the world's.
  glm::quat q = EulerToQuat(eulerDegrees);
  if (inWorldSpace)
    Turn(q);
  else
    localRotation = glm::normalize(localRotation * q);
}

// The parent's rotation() is its pose's world rotation, made by the same product.
void Transform::Turn(const glm::quat& worldTurn) {
  const Transform* p = parent();
  if (!p) {
    localRotation = glm::normalize(worldTurn * localRotation);
    return;
  }
  const glm::quat up = p->world().worldRotation;
  localRotation = glm::normalize(glm::inverse(up) * (worldTurn * (up * localRotation)));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  glm::vec3 dir = worldTarget - position();
  // A target at the transform's own position gives no direction, so the rotation stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // With the default up, a look straight up or down leaves no sideways axis to build the rotation
  // from, so z stands in.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // quatLookAtLH looks along +z, which is this engine's forward.
  SetRotation(glm::quatLookAtLH(dir, up));
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

Transform& Transform::root() { return gameObject().root().transform(); }
int Transform::childCount() const { return int(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& kids = gameObject().children();
  if (index < 0 || index >= int(kids.size())) return nullptr;
  return &kids[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* o = gameObject().FindChild(path);
  return o ? &o->transform() : nullptr;
}

// The walk starts at this object itself, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (o == &other.gameObject()) return true;
  return false;
}

}  // namespace kestrel
