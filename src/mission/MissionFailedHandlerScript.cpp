/*
 * Opens the loss screen from a single snapshot of the mission's totals, so the numbers in the
 * labels and the coins computed from them agree. Payment comes after the amount is stored, and the
 * loss cue, the report, the interstitial and the hiding of objects follow it.
 */
#include "mission/MissionFailedHandlerScript.h"

#include "core/SoundHandlerScript.h"
#include "adverts/AdsManager.h"
#include "mission/MissionResult.h"
#include "core/MMStatsHolder.h"
#include "core/ListEntry.h"
#include "core/MissionSelection.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

constexpr int kLossCue = 1;

}  // namespace

// Two names differ from the win screen's: `timerTag` and `objDisableOnStart` here, `TimeTag` and
// `objToDisableOnStart` there.
void MissionFailedHandlerScript::describe(TypeBuilder<MissionFailedHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("killMultiplier", &MissionFailedHandlerScript::killMultiplier);
  t.Field("headshotMultiplier", &MissionFailedHandlerScript::headshotMultiplier);
  t.Field("RewardedAmount", &MissionFailedHandlerScript::RewardedAmount);
  t.Field("headshotTM", &MissionFailedHandlerScript::headshotTM);
  t.Field("totalKillTM", &MissionFailedHandlerScript::totalKillTM);
  t.Field("achievedCoinsTM", &MissionFailedHandlerScript::achievedCoinsTM);
  t.Field("timerTag", &MissionFailedHandlerScript::timerTag);
  t.Field("objDisableOnStart", &MissionFailedHandlerScript::objDisableOnStart);
}

// Stays null in a scene without a sound handler, which is why the cue is guarded.
void MissionFailedHandlerScript::Awake() { shs = FindObjectOfType<SoundHandlerScript>(); }

void MissionFailedHandlerScript::OnEnable() {
  const MissionResult result = MissionResult::Current();
  result.Show(totalKillTM, headshotTM);
  ShowMissionTime(timerTag);
  // With the default multipliers, 5 kills and 2 headshots give 400 x 5 + 600 x 2 = 3200.
  RewardedAmount = result.Reward(killMultiplier, headshotMultiplier);
  Log::Info("T_TC ");
  PayResult(*this, RewardedAmount, achievedCoinsTM);
  if (shs) shs->TriggerWinLoss(kLossCue);
  ReportMissionResult(MissionSelection::Current(), "Lose");
  if (AdsManager* ads = AdsManager::Instance) ads->ShowInterstitial(AdPlacement::MissionFailure);
  SetAllActive(objDisableOnStart, false);
}

}  // namespace kestrel
