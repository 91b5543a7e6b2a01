#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoplayFighter.h"
#include "app/InputDriver.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class GameSession;
class Timeline;

// Which missions the bot plays: the environment and level as the menu numbers them (from 1),
// and how many missions in a row.
struct AutoplayPlan {
  int env = 1;
  int level = 1;
  int missions = 1;
  // Raise the environment's stored level counter so that the first level is playable.
  bool unlock = false;
  // Between missions, go through the menu to the weapon store: buy the cheapest locked weapons
  // the coins pay for, then show (and so equip) the owned one with the fullest power bar.
  bool buy = false;
  // Mark the first visit (flag, language, profile) and the menu tutorial as done before the menu
  // opens, so that a new player goes straight to the missions; otherwise a new player answers the
  // first visit and takes the tutorial and its training mission first.
  bool skipTutorial = false;
};

// One visit to the weapon store, as the bot saw it.
struct StoreVisit {
  struct Purchase {
    std::string weapon;
    int price = 0;
  };
  int beforeMission = 0;  // the mission that follows, from 1
  std::vector<Purchase> bought;
  int owned = 0;          // weapons owned when it left
  std::string equipped;   // the weapon on view when it left
  int coinsLeft = 0;
};

// One mission as the player saw it end.
struct MissionSummary {
  int number = 0;  // in the run, from 1
  int env = 0;     // as the menu numbers them
  int level = 0;
  std::string result;  // "won", "lost" or "unfinished"
  int kills = 0;
  int headshots = 0;
  int coins = 0;  // paid by the result screen
  double gameSeconds = 0;  // on the virtual clock, from the level's scene to its result
  double wallSeconds = 0;  // the real time that took
  // What the bot spent and took in play.
  int kitsUsed = 0;
  int grenadesThrown = 0;
  int giftsTaken = 0;
  int explosivesSetOff = 0;  // barrels and cars
};

// A bot that plays story missions with a player's inputs only. Every frame it looks at what is
// on screen (the UI shown under canvases, the texts) and at the enemies in sight, and gives that
// frame's taps, axes, buttons and aim: it walks the menu to the chosen level, skips the
// cut-scene, starts the briefing, fights (AutoplayFighter), and on the result screen goes on with
// the next level after a win or the same one after a loss; after the last mission it goes back
// to the menu. It watches the rewarded video that a mission-complete screen offers, and before
// every few missions takes the menu's free coins; while an advert covers the screen it only
// waits. A level with no enemies on the HUD is past the environment's last level: the bot
// leaves it through the pause screen and goes on with the next environment's first level. After a
// win that offers no next level it goes on through the menu: with the next level when the level
// selection has one, else with the next environment's first; after the last environment it
// starts over with the first, so that runs of any length go on.
// Screens may come in any order; each is answered when it shows. It gives up when what it waits
// for does not come within the step's deadline, which no tap moves.
class AutoplayBot {
 public:
  // A mission that takes longer than this much virtual time is given up.
  static constexpr double kMissionLimit = 300;
  // A screen the bot waits for that does not come in this much virtual time ends the run.
  static constexpr double kWaitLimit = 60;
  // The screens between two missions (the menu's, the result's) that take longer than this in
  // all end the run, however each of them went.
  static constexpr double kPhaseLimit = 180;

  // What the HUD's enemy counter shows: enemies down of the level's total.
  struct Count {
    int done = 0;
    int total = 0;
  };

  AutoplayBot(GameSession& session, Timeline& timeline, AutoplayPlan plan);

  // This frame's inputs; call between frames.
  void Act();
  // Back in the menu after the last mission, or given up.
  bool finished() const { return phase_ == Phase::Done || problem_.has_value(); }
  // Why the bot gave up (a screen that never came, an unfinished mission).
  const std::optional<std::string>& problem() const { return problem_; }

  // Told each mission as it ends, and each visit to the store as the bot leaves it.
  std::function<void(const MissionSummary&)> onMission;
  std::function<void(const StoreVisit&)> onStoreVisit;

 private:
  enum class Phase { Road, Mission, Result, Leaving, Shop, Done };
  enum class Exit { ToMission, ToMenu, ToStore, ToTutorialStep };
  enum class ShopStep { Enter, Rewind, Survey, Buy, Equip };
  // A weapon of the store as its screen shows it.
  struct Offer {
    std::string name;
    int price = 0;
    bool owned = false;
    float power = 0;
  };

