/*
 * Registers the sphere's fields by name and copies their current values into a new shape on each
 * call.
 */
#include "platform/SphereCollider.h"

#include "platform/TypeRegistry.h"

namespace kestrel {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>();
  t.Field("center", &SphereCollider::center);
  t.Field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  // Copied as stored; the object's scale is not applied here.
  s.radius = radius;
  return s;
}

}  // namespace kestrel
