#pragma once
#include <glm/glm.hpp>

#include "platform/Collider.h"

namespace kestrel {

// A box of `size` around `center`, in the object's local space.
class BoxCollider : public Collider {
 public:
  static void describe(TypeBuilder<BoxCollider>& t);

  glm::vec3 center{0.f};
  glm::vec3 size{1.f};

  ColliderShape shape() const override;
};

}  // namespace kestrel
