/*
 * Moves coin amounts into the preference store and onto the screen's coin label. PayResult goes
 * through PayCoins to AddTotalCoins, which raises the stored balance and hands back the label task
 * for the screen to run. The way down differs: ReductAmountM and ReductCash only start the label
 * task and do not write the balance themselves. Both directions use CoinLabelSteps and the sound
 * manager that Awake looked up.
 */
#include "core/MMStatsHolder.h"

#include <algorithm>
#include <climits>

#include "core/PrefKeys.h"
#include "core/CoinLabelSteps.h"
#include "core/KeepFirstInstance.h"
#include "core/PlayerRankTotals.h"
#include "core/SoundHandlerScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

// The balance stays within what the store's int can hold.
int ClampedSum(int a, int b) { return int(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX)); }

}  // namespace

// shs is not described here; Awake fills it at run time.
void MMStatsHolder::describe(TypeBuilder<MMStatsHolder>& t) {
  t.Base<Behaviour>();
  t.Field("selectedLevelID", &MMStatsHolder::selectedLevelID);
  t.Field("selectedEnvID", &MMStatsHolder::selectedEnvID);
  t.Field("selectedMode", &MMStatsHolder::selectedMode);
  t.Field("isModeSelection", &MMStatsHolder::isModeSelection);
  t.Field("envSceneName", &MMStatsHolder::envSceneName);
  t.Field("TeamANames", &MMStatsHolder::TeamANames);
  t.Field("TeamAFlagSprites", &MMStatsHolder::TeamAFlagSprites);
  t.Field("TeamBNames", &MMStatsHolder::TeamBNames);
  t.Field("TeamBFlagSprites", &MMStatsHolder::TeamBFlagSprites);
}

void MMStatsHolder::Awake() {
  KeepFirstInstance(Instance, *this);
  shs = FindObjectOfType<SoundHandlerScript>();
}

// Not a timed task itself: the coins are in the store when the call returns, whether or not the
// label's task ever runs.
Task MMStatsHolder::AddTotalCoins(int amount, Ref<Text> achievedCoinsTM) {
  // The sum is held at the int limits instead of wrapping: a balance of 2147483000 plus 1000 is
  // stored as 2147483647.
  PlayerPrefs::SetInt(PrefKeys::haveCoins, ClampedSum(PlayerPrefs::GetInt(PrefKeys::haveCoins), amount));
  return CoinLabelSteps(amount, achievedCoinsTM, shs, CoinStepDirection::Up);
}

void MMStatsHolder::ReductAmountM(int amount_, Ref<Text> achievedCoinsTM_) {
  StartCoroutine(ReductCash(amount_, achievedCoinsTM_));
}

Task MMStatsHolder::ReductCash(int amount, Ref<Text> achievedCoinsTM) {
  return CoinLabelSteps(amount, achievedCoinsTM, shs, CoinStepDirection::Down);
}

void PayCoins(Behaviour& screen, int amount, const Ref<Text>& label) {
  MMStatsHolder* holder = MMStatsHolder::Instance;
  if (!holder) {
    Log::Error("No selection holder: " + std::to_string(amount) + " coins are not paid");
    return;
  }
  // AddTotalCoins runs while the argument is evaluated, so the balance has changed before
  // StartCoroutine is entered.
  screen.StartCoroutine(holder->AddTotalCoins(amount, label));
}

void PayResult(Behaviour& screen, int amount, const Ref<Text>& label) {
  PayCoins(screen, amount, label);
  SubmitPlayerTotals();
}

}  // namespace kestrel
