#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// Hides its object half a second of scaled time after each showing: a blood splash of the HUD.
class bloodhide : public Behaviour {
 public:
  static void describe(TypeBuilder<bloodhide>& t);

  void OnEnable() override;

  void hidepanel();
};

}  // namespace kestrel
