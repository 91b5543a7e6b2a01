/*
 * Registers the scroll view's fields with the type registry and clamps its position.
 */
#include "platform/ScrollRect.h"
#include "platform/Mathf.h"

#include "platform/TypeRegistry.h"
#include "platform/UiEvents.h"

namespace kestrel {

void ScrollRect::describe(TypeBuilder<ScrollRect>& t) {
  t.Base<Behaviour>();
  t.Field("content", &ScrollRect::content);
  t.Field("horizontal", &ScrollRect::horizontal);
  t.Field("vertical", &ScrollRect::vertical);
  // Registered by getter and setter, as the stored position is private.
  t.Field("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  // For example, (1.5, -0.2) is stored as (1, 0).
  position_ = {Clamp01(position.x), Clamp01(position.y)};
}

}  // namespace kestrel
