/*
 * Describes the texture and tint as named fields, with Behaviour as base.
 */
#include "platform/RawImage.h"

#include "platform/TypeRegistry.h"

namespace kestrel {

void RawImage::describe(TypeBuilder<RawImage>& t) {
  t.Base<Behaviour>();
  t.Field("texture", &RawImage::texture);
  t.Field("color", &RawImage::color);
}

}  // namespace kestrel
