#include "platform/InputField.h"

#include <algorithm>

#include "platform/TypeRegistry.h"
#include "platform/UiEvents.h"

namespace kestrel {

// The limit comes before the text, so a clone's text is cut by the copied limit.
void InputField::describe(TypeBuilder<InputField>& t) {
  t.Base<Behaviour>();
  t.Field("interactable", &InputField::interactable);
  t.Field("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit);
  t.Field("text", &InputField::text, &InputField::SetTextWithoutNotify);
  t.Field("onValueChanged", &InputField::onValueChanged);
  t.Field("onEndEdit", &InputField::onEndEdit);
}

void InputField::SetText(std::string text) {
  text = Cut(std::move(text));
  if (text == text_) return;
  text_ = std::move(text);
  UiEvents::Send(onValueChanged, text_, *this);
}

void InputField::SetTextWithoutNotify(std::string text) { text_ = Cut(std::move(text)); }

void InputField::SetCharacterLimit(int limit) {
  limit_ = std::max(limit, 0);
  text_ = Cut(std::move(text_));
}

void InputField::EndEdit() { UiEvents::Send(onEndEdit, text_, *this); }

namespace {
bool IsLeadByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

int CharacterCount(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), IsLeadByte));
}

// Counts UTF-8 characters by their lead bytes and cuts before the first one past the limit.
std::string InputField::Cut(std::string text) const {
  if (limit_ <= 0) return text;
  int characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsLeadByte(text[i]) && ++characters > limit_) {
      text.resize(i);
      break;
    }
  }
  return text;
}

}  // namespace kestrel
