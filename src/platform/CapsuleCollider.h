#pragma once
#include <glm/glm.hpp>

#include "platform/Collider.h"

namespace kestrel {

// A capsule around `center` along one local axis (`direction`: 0 x, 1 y, 2 z); `height` is
// measured end to end, caps included, and is never less than the two caps.
class CapsuleCollider : public Collider {
 public:
  static void describe(TypeBuilder<CapsuleCollider>& t);

  glm::vec3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

  ColliderShape shape() const override;
};

}  // namespace kestrel
