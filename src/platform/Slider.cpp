#include "platform/Slider.h"
#include "platform/Mathf.h"

#include <algorithm>
#include <cmath>

#include "platform/TypeRegistry.h"
#include "platform/UiEvents.h"

namespace kestrel {

// The range comes before the value, so a clone sets its value into the copied range (scene
// data is read in key order, where "maxValue" and "minValue" also come before "value").
void Slider::describe(TypeBuilder<Slider>& t) {
  t.Base<Behaviour>();
  t.Field("interactable", &Slider::interactable);
  t.Field("minValue", &Slider::minValue, &Slider::SetMinValue);
  t.Field("maxValue", &Slider::maxValue, &Slider::SetMaxValue);
  t.Field("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers);
  t.Field("value", &Slider::value, &Slider::SetValueWithoutNotify);
  t.Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::SetMinValue(float value) {
  min_ = value;
  SetValueWithoutNotify(value_);
}

void Slider::SetMaxValue(float value) {
  max_ = value;
  SetValueWithoutNotify(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  SetValueWithoutNotify(value_);
}

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  if (value_ != before) UiEvents::Send(onValueChanged, value_, *this);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Checked(value); }

float Slider::normalizedValue() const {
  if (max_ == min_) return 0;
  return Clamp01((value_ - min_) / (max_ - min_));
}

// A range given upside down is read the right way round rather than left unordered.
float Slider::Checked(float value) const {
  const float low = std::min(min_, max_);
  const float high = std::max(min_, max_);
  if (std::isnan(value)) value = low;
  value = std::clamp(value, low, high);
  return whole_ ? std::clamp(std::round(value), low, high) : value;
}

}  // namespace kestrel
