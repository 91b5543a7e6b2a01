#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// Hides its object `time` seconds of scaled time after each time it is shown. With
// `isHeadshotAnim` the object first shrinks to nothing and is deactivated 2 seconds later.
// The scale is not restored: an object shown again relies on its own animation for that.
class AutoDisabler : public Behaviour {
 public:
  static void describe(TypeBuilder<AutoDisabler>& t);

  float time = 2;
  bool isHeadshotAnim = false;

  void OnEnable() override;
  void OnDisable() override;

  void DisablingHeadshotIcon();

 private:
  Task HideAfterTime();
};

}  // namespace kestrel
