#pragma once
#include "platform/Behaviour.h"
#include "platform/Binding.h"

namespace kestrel {

// A value between `minValue` and `maxValue` (whole numbers only, when asked). Every change
// through SetValue calls `onValueChanged` with the new value.
class Slider : public Behaviour {
 public:
  static void describe(TypeBuilder<Slider>& t);

  bool interactable = true;
  BindingList onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  // A change of the range or of the rounding brings the value into line, without a notice.
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool whole);

  float value() const { return value_; }
  // Clamped to the range and rounded for whole numbers; a value that is not a number counts as
  // the minimum.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value's place in the range, 0..1.
  float normalizedValue() const;

 private:
  float Checked(float value) const;

  float min_ = 0;
  float max_ = 1;
  bool whole_ = false;
  float value_ = 0;
};

}  // namespace kestrel
