#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/AutoplayFighter.h"
#include "app/InputDriver.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class GameSession;
class Timeline;

// Which team matches the bot plays: the arena's environment as the team-match screen numbers
// them (from 1), how many in a row, and whether the player sits out (bots only).
struct TeamAutoplayPlan {
  int env = 1;
  int matches = 1;
  bool spectate = false;
};

// One match as the player saw it end.
struct MatchSummary {
  int number = 0;  // in the run, from 1
  int env = 0;
  std::string result;  // "victory", "defeat", "draw" or "unfinished"
  int teamAKills = 0;
  int teamBKills = 0;
  int playerKills = 0;
  int playerDeaths = 0;
  int coins = 0;  // paid by the result screen
  double gameSeconds = 0;  // on the virtual clock, from the match's scene to its result
  double wallSeconds = 0;
};

// A bot that plays team matches with a player's inputs: in the menu it picks the arena on the
// team-match screen, pays the fee with the start button and starts the match from the line-up;
// in the match it fights as team A's human member (AutoplayFighter) and comes back after each
// death; on the result screen it reads the totals and the player's row and presses next match,
// which brings the menu back for the next one. With `spectate` the player takes no part: it is
// taken out of the match at its start, and the bots fight it out.
class AutoplayTeamBot {
 public:
  // A match runs 600 s at most; one that takes longer than this is given up.
  static constexpr double kMatchLimit = 660;
  static constexpr double kWaitLimit = 60;

  AutoplayTeamBot(GameSession& session, Timeline& timeline, TeamAutoplayPlan plan);

  void Act();
  bool finished() const { return done_ || problem_.has_value(); }
  const std::optional<std::string>& problem() const { return problem_; }

  std::function<void(const MatchSummary&)> onMatch;

 private:
  enum class Phase { Menu, Match, Result };

  double Now() const;
  void Enter(Phase phase, const std::string& awaiting);
  void GiveUp(const std::string& why);
  bool Shown(const std::string& path) const;
  std::optional<std::string> TextShown(const std::string& path) const;
  std::optional<int> NumberShown(const std::string& path) const;
  bool TapIfShown(const std::string& path);
  void Say(const std::string& what) const;

  void WalkTheMenu();
  void StartMatch();
  void PlayMatch();
  void SitOut();
  void ReadResult();
  void LeaveResult();

  GameSession& session_;
  Timeline& timeline_;
  TeamAutoplayPlan plan_;
  InputDriver input_;
  AutoplayFighter fighter_;

  Phase phase_ = Phase::Menu;
  std::string awaiting_;
  double deadline_ = 0;
  long pauseUntil_ = 0;
  std::optional<std::string> problem_;
  bool done_ = false;
  bool feePaid_ = false;
  bool seatTaken_ = false;

  MatchSummary match_;
  int played_ = 0;
  int coinsAtStart_ = 0;
  double matchStart_ = 0;
  std::chrono::steady_clock::time_point wallStart_;
  double resultShownAt_ = 0;
  bool resultRead_ = false;
  Ref<GameObject> nextButton_;
};

}  // namespace kestrel
