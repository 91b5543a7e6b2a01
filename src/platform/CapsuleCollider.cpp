/*
 * Registers the capsule's fields and hands them over as they stand; PlaceShape does the scaling
 * and clamping.
 */
#include "platform/CapsuleCollider.h"

#include "platform/TypeRegistry.h"

namespace kestrel {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
  t.Base<Collider>();
  t.Field("center", &CapsuleCollider::center);
  t.Field("radius", &CapsuleCollider::radius);
  t.Field("height", &CapsuleCollider::height);
  t.Field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Capsule;
  s.center = center;
  s.radius = radius;
  // At unit scale, height 2 and radius 0.5 give a half length of 0.5.
  s.height = height;
  s.axis = direction;
  return s;
}

}  // namespace kestrel
