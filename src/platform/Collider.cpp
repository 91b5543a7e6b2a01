/*
 * Keeps a collider registered with the physics world while it is enabled, and turns its local
 * shape into world-space geometry. Enabling adds it to the current engine's PhysicsWorld;
 * disabling, destroying and the destructor all go through Unregister, which does nothing when
 * world_ is null. Geometry is worked out afresh at each call: shape() gives the local sizes,
 * PlaceShape scales and clamps them, and bounds() boxes the result.
 */
#include "platform/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtx/compatibility.hpp>

#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void Collider::describe(TypeBuilder<Collider>& t) {
  t.Base<Component>();
  t.Field("enabled", &Component::enabled, &Component::SetEnabled);
  t.Field("isTrigger", &Collider::isTrigger);
}

Collider::~Collider() { Unregister(); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody>(); }

ColliderGeometry Collider::geometry() const {
  const WorldPose pose = transform().pose();
  return GeometryAt(pose.position, pose.rotation, pose.scale);
}

ColliderGeometry Collider::GeometryAt(const glm::vec3& position, const glm::quat& rotation,
                                      const glm::vec3& scale) const {
  return PlaceShape(shape(), position, rotation, scale);
}

void Collider::LifecycleEnable() {
  if (world_) return;
  // With no current engine the collider stays out of physics and world_ stays null.
  if (Engine* engine = Engine::CurrentOrNull()) engine->Module<PhysicsWorld>().Add(*this);
}

void Collider::LifecycleDisable() { Unregister(); }
void Collider::LifecycleDestroy() { Unregister(); }

void Collider::Unregister() {
  if (world_) world_->Remove(*this);
}

Bounds ColliderGeometry::bounds() const {
  const glm::mat3 r = glm::mat3_cast(rotation);
  glm::vec3 extents(0.f);
  switch (kind) {
    case ShapeKind::Box:
      // Column i of r is the box's local axis i in world space, so the absolute columns add up to
      // the tightest enclosing box: half extents of 1 turned 45 degrees about y reach about 1.41
      // on x and z.
      for (int i = 0; i < 3; ++i) extents += glm::abs(r[i]) * halfExtents[i];
      break;
    case ShapeKind::Sphere:
      extents = glm::vec3(radius);
      break;
    case ShapeKind::Capsule:
      // The straight part reaches halfLength along the axis, and the round caps add the radius in
      // every direction.
      extents = glm::abs(r[axis]) * halfLength + glm::vec3(radius);
      break;
  }
  return Bounds{center, extents};
}

bool ColliderGeometry::finite() const {
  return glm::all(glm::isfinite(center)) && glm::all(glm::isfinite(halfExtents)) &&
         glm::all(glm::isfinite(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w))) &&
         std::isfinite(radius) && std::isfinite(halfLength);
}

// Spheres take the largest scale; capsules the largest across their axis for the radius and
// the scale along it for the height (never shorter than the two caps).
ColliderGeometry PlaceShape(const ColliderShape& shape, const glm::vec3& position, const glm::quat& rotation,
                            const glm::vec3& scale) {
  const glm::vec3 s = glm::abs(scale);
  ColliderGeometry g;
  g.kind = shape.kind;
  // The offset takes the signed scale, so mirroring an object moves its centre across, while sizes
  // use the absolute one: scale -2 turns an offset of 1 into -2 but a half extent of 0.5 into 1.
  g.center = position + rotation * (scale * shape.center);
  g.rotation = rotation;
  // Clamped here because it indexes s below and the rotation's columns in bounds().
  g.axis = std::clamp(shape.axis, 0, 2);
  g.halfExtents = glm::max(shape.halfExtents * s, glm::vec3(kMinShapeExtent));
  g.radius = std::max(shape.radius * std::max({s.x, s.y, s.z}), kMinShapeExtent);
  if (shape.kind == ShapeKind::Capsule) {
    // The two axes other than g.axis: for axis 1 these are 2 and 0.
    const float across = std::max(s[(g.axis + 1) % 3], s[(g.axis + 2) % 3]);
    g.radius = std::max(shape.radius * across, kMinShapeExtent);
    // A height below two radii would come out negative; at 0 the capsule is a sphere.
    g.halfLength = std::max(shape.height * s[g.axis] * 0.5f - g.radius, 0.f);
  }
  return g;
}

std::string ShapeProblem(const ColliderShape& shape) {
  auto positive = [](float v) { return v > 0; };  // false for not-a-number too
  switch (shape.kind) {
    case ShapeKind::Box:
      if (!positive(shape.halfExtents.x) || !positive(shape.halfExtents.y) || !positive(shape.halfExtents.z))
        return "the box size must be positive on every side";
      break;
    case ShapeKind::Sphere:
      if (!positive(shape.radius)) return "the sphere radius must be positive";
      break;
    case ShapeKind::Capsule:
      if (!positive(shape.radius) || !positive(shape.height)) return "the capsule radius and height must be positive";
      if (shape.axis < 0 || shape.axis > 2) return "the capsule direction must be 0, 1 or 2";
      break;
  }
  return {};
}

}  // namespace kestrel
