#pragma once
#include <glm/glm.hpp>

#include "platform/Collider.h"
#include "platform/Ref.h"

namespace kestrel {

class Transform;

// What a ray or sphere cast struck. The collider reads null once it is destroyed.
struct RaycastHit {
  Ref<Collider> collider;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0;

  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

}  // namespace kestrel
