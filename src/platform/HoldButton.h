#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Binding.h"

namespace kestrel {

// An on-screen button that is held rather than clicked: it follows the named touch button
// (`input`) and calls `onDown` when it goes down and `onUp` when it comes up, while the button's
// object is shown. Hiding it while held lets it go.
class HoldButton : public Behaviour {
 public:
  static void describe(TypeBuilder<HoldButton>& t);

  std::string input = "Use";
  BindingList onDown;
  BindingList onUp;

  void Update() override;
  void OnDisable() override;

 private:
  void Release();

  bool held_ = false;
};

}  // namespace kestrel
