/*
 * Runs team matches as a state machine that Act moves on one step per call: Menu, Match, Result,
 * then Menu again until the planned number is played. Enter sets the phase together with its
 * deadline, and passing the deadline ends the run with a problem. Taps go through TapIfShown,
 * which also holds back further steps for a moment, so the screen is looked at anew before the
 * next tap. StartMatch takes the starting values that PlayMatch and ReadResult later subtract
 * from.
 */
#include "app/AutoplayTeamBot.h"

#include "app/FirstVisit.h"
#include "app/GameSession.h"
#include "app/NumberInText.h"
#include "app/ObjectPath.h"
#include "app/Timeline.h"
#include "app/UiWatcher.h"
#include "core/PrefKeys.h"
#include "core/SceneNames.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "teammatch/PlayerCompanionHandlerScript.h"

namespace kestrel {

namespace {

constexpr const char* kTeamMatch = "Canvas/TeamMatch";
constexpr const char* kStartMatch = "Canvas/TeamMatch/StartMatchButton";
constexpr const char* kLineUp = "Canvas/LineUp";
constexpr const char* kLineUpStart = "Canvas/LineUp/StartButton";
constexpr const char* kResult = "TeamMatchSetUp/TeamMatch/TeamMatchCanvas/ResultScreen";
constexpr int kRows = 4;
// The bot that takes the player's place when the player sits a match out, and where it starts.
constexpr const char* kPrototypes = "TeamMatchSetUp/TeamMatch/Prototypes";
constexpr int kPlayersPlace = 1;
constexpr const char* kSeatPoint = "TeamMatchSetUp/TeamMatch/SpawnPoints/TeamA_2";

constexpr double kTapPause = 0.25;
constexpr double kResultDwell = 1.5;  // the coin count-up

std::string ArenaButton(int env) { return std::string(kTeamMatch) + "/Environment_" + std::to_string(env); }

}  // namespace

// The fighter is given a reference to `input_`, so `input_` must stay declared before `fighter_`
// in the class.
AutoplayTeamBot::AutoplayTeamBot(GameSession& session, Timeline& timeline, TeamAutoplayPlan plan)
    : session_(session), timeline_(timeline), plan_(plan), input_(session.engine()),
      fighter_(session.engine(), input_, timeline) {
  Enter(Phase::Menu, "the team-match screen");
}

double AutoplayTeamBot::Now() const { return session_.engine().clock().realtimeSinceStartup; }

void AutoplayTeamBot::Enter(Phase phase, const std::string& awaiting) {
  phase_ = phase;
  awaiting_ = awaiting;
  // The time runs from entering the phase: 660 s for a match, 60 s for the menu or the result.
  // Changing `awaiting_` alone does not renew it.
  deadline_ = Now() + (phase == Phase::Match ? kMatchLimit : kWaitLimit);
}

void AutoplayTeamBot::GiveUp(const std::string& why) {
  fighter_.Rest();
  // A set problem makes finished() true, so Act does nothing from then on.
  problem_ = why;
  Say("gives up: " + why);
}

// A missing object and a hidden one both give false; callers that must tell them apart resolve the
// path themselves.
bool AutoplayTeamBot::Shown(const std::string& path) const {
  GameObject* object = ObjectPath::Resolve(session_.engine(), path).object;
  return object && Canvas::IsShown(*object);
}

std::optional<std::string> AutoplayTeamBot::TextShown(const std::string& path) const {
  GameObject* object = ObjectPath::Resolve(session_.engine(), path).object;
  return object && Canvas::IsShown(*object) ? UiWatcher::TextOf(*object) : std::nullopt;
}

std::optional<int> AutoplayTeamBot::NumberShown(const std::string& path) const {
  std::optional<std::string> text = TextShown(path);
  return text ? FirstNumber(*text) : std::nullopt;
}

bool AutoplayTeamBot::TapIfShown(const std::string& path) {
  // Tap returns something only when it could not tap, so false here means no tap, no log entry and
  // no pause.
  if (input_.Tap(path)) return false;
  Say("tap " + path);
  pauseUntil_ = session_.frame() + GameSession::FramesFor(kTapPause);
  return true;
}

void AutoplayTeamBot::Say(const std::string& what) const { timeline_.Add(EventKind::Script, "autoplay: " + what); }

void AutoplayTeamBot::Act() {
  if (finished()) return;
  // Tested before the pause, so a phase can time out while a tap's pause is still running.
  if (Now() >= deadline_) {
    GiveUp("waited " + std::to_string(int(phase_ == Phase::Match ? kMatchLimit : kWaitLimit)) + " s for " + awaiting_);
    return;
  }
  if (session_.frame() < pauseUntil_) return;
  switch (phase_) {
    case Phase::Menu: WalkTheMenu(); break;
    case Phase::Match: PlayMatch(); break;
    case Phase::Result: LeaveResult(); break;
  }
}

// The arena, the fee with the start button, then the line-up's start button; the match's scene
// ends the walk.
void AutoplayTeamBot::WalkTheMenu() {
  // Each call makes at most one tap and returns; consent and first-visit questions come before the
  // menu's own buttons.
  if (TapIfShown(kConsentYes)) return;
  if (std::optional<std::string> answer = FirstVisitAnswer(session_.engine())) {
    TapIfShown(*answer);
    return;
  }
  const std::string scene = session_.engine().activeScene().name();
  if (scene != kMainMenuScene) {
    // The result screen only has to exist here, not be shown: that tells the match's scene from
    // others passed through on the way.
    if (feePaid_ && ObjectPath::Resolve(session_.engine(), kResult).object) StartMatch();
    return;
  }
  if (Shown(kLineUp)) {
    TapIfShown(kLineUpStart);
    return;
  }
  if (!Shown(kTeamMatch)) return;
  const std::string arena = ArenaButton(plan_.env);
  // An arena that does not exist would never show its border, so the run ends at once instead of
  // waiting out the limit.
  if (!ObjectPath::Resolve(session_.engine(), arena).object) {
    GiveUp("the team-match screen has no environment " + std::to_string(plan_.env));
    return;
  }
  // The border marks the chosen arena; after tapping it, a later call must find the border before
  // the start button is pressed.
  if (!Shown(arena + "/Border")) {
    TapIfShown(arena);
    return;
  }
  if (TapIfShown(kStartMatch)) {
    feePaid_ = true;
    awaiting_ = "the match's scene";
  }
}

void AutoplayTeamBot::StartMatch() {
  // Cleared so that the next match needs its own tap on the start button.
  feePaid_ = false;
  match_ = MatchSummary{};
  match_.number = played_ + 1;
  match_.env = plan_.env;
  // The later balance less this one is the match's coins: 500 here and 650 at the result give 150.
  coinsAtStart_ = PlayerPrefs::GetInt(PrefKeys::haveCoins);
  matchStart_ = Now();
  wallStart_ = std::chrono::steady_clock::now();
  fighter_.Reset();
  seatTaken_ = false;
  Enter(Phase::Match, "the end of match " + std::to_string(match_.number));
  Say("match " + std::to_string(match_.number) + " starts");
}

void AutoplayTeamBot::PlayMatch() {
  // Asked before the spectate branch, so a match the player sits out ends the same way.
  if (Shown(kResult)) {
    fighter_.Rest();
    match_.gameSeconds = Now() - matchStart_;
    match_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    resultShownAt_ = Now();
    resultRead_ = false;
    Enter(Phase::Result, "the result screen's next button");
    return;
  }
  if (plan_.spectate) {
    SitOut();
    return;
  }
  fighter_.Act(false);
}

// Bots only: the player is out of the match for its whole length, and a companion bot takes
// the player's place in team A (the match's prototype for it), so that eight bots fight.
void AutoplayTeamBot::SitOut() {
  GameObject* player = FindWithTag("Player");
  if (!player) return;
  // Repeated on each call, so a player found active again is taken out again; `seatTaken_` keeps
  // the bot from being added twice.
  player->SetActive(false);
  if (seatTaken_) return;
  seatTaken_ = true;
  GameObject* prototypes = ObjectPath::Resolve(session_.engine(), kPrototypes).object;
  GameObject* point = ObjectPath::Resolve(session_.engine(), kSeatPoint).object;
  if (!prototypes || !point) return;
  for (PlayerCompanionHandlerScript* bot : prototypes->GetComponentsInChildren<PlayerCompanionHandlerScript>(true))
    if (bot->companionID == kPlayersPlace)
      Instantiate(&bot->gameObject(), point->transform().position(), point->transform().rotation());
  Say("sits the match out; a bot takes the player's place");
}

void AutoplayTeamBot::ReadResult() {
  // A total that is missing, hidden or without a number counts as 0, so two unreadable totals give
  // a draw.
  match_.teamAKills = NumberShown(std::string(kResult) + "/TeamATotal").value_or(0);
  match_.teamBKills = NumberShown(std::string(kResult) + "/TeamBTotal").value_or(0);
  match_.result = match_.teamAKills > match_.teamBKills   ? "victory"
                  : match_.teamAKills < match_.teamBKills ? "defeat"
                                                          : "draw";
  const std::string me = PlayerPrefs::GetString(PrefKeys::PlayerName);
  for (int i = 1; i <= kRows; ++i) {
    const std::string row = std::string(kResult) + "/TeamA/Row_" + std::to_string(i);
    // A row that is not shown has no text and so cannot match; with no match, kills and deaths
    // stay 0.
    if (TextShown(row + "/Name") != me) continue;
    match_.playerKills = NumberShown(row + "/Kills").value_or(0);
    match_.playerDeaths = NumberShown(row + "/Deaths").value_or(0);
  }
  match_.coins = PlayerPrefs::GetInt(PrefKeys::haveCoins) - coinsAtStart_;
  resultRead_ = true;
  // Counted before the callback runs, so `played_` already includes this match.
  ++played_;
  if (onMatch) onMatch(match_);
}

// Next match after every result; after the last one the bot is done once the menu is back.
void AutoplayTeamBot::LeaveResult() {
  // With the result read and the pressed button gone, what remains is to wait for the menu's
  // team-match screen.
  if (!nextButton_ && resultRead_) {
    if (session_.engine().activeScene().name() != kMainMenuScene || !Shown(kTeamMatch)) return;
    if (played_ >= plan_.matches) {
      done_ = true;
      Say("back in the menu after " + std::to_string(played_) + " match" + (played_ == 1 ? "" : "es"));
    } else {
      Enter(Phase::Menu, "the team-match screen");
    }
    return;
  }
  // A next button still there after the tap also stops here, so the result is not read and counted
  // twice.
  if (session_.ads().IsAdvertOnScreen() || Now() - resultShownAt_ < kResultDwell || nextButton_) return;
  // Read before the tap, while the totals are still on the screen.
  ReadResult();
  const std::string next = std::string(kResult) + "/BtnNext";
  nextButton_ = ObjectPath::Resolve(session_.engine(), next).object;
  if (!TapIfShown(next)) nextButton_ = nullptr;
  awaiting_ = "the menu";
}

}  // namespace kestrel
