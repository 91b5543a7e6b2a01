#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// The flag picker. The chosen flag names the player on the line-up and the rank boards; on the
// first visit the language choice follows it.
class CountrySelectionScreenHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<CountrySelectionScreenHandler>& t);

  void OnFlagClick(int flagID);
};

}  // namespace kestrel
