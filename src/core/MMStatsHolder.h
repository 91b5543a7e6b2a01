#pragma once
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class SoundHandlerScript;
class Text;

// The selection and stats holder: carries the menu's choices (mode, environment, level, team
// rosters) into the gameplay scenes, and owns the coin count-up and count-down.
class MMStatsHolder : public Behaviour {
 public:
  static void describe(TypeBuilder<MMStatsHolder>& t);

  static inline Ref<MMStatsHolder> Instance;

  int selectedLevelID = 0;
  int selectedEnvID = 0;
  GameMode selectedMode = GameMode::Story;
  bool isModeSelection = false;
  std::vector<std::string> envSceneName;
  std::vector<std::string> TeamANames;
  std::vector<SpriteRef> TeamAFlagSprites;
  std::vector<std::string> TeamBNames;
  std::vector<SpriteRef> TeamBFlagSprites;

  void Awake() override;

  // Credits the whole amount to "haveCoins" at once, as a plain call, and returns the label's
  // count-up. The caller starts that on its own object, so the label stops counting if that
  // object goes away; the payment does not depend on it.
  Task AddTotalCoins(int amount, Ref<Text> achievedCoinsTM);
  // Counts the label down on the holder itself, after the caller has taken the coins.
  void ReductAmountM(int amount_, Ref<Text> achievedCoinsTM_);
  Task ReductCash(int amount, Ref<Text> achievedCoinsTM);

 private:
  Ref<SoundHandlerScript> shs;
};

// Pays `amount` coins through the holder's count-up, run on `screen` so that the label stops
// counting with it. Without a holder nothing can be paid; that is logged.
void PayCoins(Behaviour& screen, int amount, const Ref<Text>& label);
// Pays a mission's or a match's result the same way; the rank boards then hear of the lifetime
// totals that the result closes.
void PayResult(Behaviour& screen, int amount, const Ref<Text>& label);

}  // namespace kestrel
