/*
 * Registers the marker's colour and size as fields and has no per-frame code.
 */
#include "extras/DrawGizmos.h"

#include "platform/TypeRegistry.h"

namespace kestrel {

void DrawGizmos::describe(TypeBuilder<DrawGizmos>& t) {
  t.Base<Behaviour>();
  t.Field("color", &DrawGizmos::color);
  t.Field("size", &DrawGizmos::size);
}


}  // namespace kestrel
