#pragma once
#include <glm/glm.hpp>

#include "platform/Collider.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// A contact that began between a dynamic body and another collider, as seen by one side.
struct Collision {
  Ref<Collider> collider;  // the other side
  // The other side's velocity relative to this one, just before they touched.
  glm::vec3 relativeVelocity{0.f};
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};  // pointing from the other side towards this one

  GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

}  // namespace kestrel
