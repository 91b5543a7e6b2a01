/*
 * Registers the box's fields and halves its full size into the half extents that PlaceShape
 * scales: 1 becomes 0.5.
 */
#include "platform/BoxCollider.h"

#include "platform/TypeRegistry.h"

namespace kestrel {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>();
  t.Field("center", &BoxCollider::center);
  t.Field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  s.halfExtents = size * 0.5f;
  return s;
}

}  // namespace kestrel
