#include "app/AutoplayBot.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/FirstVisit.h"
#include "app/GameSession.h"
#include "app/NumberInText.h"
#include "app/ObjectPath.h"
#include "app/Timeline.h"
#include "app/UiWatcher.h"
#include "app/Wording.h"
#include "core/PrefKeys.h"
#include "core/SceneNames.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"

namespace kestrel {

namespace {

// The road through the menu.
constexpr const char* kHome = "Canvas/Home";
constexpr const char* kHomePlay = "Canvas/Home/PlayButton";
constexpr const char* kStoreBar = "Canvas/StoreBar";
constexpr const char* kStoryMode = "Canvas/StoreBar/StoryMode";
constexpr const char* kStoryModeMark = "Canvas/StoreBar/StoryMode/Mark";
constexpr const char* kStoreNext = "Canvas/StoreBar/NextButton";
constexpr const char* kPicker = "Canvas/EnvironmentPicker";
constexpr const char* kPickerNext = "Canvas/EnvironmentPicker/NextButton";
constexpr const char* kLevelSelection = "Canvas/LevelSelection";
constexpr const char* kLevelHolder = "Canvas/LevelSelection/LevelScroll/LevelHolder";
constexpr const char* kFreeCoinsButton = "Canvas/WeaponStore/FreeCoinsButton";
constexpr const char* kFreeCoins = "Canvas/FreeCoins";
constexpr const char* kFreeCoinsWatch = "Canvas/FreeCoins/WatchVideoButton";
constexpr const char* kFreeCoinsClose = "Canvas/FreeCoins/CloseButton";
// The menu's free coins are taken on the way to missions 1, 4, 7, ...
constexpr int kFreeCoinsEvery = 3;

// The gameplay scene's panels, HUD and screens.
constexpr const char* kSkip = "Canvas/CutsceneCanvas/SkipButton";
constexpr const char* kBriefingStart = "Canvas/DialoguePanel/StartButton";
constexpr const char* kLevelCounter = "GameplayUI/HUD/SoloModeUI/LevelCounter";
constexpr const char* kEnemyCounter = "GameplayUI/HUD/SoloModeUI/EnemiesCounter";
constexpr const char* kPauseResume = "GameplayUI/PauseScreen/BtnResume";
constexpr const char* kCompleteScreen = "GameplayUI/MissionCompleteScreen";
constexpr const char* kFailedScreen = "GameplayUI/MissionFailedScreen";

// The menu's way to the weapon store, and the store's screen.
constexpr const char* kStoreOpen = "Canvas/WeaponStore/StoreButton";
constexpr const char* kStore = "Canvas/Store";
constexpr const char* kStorePageBack = "Canvas/Store/BtnBack";
constexpr const char* kStorePageNext = "Canvas/Store/BtnNext";
constexpr const char* kStoreBuy = "Canvas/Store/BtnBuy";
constexpr const char* kStoreMenu = "Canvas/Store/BtnMenu";
constexpr const char* kStoreName = "Canvas/Store/WeaponName";
constexpr const char* kStorePrice = "Canvas/Store/PriceTag/Price";
constexpr const char* kStoreOwned = "Canvas/Store/Owned";
constexpr const char* kStoreCoins = "Canvas/Store/CoinBalance/Coins";
constexpr const char* kStorePower = "Canvas/Store/StatBars/Power/Fill";

// The menu tutorial and its training mission.
constexpr const char* kTutorialBattle = "Canvas/Home/TutorialBattleButton";
constexpr const char* kStoreForward = "Canvas/Store/BtnEquip";
constexpr const char* kTraining = "Canvas/EnvironmentPicker/TrainingButton";
constexpr const char* kTutorial = "Tutorial";
constexpr const char* kJoystick = "GameplayUI/TouchControls/Joystick";
constexpr const char* kFireButton = "GameplayUI/TouchControls/BtnFire";
constexpr const char* kWeaponButton = "GameplayUI/TouchControls/BtnInventory";
constexpr const char* kWeaponStorePage = "GameplayUI/WeaponScreens/InventoryPanel/BtnWeaponStore";
constexpr const char* kFirstWeapon = "GameplayUI/WeaponScreens/WeaponScreen/Page_0/Weapon_0";
constexpr const char* kTarget = "Warhouse_Layouts/Level_00/ShootingBoard";

constexpr const char* kPauseButton = "GameplayUI/HUD/BtnPause";
constexpr const char* kPauseMainMenu = "GameplayUI/PauseScreen/BtnMainMenu";

// A player's pace: a look at the screen after each tap, and at the result before going on. In a
// fight the screen is read every few frames, the aim moves every frame.
constexpr double kTapPause = 0.25;
constexpr long kLookFrames = 3;
constexpr double kResultDwell = 1.0;
// A level whose HUD counts no enemies this long has nothing to play.
constexpr double kEmptyLevelSeconds = 2;

std::string EnvButton(int env) { return std::string(kPicker) + "/Environment_" + std::to_string(env); }
std::string LevelButton(int level) { return std::string(kLevelHolder) + "/Level_" + std::to_string(level); }

// "2/5": 2 of 5.
std::optional<AutoplayBot::Count> CountOf(const std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  std::optional<int> done = FirstNumber(text.substr(0, slash));
  std::optional<int> total = FirstNumber(text, slash + 1);
  if (!done || !total) return std::nullopt;
  return AutoplayBot::Count{*done, *total};
}

}  // namespace

AutoplayBot::AutoplayBot(GameSession& session, Timeline& timeline, AutoplayPlan plan)
    : session_(session),
      timeline_(timeline),
      plan_(plan),
      input_(session.engine()),
      fighter_(session.engine(), input_, timeline),
      env_(plan.env),
      level_(plan.level) {
  if (plan.skipTutorial && (PlayerPrefs::GetInt(PrefKeys::MMTutorial) == 0 || PlayerPrefs::GetInt(PrefKeys::MMT) == 0)) {
    PlayerPrefs::SetInt(PrefKeys::MMT, 1);
    PlayerPrefs::SetInt(PrefKeys::MMTutorial, 1);
    Say("skips the first visit's screens and the menu tutorial");
  }
  Enter(Phase::Road, "the menu");
}

double AutoplayBot::Now() const { return session_.engine().clock().realtimeSinceStartup; }

void AutoplayBot::Enter(Phase phase, const std::string& awaiting) {
  phase_ = phase;
  awaiting_ = awaiting;
  lastProblem_ = {};
  lastTap_.clear();
  repeats_ = 0;
  deadline_ = Now() + (phase == Phase::Mission ? kMissionLimit : kWaitLimit);
  phaseDeadline_ = Now() + (phase == Phase::Mission ? kMissionLimit : kPhaseLimit);
}

void AutoplayBot::GiveUp(const std::string& why) {
  fighter_.Rest();
  problem_ = why;
  Say("gives up: " + why);
}

bool AutoplayBot::CheckDeadline() {
  if (Now() < deadline_) return false;
  if (phase_ == Phase::Mission) {
    mission_.result = "unfinished";
    StopClocks();
    Report();
    GiveUp("mission " + std::to_string(mission_.number) + " did not end within " +
           std::to_string(static_cast<int>(kMissionLimit)) + " s");
    return true;
  }
  if (Now() >= phaseDeadline_) {
    GiveUp("the way to " + awaiting_ + " took longer than " + std::to_string(static_cast<int>(kPhaseLimit)) +
           " s, through screens that keep coming back");
    return true;
  }
  std::string why = "waited " + std::to_string(static_cast<int>(kWaitLimit)) + " s for " + awaiting_;
  if (lastProblem_.refused()) why += ": " + lastProblem_.Text();
  if (repeats_ > 1) why += "; tapping '" + lastTap_ + "' " + std::to_string(repeats_) + " times changed nothing";
  GiveUp(why);
  return true;
}

// A scene change is seen at once, so that a mission's clocks start with its scene. Nothing but
// the bot's own inputs changes the scene while it acts: its looks are one glance.
void AutoplayBot::Act() {
  const InputDriver::Glance glance(input_);
  if (finished() || CheckDeadline()) return;
  if (exit_) {
    AwaitScene();
    return;
  }
  if (session_.frame() < pauseUntil_) return;
  switch (phase_) {
    case Phase::Road: WalkTheMenu(); break;
    case Phase::Mission: PlayMission(); break;
    case Phase::Result: LeaveResult(); break;
    case Phase::Leaving: ReachMenu(); break;
    case Phase::Shop: Shop(); break;
    case Phase::Done: break;
  }
}

// --- what is on screen ---------------------------------------------------------------------

GameObject* AutoplayBot::ShownObject(std::string_view path) const {
  GameObject* object = input_.Find(path);
  return object && Canvas::IsShown(*object) ? object : nullptr;
}

std::optional<std::string> AutoplayBot::TextShown(std::string_view path) const {
  const GameObject* object = ShownObject(path);
  return object ? UiWatcher::TextOf(*object) : std::nullopt;
}

std::optional<int> AutoplayBot::NumberShown(std::string_view path) const {
  std::optional<std::string> text = TextShown(path);
  return text ? FirstNumber(*text) : std::nullopt;
}

bool AutoplayBot::Exists(std::string_view path) const { return input_.Find(path) != nullptr; }

// --- inputs --------------------------------------------------------------------------------

bool AutoplayBot::TapIfShown(std::string_view path) {
  if (!input_.Tap(path, lastProblem_)) return false;
  Say("tap " + std::string(path));
  pauseUntil_ = session_.frame() + GameSession::FramesFor(kTapPause);
  if (path == lastTap_) {
    ++repeats_;
  } else {
    lastTap_ = path;
    repeats_ = 1;
  }
  return true;
}

// Each button waited for is a step of its own, with its own deadline; taps within a step (on the
// same button again, or on a dialog in the way) never move it.
bool AutoplayBot::TapWhenShown(std::string_view path) {
  const std::string awaiting = "'" + std::string(path) + "'";
  if (awaiting != awaiting_ && phase_ != Phase::Mission) {
    awaiting_ = awaiting;
    deadline_ = std::min(Now() + kWaitLimit, phaseDeadline_);
  }
  return TapIfShown(path);
}

void AutoplayBot::Say(const std::string& what) const { timeline_.Add(EventKind::Script, "autoplay: " + what); }
void AutoplayBot::Note(const std::string& what) const { timeline_.Note(EventKind::Script, "autoplay: " + what); }

// --- the menu ------------------------------------------------------------------------------

void AutoplayBot::WalkTheMenu() {
  if (session_.ads().IsAdvertOnScreen()) return;
  if (TapIfShown(kConsentYes)) return;
  if (std::optional<std::string> answer = FirstVisitAnswer(session_.engine())) {
    TapWhenShown(*answer);
    return;
  }
  if (WalkTheTutorial()) return;
  if (plan_.unlock && !unlocked_ && Shown(kHome)) Unlock();
  if (Shown(kFreeCoins)) {
    VisitFreeCoins();
  } else if (WantsFreeCoins() && Shown(kFreeCoinsButton)) {
    TapWhenShown(kFreeCoinsButton);
  } else if (Shown(kLevelSelection)) {
    PickLevel();
  } else if (Shown(kPicker)) {
    PickEnvironment();
  } else if (Shown(kStoreBar)) {
    TapWhenShown(Shown(kStoryModeMark) ? kStoreNext : kStoryMode);
  } else {
    TapWhenShown(kHomePlay);
  }
}

bool AutoplayBot::WantsFreeCoins() const { return !freeCoinsVisited_ && played_ % kFreeCoinsEvery == 0; }

// One video when the panel offers one (the bot waits while it plays), then back to the store.
void AutoplayBot::VisitFreeCoins() {
  if (!freeCoinsWatched_ && TapIfShown(kFreeCoinsWatch)) {
    freeCoinsWatched_ = true;
    return;
  }
  if (TapWhenShown(kFreeCoinsClose)) freeCoinsVisited_ = true;
}

bool AutoplayBot::WalkTheTutorial() {
  const std::string scene = session_.engine().activeScene().name();
  if (scene == kWeaponSelectionScene) {
    Leave(kStoreForward, Exit::ToTutorialStep);
  } else if (scene != kMainMenuScene) {
    return false;
  } else if (Shown(kTraining)) {
    demo_ = true;
    Leave(kTraining, Exit::ToMission);
  } else if (Shown(kTutorialBattle)) {
    Leave(kTutorialBattle, Exit::ToTutorialStep);
  } else {
    return false;
  }
  return true;
}

// Once, in the menu, before the level selection reads the counter.
void AutoplayBot::Unlock() {
  unlocked_ = true;
  const std::string key = EnvLevelCounterKey(env_ - 1);
  const int counter = PlayerPrefs::GetInt(key);
  if (counter >= level_) return;
  PlayerPrefs::SetInt(key, level_);
  Say("unlocks level " + std::to_string(level_) + " of environment " + std::to_string(env_) + ": " + key + " raised from " +
      std::to_string(counter) + " to " + std::to_string(level_));
}

void AutoplayBot::PickEnvironment() {
  const std::string button = EnvButton(env_);
  if (!Exists(button)) {
    GiveUp("the environment picker has no environment " + std::to_string(env_));
    return;
  }
  TapWhenShown(Shown(button + "/Mark") ? kPickerNext : button);
}

void AutoplayBot::PickLevel() {
  const std::string button = LevelButton(level_);
  const std::string where = "level " + std::to_string(level_) + " of environment " + std::to_string(env_);
  if (!Exists(button))
    GiveUp("the level selection has no " + where);
  else if (Shown(button + "/Lock"))
    GiveUp(where + " is locked");
  else
    Leave(button, Exit::ToMission);
}

// --- leaving a scene -----------------------------------------------------------------------

void AutoplayBot::Leave(const std::string& path, Exit exit) {
  GameObject* button = ShownObject(path);
  if (!TapWhenShown(path)) return;
  leavingBy_ = button;
  exit_ = exit;
  awaiting_ = exit == Exit::ToMission           ? "the level's scene"
              : exit == Exit::ToStore          ? "the store"
              : exit == Exit::ToTutorialStep ? "the menu tutorial's next screen"
                                               : "the menu";
  deadline_ = std::min(Now() + kWaitLimit, phaseDeadline_);
}

// The scene that the pressed button belonged to is gone once the button is.
void AutoplayBot::AwaitScene() {
  if (leavingBy_) return;
  const Exit exit = *exit_;
  exit_.reset();
  if (exit == Exit::ToMission) {
    StartMission();
  } else if (exit == Exit::ToStore) {
    shopStep_ = ShopStep::Rewind;
    Enter(Phase::Shop, "the store");
  } else if (exit == Exit::ToTutorialStep) {
    Enter(Phase::Road, "the menu tutorial's next screen");
  } else {
    demo_ = false;
    Enter(Phase::Leaving, "the menu");
  }
}

// Back in the menu: done, or on with the next level; with the next environment's first after an
// environment that ran out of levels; from the first environment again after the last.
void AutoplayBot::ReachMenu() {
  if (session_.engine().activeScene().name() != kMainMenuScene || !Shown(kHome)) return;
  if (played_ < plan_.missions) {
    if (leavingEmpty_ || !Exists(LevelButton(level_))) {
      ++env_;
      level_ = 1;
      Say("on to environment " + std::to_string(env_));
    }
    leavingEmpty_ = false;
    if (!Exists(EnvButton(env_))) {
      // Past the story's last level the bot plays it again from the start, so that runs of any
      // length go on (replays pay and raise no counter).
      Say("the story has no more levels: on again from environment 1");
      env_ = 1;
      level_ = 1;
    }
    if (plan_.buy && !shopped_)
      StartShopping();
    else
      Enter(Phase::Road, "the menu");
    return;
  }
  phase_ = Phase::Done;
  Note("back in the menu after " + Counted(played_, "mission"));
}

// --- the store -----------------------------------------------------------------------------

// From the menu's home screen: the store scene, a look at every weapon from the first position
// on, the purchases, and the best owned weapon shown before going back to the menu.
void AutoplayBot::StartShopping() {
  shopStep_ = ShopStep::Enter;
  visit_ = StoreVisit{};
  visit_.beforeMission = played_ + 1;
  Enter(Phase::Shop, "the store");
}

void AutoplayBot::Shop() {
  if (shopStep_ == ShopStep::Enter) {
    EnterStore();
    return;
  }
  if (session_.engine().activeScene().name() != kWeaponSelectionScene || !Shown(kStore)) return;
  switch (shopStep_) {
    case ShopStep::Enter: break;
    case ShopStep::Rewind: Rewind(); break;
    case ShopStep::Survey: Survey(); break;
    case ShopStep::Buy: BuyNext(); break;
    case ShopStep::Equip: EquipBest(); break;
  }
}

void AutoplayBot::EnterStore() {
  if (Shown(kStoreOpen))
    Leave(kStoreOpen, Exit::ToStore);
  else
    TapWhenShown(kHomePlay);
}

// Back to the first position: the back button takes no press there. Each page waits for the bars
// to stand still, since a filler still running would carry its bar past the next weapon's value.
void AutoplayBot::Rewind() {
  float power = 0;
  if (!PowerBarSettled(power)) return;
  lastPower_.reset();
  if (input_.Tap(kStorePageBack)) {
    position_ = 0;
    offers_.clear();
    lastPower_.reset();
    shopStep_ = ShopStep::Survey;
    return;
  }
  pauseUntil_ = session_.frame() + GameSession::FramesFor(kTapPause);
}

// Each weapon is read once its power bar stands still; the next button takes no press after the
// last one.
void AutoplayBot::Survey() {
  float power = 0;
  if (!PowerBarSettled(power)) return;
  offers_.push_back({TextShown(kStoreName).value_or(""), NumberShown(kStorePrice).value_or(0), Shown(kStoreOwned), power});
  lastPower_.reset();
  if (TapIfShown(kStorePageNext)) {
    ++position_;
    return;
  }
  coins_ = NumberShown(kStoreCoins).value_or(0);
  shopStep_ = ShopStep::Buy;
}

bool AutoplayBot::PowerBarSettled(float& power) {
  GameObject* bar = ShownObject(kStorePower);
  const Image* image = bar ? bar->GetComponent<Image>() : nullptr;
  if (!image) return false;
  power = image->fillAmount();
  const bool still = lastPower_ && *lastPower_ == power;
  lastPower_ = power;
  return still;
}

bool AutoplayBot::PageTo(int target) {
  if (position_ < target && TapWhenShown(kStorePageNext)) ++position_;
  else if (position_ > target && TapWhenShown(kStorePageBack)) --position_;
  return position_ == target;
}

// The cheapest locked weapon the coins pay for, one at a time while any is left.
void AutoplayBot::BuyNext() {
  int cheapest = -1;
  for (std::size_t i = 0; i < offers_.size(); ++i) {
    const Offer& o = offers_[i];
    if (!o.owned && o.price <= coins_ && (cheapest < 0 || o.price < offers_[std::size_t(cheapest)].price)) cheapest = int(i);
  }
  if (cheapest < 0) {
    shopStep_ = ShopStep::Equip;
    return;
  }
  if (!PageTo(cheapest) || !TapWhenShown(kStoreBuy)) return;
  Offer& bought = offers_[std::size_t(cheapest)];
  bought.owned = true;
  coins_ -= bought.price;
  visit_.bought.push_back({bought.name, bought.price});
  Say("buys " + bought.name + " for " + std::to_string(bought.price) + " coins, " + std::to_string(coins_) + " left");
}

// Showing an owned weapon equips it: the one whose power bar is fullest.
void AutoplayBot::EquipBest() {
  int best = -1;
  for (std::size_t i = 0; i < offers_.size(); ++i)
    if (offers_[i].owned && (best < 0 || offers_[i].power > offers_[std::size_t(best)].power)) best = int(i);
  if (best >= 0 && !PageTo(best)) return;
  if (!shopped_) {  // told once, however long the way out takes
    visit_.owned = int(std::count_if(offers_.begin(), offers_.end(), [](const Offer& o) { return o.owned; }));
    visit_.equipped = best >= 0 ? offers_[std::size_t(best)].name : "";
    visit_.coinsLeft = coins_;
    Say("equips " + visit_.equipped + "; owns " + std::to_string(visit_.owned) + " weapons");
    shopped_ = true;
    if (onStoreVisit) onStoreVisit(visit_);
  }
  Leave(kStoreMenu, Exit::ToMenu);
}

// --- the mission ---------------------------------------------------------------------------

void AutoplayBot::StartMission() {
  mission_ = MissionSummary{};
  mission_.number = played_ + 1;
  mission_.env = env_;
  mission_.level = level_;
  missionStart_ = Now();
  wallStart_ = std::chrono::steady_clock::now();
  count_.reset();
  emptySince_.reset();
  leavingEmpty_ = false;
  fighter_.Reset();
  shopped_ = false;
  freeCoinsVisited_ = false;
  freeCoinsWatched_ = false;
  Enter(Phase::Mission, demo_ ? std::string("the end of the training") : "the end of mission " + std::to_string(mission_.number));
  Note(demo_ ? std::string("the training mission starts") : "mission " + std::to_string(mission_.number) + " starts");
}

void AutoplayBot::PlayMission() {
  if (session_.ads().IsAdvertOnScreen()) {
    fighter_.Rest();
    return;
  }
  if (leavingEmpty_) {
    LeaveEmptyLevel();
    return;
  }
  if (session_.frame() % kLookFrames == 0 && LookAtScreen()) return;
  if (demo_ && PlayTutorialStep()) return;
  fighter_.Act(count_ && count_->done >= count_->total);
}

// While the tutorial runs: walk while only the joystick is shown, shoot the target once the fire
// button is, choose the first weapon once the weapon button is; between the steps, wait.
bool AutoplayBot::PlayTutorialStep() {
  if (!Shown(kTutorial)) return false;
  fighter_.Rest();
  const bool walking = Shown(kJoystick) && !Shown(kFireButton);
  input_.SetAxis("Vertical", walking ? 1.f : 0.f);
  if (walking) return true;
  if (Shown(kWeaponButton)) {
    if (!TapIfShown(kFirstWeapon) && !TapIfShown(kWeaponStorePage)) TapIfShown(kWeaponButton);
    return true;
  }
  GameObject* target = Shown(kFireButton) ? input_.Find(kTarget) : nullptr;
  if (target && target->activeSelf() && !input_.AimAt(target->transform().position())) {
    input_.Press("Fire1");
  } else {
    input_.Release("Fire1");
  }
  return true;
}

// True when a screen or panel takes the player's attention from the fight.
bool AutoplayBot::LookAtScreen() {
  if (SeeResult() || AnswerPanels()) return true;
  if (std::optional<int> level = NumberShown(kLevelCounter)) mission_.level = *level;
  std::optional<std::string> counter = TextShown(kEnemyCounter);
  count_ = counter ? CountOf(*counter) : std::nullopt;
  if (count_) mission_.kills = count_->done;
  return IsEmpty();
}

// Panels that stop the mission until the player answers them: a pause the bot did not ask for,
// the cut-scene, the briefing.
bool AutoplayBot::AnswerPanels() {
  if (TapIfShown(kPauseResume) || TapIfShown(kSkip) || TapIfShown(kBriefingStart)) {
    fighter_.Rest();
    return true;
  }
  return false;
}

// A level that the environment does not have opens with nothing to fight; its HUD counts no
// enemies. The bot leaves it through the pause screen and goes on in the next environment.
bool AutoplayBot::IsEmpty() {
  if (!count_ || count_->total != 0) {
    emptySince_.reset();
    return false;
  }
  if (!emptySince_) emptySince_ = Now();
  if (Now() - *emptySince_ < kEmptyLevelSeconds) return false;
  Say("level " + std::to_string(mission_.level) + " of environment " + std::to_string(env_) +
      " has no enemies: environment " + std::to_string(env_) + " has no more levels");
  leavingEmpty_ = true;
  fighter_.Rest();
  return true;
}

void AutoplayBot::LeaveEmptyLevel() {
  if (Shown(kPauseMainMenu))
    Leave(kPauseMainMenu, Exit::ToMenu);
  else
    TapWhenShown(kPauseButton);
}

bool AutoplayBot::SeeResult() {
  if (Shown(kCompleteScreen))
    won_ = true;
  else if (Shown(kFailedScreen))
    won_ = false;
  else
    return false;
  fighter_.Rest();
  StopClocks();
  mission_.result = won_ ? "won" : "lost";
  Note((demo_ ? std::string("the training mission ") : "mission " + std::to_string(mission_.number) + " ") + mission_.result);
  resultShownAt_ = Now();
  resultRead_ = false;
  doubleRewardAsked_ = false;
  Enter(Phase::Result, "the result screen's buttons");
  return true;
}

void AutoplayBot::StopClocks() {
  mission_.gameSeconds = Now() - missionStart_;
  mission_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
}

void AutoplayBot::Report() {
  ++played_;
  mission_.kitsUsed = fighter_.consumed().kits;
  mission_.grenadesThrown = fighter_.consumed().grenades;
  mission_.giftsTaken = fighter_.consumed().gifts;
  mission_.explosivesSetOff = fighter_.consumed().explosives;
  if (onMission) onMission(mission_);
}

// What the result screen shows, once its coins have counted up; the kills the HUD showed last
// stand in for a screen that shows none.
void AutoplayBot::ReadResult() {
  const std::string screen = won_ ? kCompleteScreen : kFailedScreen;
  mission_.kills = NumberShown(screen + "/Kills").value_or(mission_.kills);
  mission_.headshots = NumberShown(screen + "/Headshots").value_or(0);
  mission_.coins = NumberShown(screen + "/Coins").value_or(0);
  resultRead_ = true;
  if (demo_) return;
  if (won_) ++level_;
  Report();
}

void AutoplayBot::LeaveResult() {
  if (session_.ads().IsAdvertOnScreen() || Now() - resultShownAt_ < kResultDwell) return;
  const std::string screen = won_ ? kCompleteScreen : kFailedScreen;
  if (!resultRead_) ReadResult();
  // The double reward's video, when the screen offers one; the bot waits while it plays.
  if (won_ && !doubleRewardAsked_ && Shown(screen + "/DoubleCash")) {
    doubleRewardAsked_ = true;
    if (TapIfShown(screen + "/DoubleCash")) return;
  }
  const std::string next = screen + (won_ ? "/BtnNext" : "/BtnRestart");
  // After the story's last level the screen offers no next level: on in the next environment.
  // The training leads back to the menu, where the missions begin.
  if (demo_ || played_ >= plan_.missions || plan_.buy || (won_ && !Shown(next)))
    Leave(screen + "/BtnMainMenu", Exit::ToMenu);
  else
    Leave(next, Exit::ToMission);
}

}  // namespace kestrel
