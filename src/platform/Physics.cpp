/*
 * Forwards each static query and setting to the physics world of the engine that is current at the
 * time of the call, holding no state of its own.
 */
#include "platform/Physics.h"

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"

namespace kestrel {

namespace {
PhysicsWorld& World() { return Engine::Current().Module<PhysicsWorld>(); }
}  // namespace

// The direction need not be a unit vector, as the world normalizes it: (0, 0, 2) with maxDistance
// 5 reaches 5 units, not 10. The null in the filter means no object tree is skipped.
std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                           bool queryTriggers) {
  return World().Raycast(origin, direction, maxDistance, QueryFilter{layerMask, queryTriggers, nullptr});
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                            bool queryTriggers) {
  return World().RaycastAll(origin, direction, maxDistance, QueryFilter{layerMask, queryTriggers, nullptr});
}

std::optional<RaycastHit> Physics::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                              int layerMask, bool queryTriggers) {
  // Written as a negated test so that a NaN radius is refused too, which radius <= 0 would let
  // through.
  if (!(radius > 0)) {
    Log::Error("Physics.SphereCast: the radius must be positive; no hit");
    return std::nullopt;
  }
  ColliderGeometry sphere;
  sphere.kind = ShapeKind::Sphere;
  sphere.center = origin;
  sphere.radius = radius;
  return World().Sweep(sphere, direction, maxDistance, QueryFilter{layerMask, queryTriggers, nullptr});
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, int layerMask) {
  return World().OverlapSphere(center, radius, layerMask);
}

glm::vec3 Physics::gravity() { return World().gravity(); }
// A gravity that is not finite is logged and the previous one stays.
void Physics::SetGravity(glm::vec3 gravity) { World().SetGravity(gravity); }
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace kestrel
