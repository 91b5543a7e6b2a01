/*
 * Describes a label's text, colour and font size to scene data, and tells UiEvents when SetText
 * brings a really different text.
 */
#include "platform/Text.h"

#include "platform/TypeRegistry.h"
#include "platform/UiEvents.h"

namespace kestrel {

void Text::describe(TypeBuilder<Text>& t) {
  t.Base<Behaviour>();
  t.Field("text", &Text::text_);
  t.Field("color", &Text::color);
  t.Field("fontSize", &Text::fontSize);
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  UiEvents::TextChanged(*this);
}

}  // namespace kestrel
