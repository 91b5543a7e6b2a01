/*
 * Keeps the chosen index within the option list. New options and new values both pass through
 * SetValueWithoutNotify, which clamps, so captionText can index without a range check.
 */
#include "platform/Dropdown.h"

#include <algorithm>

#include "platform/TypeRegistry.h"
#include "platform/UiEvents.h"

namespace kestrel {

// The options come before the value, so a clone's value is checked against the copied options.
void Dropdown::describe(TypeBuilder<Dropdown>& t) {
  t.Base<Behaviour>();
  t.Field("interactable", &Dropdown::interactable);
  t.Field("options", &Dropdown::options, &Dropdown::SetOptions);
  t.Field("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify);
  t.Field("onValueChanged", &Dropdown::onValueChanged);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  SetValueWithoutNotify(value_);
}

void Dropdown::SetValue(int value) {
  const int before = value_;
  SetValueWithoutNotify(value);
  // Compares after clamping: with three options and value 2, SetValue(9) stays at 2 and sends
  // nothing.
  if (value_ != before) UiEvents::Send(onValueChanged, value_, *this);
}

void Dropdown::SetValueWithoutNotify(int value) {
  // With no options this is max(-1, 0) = 0, which keeps the clamp's bounds in order.
  const int last = std::max(int(options_.size()) - 1, 0);
  value_ = std::clamp(value, 0, last);
}

std::string Dropdown::captionText() const { return options_.empty() ? std::string() : options_[std::size_t(value_)]; }

}  // namespace kestrel