  double Now() const;
  void Enter(Phase phase, const std::string& awaiting);
  void GiveUp(const std::string& why);
  bool CheckDeadline();

  // What is on screen.
  GameObject* ShownObject(std::string_view path) const;
  bool Shown(std::string_view path) const { return ShownObject(path) != nullptr; }
  std::optional<std::string> TextShown(std::string_view path) const;
  std::optional<int> NumberShown(std::string_view path) const;
  bool Exists(std::string_view path) const;

  // Inputs. A tap is followed by a short pause, as a player's eye follows the screen. A button
  // that the bot waits for is named when it gives up.
  bool TapIfShown(std::string_view path);
  bool TapWhenShown(std::string_view path);
  void Say(const std::string& what) const;
  // What the concise view shows too: a mission's start and its result.
  void Note(const std::string& what) const;

  void WalkTheMenu();
  bool WantsFreeCoins() const;
  void VisitFreeCoins();
  void Unlock();
  // The menu tutorial's screens: its battle button, the store's forward button, the training's
  // start; true when one was answered.
  bool WalkTheTutorial();
  // The training mission's steps while its tutorial runs; true while they keep the bot from the
  // fight.
  bool PlayTutorialStep();
  void PickEnvironment();
  void PickLevel();
  void Leave(const std::string& path, Exit exit);
  void AwaitScene();
  void ReachMenu();

  void StartShopping();
  void Shop();
  void EnterStore();
  void Rewind();
  void Survey();
  bool PowerBarSettled(float& power);
  // Pages one step towards store position `target`; true once there.
  bool PageTo(int target);
  void BuyNext();
  void EquipBest();

  void StartMission();
  void PlayMission();
  bool LookAtScreen();
  bool AnswerPanels();
  bool IsEmpty();
  void LeaveEmptyLevel();
  bool SeeResult();
  void StopClocks();
  void Report();
  void ReadResult();
  void LeaveResult();

  GameSession& session_;
  Timeline& timeline_;
  AutoplayPlan plan_;
  InputDriver input_;
  AutoplayFighter fighter_;

  Phase phase_ = Phase::Road;
  std::string awaiting_;  // what the bot waits for, for the reason it gives up
  InputDriver::Refusal lastProblem_;  // why the last tap could not be made
  std::string lastTap_;      // the button tapped last in this phase, and how often in a row
  int repeats_ = 0;
  double deadline_ = 0;  // of the step under way: set when it starts, never moved by a tap
  double phaseDeadline_ = 0;
  long pauseUntil_ = 0;  // frame until which the bot only watches
  std::optional<std::string> problem_;
  bool unlocked_ = false;
  // The menu's free coins, taken before every few missions: the panel visited, its video asked for.
  bool freeCoinsVisited_ = false;
  bool freeCoinsWatched_ = false;

  // The button that leaves the scene, until the scene it belonged to is gone.
  Ref<GameObject> leavingBy_;
  std::optional<Exit> exit_;

  // Where the road through the menu leads: it starts at the plan's level and moves on with
  // each win, and to the next environment after the last level of one.
  int env_ = 1;
  int level_ = 1;

  // The mission under way.
  MissionSummary mission_;
  int played_ = 0;
  double missionStart_ = 0;
  std::chrono::steady_clock::time_point wallStart_;
  double resultShownAt_ = 0;
  bool won_ = false;
  bool demo_ = false;  // the mission under way is the tutorial's training
  bool resultRead_ = false;
  bool doubleRewardAsked_ = false;
  std::optional<Count> count_;  // the HUD's enemy counter, as last read
  std::optional<double> emptySince_;
  bool leavingEmpty_ = false;

  // The store visit under way.
  bool shopped_ = false;  // since the last mission
  ShopStep shopStep_ = ShopStep::Enter;
  int position_ = 0;  // the store position on view
  std::vector<Offer> offers_;
  std::optional<float> lastPower_;  // the power bar as last read, until it stands still
  int coins_ = 0;
  StoreVisit visit_;
};

}  // namespace kestrel
