/*
 * Holds the arithmetic and the label updates that the win and loss screens share. A screen takes a
 * snapshot with Current, then shows and prices that copy, so a kill counted later changes neither.
 * Missing labels, timer or manager are tolerated.
 */
#include "mission/MissionResult.h"

#include <algorithm>
#include <climits>

#include "core/MMStatsHolder.h"
#include "core/PlayerRankTotals.h"
#include "mission/GameManagerScript.h"
#include "core/MissionSelection.h"
#include "mission/TimeCalculatorScript.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/Text.h"

namespace kestrel {

namespace {

// Callers compute in long long first, because an int overflow would already have happened before
// this clamp.
int ClampedCoins(long long coins) { return int(std::clamp<long long>(coins, INT_MIN, INT_MAX)); }

}  // namespace

MissionResult MissionResult::Current() {
  MissionResult result;
  if (GameManagerScript* manager = GameManagerScript::Instance) {
    result.kills = manager->totalKilledEnemies;
    result.headshots = manager->totalHeadshot;
  }
  return result;
}

int MissionResult::Reward(int killMultiplier, int headshotMultiplier) const {
  return ClampedCoins(static_cast<long long>(killMultiplier) * kills +
                      static_cast<long long>(headshotMultiplier) * headshots);
}

// 3200 becomes 6400; 2,000,000,000 becomes INT_MAX, 2,147,483,647, instead of wrapping.
int DoubledCoins(int amount) { return ClampedCoins(2LL * amount); }

void MissionResult::Show(const Ref<Text>& killsLabel, const Ref<Text>& headshotsLabel) const {
  ShowNumber(killsLabel, kills);
  ShowNumber(headshotsLabel, headshots);
}

void ShowMissionTime(const Ref<Text>& label) {
  TimeCalculatorScript* timer = FindObjectOfType<TimeCalculatorScript>();
  // When the label, the timer or the timer's own text is missing, the label keeps what it had.
  if (!label || !timer || !timer->timerText) return;
  label->SetText(timer->timerText->text());
}

void PayCoins(Behaviour& screen, int amount, const Ref<Text>& label) {
  MMStatsHolder* holder = MMStatsHolder::Instance;
  if (!holder) {
    Log::Error("No selection holder: the mission's " + std::to_string(amount) + " coins are not paid");
    // Leaving here also skips the submission of the totals below.
    return;
  }
  screen.StartCoroutine(holder->AddTotalCoins(amount, label));
  // A paid result is when the lifetime totals have grown: the rank boards hear of them.
  SubmitPlayerTotals();
}

void ReportMissionResult(const MissionSelection& selection, const std::string& outcome) {
  // Only the level is shifted to count from 1: envID 0 with levelID 0 reports "Env 0 Level 1 Win".
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "Env " + std::to_string(selection.envID) + " Level " +
                                                               std::to_string(selection.levelNumber()) + " " + outcome);
}

void ShowNumber(const Ref<Text>& label, int number) {
  if (label) label->SetText(std::to_string(number));
}

}  // namespace kestrel
