#pragma once
#include <string>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Binding.h"

namespace kestrel {

// The characters of a UTF-8 text, counted by their lead bytes.
int CharacterCount(std::string_view text);

// A text the player edits. A `characterLimit` above 0 cuts longer text (counted in
// characters, so a letter of several bytes is never split). Edits call `onValueChanged`,
// the end of editing calls `onEndEdit`, both with the text.
class InputField : public Behaviour {
 public:
  static void describe(TypeBuilder<InputField>& t);

  bool interactable = true;
  BindingList onValueChanged;
  BindingList onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int characterLimit() const { return limit_; }
  // 0 (or less) means no limit; a lower limit cuts the text at once, without a notice.
  void SetCharacterLimit(int limit);
  // The player finished editing.
  void EndEdit();

 private:
  std::string Cut(std::string text) const;

  std::string text_;
  int limit_ = 0;
};

}  // namespace kestrel
