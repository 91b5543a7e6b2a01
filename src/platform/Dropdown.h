#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Binding.h"

namespace kestrel {

// A choice of one text out of `options`. The value is the chosen index, always one of the
// options (0 while there are none); a change through SetValue calls `onValueChanged` with it.
class Dropdown : public Behaviour {
 public:
  static void describe(TypeBuilder<Dropdown>& t);

  bool interactable = true;
  BindingList onValueChanged;

  const std::vector<std::string>& options() const { return options_; }
  // New options bring the value into their range, without a notice.
  void SetOptions(std::vector<std::string> options);
  int value() const { return value_; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  // The text of the chosen option ("" while there are none).
  std::string captionText() const;

 private:
  std::vector<std::string> options_;
  int value_ = 0;
};

}  // namespace kestrel
