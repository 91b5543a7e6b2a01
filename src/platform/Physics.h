#pragma once
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/LayerMask.h"
#include "platform/RaycastHit.h"

namespace kestrel {

class Collider;

// Queries over the current engine's physics world. Rays and casts ignore triggers unless
// asked; colliders that are disabled or on inactive objects take part in nothing. Queries see
// the poses of the last physics step (SyncTransforms reads the transforms now).
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit along the ray.
  static std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                           int layerMask = LayerMask::Everything, bool queryTriggers = false);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                            int layerMask = LayerMask::Everything, bool queryTriggers = false);
  // The nearest hit of a sphere moved along the ray; what it already touches is not reported.
  static std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                              float maxDistance = kInfinity, int layerMask = LayerMask::Everything,
                                              bool queryTriggers = false);
  // Every collider overlapping the sphere, triggers included.
  static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, int layerMask = LayerMask::Everything);

  static glm::vec3 gravity();
  static void SetGravity(glm::vec3 gravity);
  static void SyncTransforms();
};

}  // namespace kestrel
