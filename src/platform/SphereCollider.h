#pragma once
#include <glm/glm.hpp>

#include "platform/Collider.h"

namespace kestrel {

// A sphere of `radius` around `center`; the object's largest scale applies to the radius.
class SphereCollider : public Collider {
 public:
  static void describe(TypeBuilder<SphereCollider>& t);

  glm::vec3 center{0.f};
  float radius = 0.5f;

  ColliderShape shape() const override;
};

}  // namespace kestrel
