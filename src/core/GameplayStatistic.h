#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/PrefsStore.h"

namespace kestrel {

// The first-run initialiser: writes the starting values into the preference store once, and
// wipes the store on every enabling when `isCleared` is set.
class GameplayStatistic : public Behaviour {
 public:
  static void describe(TypeBuilder<GameplayStatistic>& t);

  bool isCleared = false;

  void OnEnable() override;

  // The starting values in the order they are written.
  static std::vector<PrefEntry> FirstRunValues();

 private:
  static std::string RandomPlayerName();
};

}  // namespace kestrel
