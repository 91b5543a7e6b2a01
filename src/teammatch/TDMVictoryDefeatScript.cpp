/*
 * Presents and settles the result of a team match. On first opening it freezes the game, takes
 * sorted copies of both teams from the match manager, fills the two boards, and compares the team
 * totals to choose the banner, sounds and coins. A coroutine then counts down in real time and
 * leaves for the main menu by the same method as the next button. The scene-load guard is shared
 * by both ways out, so one load runs at a time.
 */
#include "teammatch/TDMVictoryDefeatScript.h"

#include <algorithm>

#include "adverts/AdsManager.h"
#include "core/ListEntry.h"
#include "core/MMStatsHolder.h"
#include "core/PrefKeys.h"
#include "core/SceneNames.h"
#include "core/SoundCue.h"
#include "mission/MissionResult.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/PlayerRows.h"

namespace kestrel {

namespace {

// Arguments for TriggerWinLoss; a draw uses the win cue as well.
constexpr int kWinCue = 0;
constexpr int kLossCue = 1;

}  // namespace

void TDMVictoryDefeatScript::describe(TypeBuilder<TDMVictoryDefeatScript>& t) {
  t.Base<Behaviour>();
  t.Field("flags", &TDMVictoryDefeatScript::flags);
  t.Field("isWin", &TDMVictoryDefeatScript::isWin);
  t.Field("taG", &TDMVictoryDefeatScript::taG);
  t.Field("tagsSprites", &TDMVictoryDefeatScript::tagsSprites);
  t.Field("dtmManager", &TDMVictoryDefeatScript::dtmManager);
  t.Field("TeamAListHolder", &TDMVictoryDefeatScript::TeamAListHolder);
  t.Field("TeamBListHolder", &TDMVictoryDefeatScript::TeamBListHolder);
  t.Field("teamAtotalKills", &TDMVictoryDefeatScript::teamAtotalKills);
  t.Field("teamBtotalKills", &TDMVictoryDefeatScript::teamBtotalKills);
  t.Field("tBtnNext", &TDMVictoryDefeatScript::tBtnNext);
  t.Field("teamAPlayersName", &TDMVictoryDefeatScript::teamAPlayersName);
  t.Field("teamAPlayerskill", &TDMVictoryDefeatScript::teamAPlayerskill);
  t.Field("teamAPlayersDeaths", &TDMVictoryDefeatScript::teamAPlayersDeaths);
  t.Field("TeamAPlayerFlags", &TDMVictoryDefeatScript::TeamAPlayerFlags);
  t.Field("teamBPlayersName", &TDMVictoryDefeatScript::teamBPlayersName);
  t.Field("teamBPlayerskill", &TDMVictoryDefeatScript::teamBPlayerskill);
  t.Field("teamBPlayersDeaths", &TDMVictoryDefeatScript::teamBPlayersDeaths);
  t.Field("TeamBPlayerFlags", &TDMVictoryDefeatScript::TeamBPlayerFlags);
  t.Field("objToDisable", &TDMVictoryDefeatScript::objToDisable);
  t.Field("timer", &TDMVictoryDefeatScript::timer);
  t.Field("counter", &TDMVictoryDefeatScript::counter);
  t.Field("loadingScreen", &TDMVictoryDefeatScript::loadingScreen);
  t.Field("loadingBar", &TDMVictoryDefeatScript::loadingBar);
  t.Method("BtnNextTDMMatch", &TDMVictoryDefeatScript::BtnNextTDMMatch);
  t.Method("TriggerAdsByID", &TDMVictoryDefeatScript::TriggerAdsByID);
  t.Method("EnableNextT", &TDMVictoryDefeatScript::EnableNextT);
  t.Method("TriggerTDMSlam", &TDMVictoryDefeatScript::TriggerTDMSlam);
  t.Method("TriggerTDMSlide", &TDMVictoryDefeatScript::TriggerTDMSlide);
}

// The screen opens once per match: showing it again counts and pays nothing more.
void TDMVictoryDefeatScript::OnEnable() {
  // The flag is set before any other work and is not cleared here, so enabling the object again
  // changes neither the match count nor the coins.
  if (opened_) return;
  opened_ = true;
  PlayerPrefs::SetInt(PrefKeys::isTDMPlayed, PlayerPrefs::GetInt(PrefKeys::isTDMPlayed) + 1);
  // With game time stopped, the count-down below has to wait in real time.
  Time::setTimeScale(0);
  // A manager assigned to the field takes precedence over the global instance.
  DTMManagerScript* manager = dtmManager ? dtmManager.get() : DTMManagerScript::Instance.get();
  if (manager) {
    TeamAPlayers = OrderedByKills(manager->teamAplayersData);
    TeamBPlayers = OrderedByKills(manager->teamBplayersData);
  }
  // Overwrites any value given to the field beforehand, so the count-down always starts at ten.
  counter = 10;
  ShowText(timer, std::to_string(counter) + " Sec.");
  ShowBoard({TeamAListHolder, TeamAPlayerFlags, teamAPlayersName, teamAPlayerskill, teamAPlayersDeaths}, TeamAPlayers);
  ShowBoard({TeamBListHolder, TeamBPlayerFlags, teamBPlayersName, teamBPlayerskill, teamBPlayersDeaths}, TeamBPlayers);
  SetAllActive(objToDisable, false);
  // Without a manager both totals are 0, which counts as a draw and pays 3500 coins. The totals
  // come from the manager's own counters, not from adding up the rows.
  const int teamA = manager ? manager->TeamAKills : 0;
  const int teamB = manager ? manager->TeamBKills : 0;
  ShowText(teamAtotalKills, std::to_string(teamA));
  ShowText(teamBtotalKills, std::to_string(teamB));
  PayOutcome(teamA, teamB);
  StartCoroutine(CountDown());
}

std::vector<PlayerInfo> TDMVictoryDefeatScript::OrderedByKills(std::vector<PlayerInfo> team) {
  // The team is passed by value, so sorting leaves the manager's list in its own order. The
  // comparison must stay strict, as the sort requires: kills of 3, 5 and 5 become the first 5, the
  // second 5, then 3.
  std::stable_sort(team.begin(), team.end(),
                   [](const PlayerInfo& a, const PlayerInfo& b) { return a.playerKills > b.playerKills; });
  return team;
}

// A team larger than its rows shows the rows there are.
void TDMVictoryDefeatScript::ShowBoard(const PlayerRows& board, const std::vector<PlayerInfo>& team) {
  for (std::size_t i = 0; i < team.size(); ++i) ShowPlayerRow(board, i, team[i], FlagAs::Picture);
}

MatchOutcome TDMVictoryDefeatScript::Decide(int teamAKills, int teamBKills) {
  if (teamAKills > teamBKills) return MatchOutcome::Victory;
  if (teamAKills < teamBKills) return MatchOutcome::Defeat;
  return MatchOutcome::Draw;
}

void TDMVictoryDefeatScript::PayOutcome(int teamAKills, int teamBKills) {
  const MatchOutcome outcome = Decide(teamAKills, teamBKills);
  // Starts at the draw amount, which is why the Draw case sets no coins.
  int coins = kDrawCoins;
  switch (outcome) {
    case MatchOutcome::Victory:
      coins = kVictoryCoins;
      PlayCue(&SoundHandlerScript::TriggerWinLoss, kWinCue);
      PlayCue(&SoundHandlerScript::TriggerMatchWinVO);
      Log::Info("you Win!");
      break;
    case MatchOutcome::Defeat:
      coins = kDefeatCoins;
      PlayCue(&SoundHandlerScript::TriggerMatchLossVO);
      PlayCue(&SoundHandlerScript::TriggerWinLoss, kLossCue);
      Log::Info("you Lose!");
      break;
    case MatchOutcome::Draw:
      PlayCue(&SoundHandlerScript::TriggerWinLoss, kWinCue);
      Log::Info("you Draw!");
      break;
  }
  // The enum's numbers serve as indexes into tagsSprites, so changing them means reordering the
  // sprites too. A missing sprite or image leaves the banner as it was, and the payment goes
  // ahead.
  if (const SpriteRef* banner = EntryAt(tagsSprites, int(outcome), "tagsSprites"); banner && taG)
    taG->overrideSprite = *banner;
  // The text reference is passed empty, and the same amount is then added to the tally that
  // paidCoins reports.
  PayResult(*this, coins, Ref<Text>{});
  paidCoins_ += coins;
}

// Ten steps of three real seconds: the menu loads 30 seconds after the screen opened.
Task TDMVictoryDefeatScript::CountDown() {
  while (counter > 0) {
    co_await WaitForSecondsRealtime{kCountDownStep};
    PlayCue(&SoundHandlerScript::TriggerTimerSFX);
    --counter;
    // The first step changes 10 to 9 after three seconds; the tenth shows 0 and leaves in the same
    // step.
    ShowText(timer, std::to_string(counter) + " Sec");
    if (counter <= 0) {
      BtnNextTDMMatch();
      co_return;
    }
  }
}

void TDMVictoryDefeatScript::BtnNextTDMMatch() {
  // Set before the load starts, so the menu finds it already in place.
  if (MMStatsHolder* holder = MMStatsHolder::Instance) holder->isModeSelection = true;
  // Pressing the button while the count-down is still running can lead here twice; the second call
  // finds the load under way and starts nothing.
  if (!sceneLoad_.running()) StartCoroutine(LoadLevel(kMainMenuScene));
}

Task TDMVictoryDefeatScript::LoadLevel(std::string sceneName) {
  // The name is a by-value parameter, so the coroutine owns its copy while suspended, and can move
  // it on.
  co_await sceneLoad_.Run(std::move(sceneName), loadingScreen, loadingBar);
}

// The id is ignored: each call asks for the same interstitial placement, and without an ads
// manager the pointer logic still runs.
void TDMVictoryDefeatScript::TriggerAdsByID(int) {
  if (AdsManager* ads = AdsManager::Instance) ads->ShowInterstitial(AdPlacement::MissionSuccess);
  if (PlayerPrefs::GetInt(PrefKeys::tdmBtnNext) != 0) {
    Invoke("EnableNextT", kNextPointerDelay);
    return;
  }
  // Reached only while the stored flag is 0: the pointer is activated directly, and the saved 1
  // sends later calls down the branch above, in later sessions too.
  EnableNextT();
  PlayerPrefs::SetInt(PrefKeys::tdmBtnNext, 1);
}

// Also called through Invoke by its text name, which has to match this method's entry in describe.
void TDMVictoryDefeatScript::EnableNextT() { SetActive(tBtnNext, true); }

void TDMVictoryDefeatScript::TriggerTDMSlam() { PlayCue(&SoundHandlerScript::TriggerWinSlam); }

void TDMVictoryDefeatScript::TriggerTDMSlide() { PlayCue(&SoundHandlerScript::TriggerWindowApperSFX); }

}  // namespace kestrel
