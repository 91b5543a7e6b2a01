/*
 * Shows the win and loss screens of a finished mission and checks what they pay, store, display,
 * play and report. The fixture builds both screens inactive; a test picks a level with Select, and
 * Show then sets the kill totals and activates the screen, which does its work at that moment.
 * Whatever the screen reads, such as the selection, preferences, reward lists or a ready video,
 * must therefore be in place before Show. Game time almost stands still afterwards, so RunFor
 * moves on only what follows real time, such as the coin label and the adverts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adverts/RewardedVideoClaim.h"
#include "core/MMStatsHolder.h"
#include "core/SoundHandlerScript.h"
#include "mission/GameManagerScript.h"
#include "mission/MissionCompleteHandlerScript.h"
#include "mission/MissionFailedHandlerScript.h"
#include "mission/TimeCalculatorScript.h"
#include "platform/Animator.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace kestrel {
namespace {

// A finished mission: the holder's selection, the mission manager's totals, the mission timer,
// the sound manager, and both result screens built as the in-game UI has them (inactive until
// shown, with labels that start at "0").
class MissionResults : public ::testing::Test {
 protected:
  // Runs before each test on a new engine, so coins, counters and the selection never carry over.
  // The balance starts at 1000, not 0, so that a payment which overwrote it would be noticed.
  void SetUp() override {
    engine.assets().AddClip({"coin", 0.1f});
    engine.assets().AddClip({"win", 4});
    engine.assets().AddClip({"loss", 4});
    engine.assets().AddSprite({"grenades"});
    engine.assets().AddSprite({"kits"});
    MakeSoundManager();
    holder = engine.CreateObject("Holder").AddComponent<MMStatsHolder>();
    manager = engine.CreateObject("GameManager").AddComponent<GameManagerScript>();
    auto* timer = engine.CreateObject("Timer").AddComponent<TimeCalculatorScript>();
    timer->timerText = timer->gameObject().AddComponent<Text>();
    timer->timerText->SetText("3 : 7");
    // Switched off so that the timer cannot replace the fixed "3 : 7" which the screens are
    // expected to copy.
    timer->SetEnabled(false);
    MakeCompleteScreen();
    MakeFailedScreen();
    engine.prefs().SetInt("haveCoins", 1000);
  }

  void MakeSoundManager() {
    GameObject& object = engine.CreateObject("SoundManager");
    sound = object.AddComponent<SoundHandlerScript>();
    for (Ref<AudioSource>* source : {&sound->bgSource, &sound->otherSource}) {
      *source = engine.CreateObject("Source").AddComponent<AudioSource>();
      (*source)->playOnAwake = false;
    }
    sound->coinSFX = engine.assets().Clip("coin");
    // Order matters: the win clip is at index 0 and the loss clip at index 1.
    sound->missionCompleteFailedClips = {engine.assets().Clip("win"), engine.assets().Clip("loss")};
  }

  Text* Label(GameObject& parent, const std::string& name, const std::string& text = "0") {
    GameObject& object = engine.CreateObject(name);
    object.SetParent(&parent);
    auto* label = object.AddComponent<Text>();
    label->SetText(text);
    return label;
  }
  GameObject& Child(GameObject& parent, const std::string& name, bool active) {
    GameObject& object = engine.CreateObject(name);
    object.SetParent(&parent);
    object.SetActive(active);
    return object;
  }

  void MakeCompleteScreen() {
    GameObject& screen = engine.CreateObject("MissionCompleteScreen");
    // The screen must be inactive before its component is added, so that it does its work in Show
    // and not while its fields are still empty.
    screen.SetActive(false);
    complete = screen.AddComponent<MissionCompleteHandlerScript>();
    complete->totalKillTM = Label(screen, "Kills");
    complete->headshotTM = Label(screen, "Headshots");
    complete->achievedCoinsTM = Label(screen, "Coins");
    complete->TimeTag = Label(screen, "Time", "");
    complete->btnNext = &Child(screen, "BtnNext", true);
    complete->handTutorial = &Child(screen, "HandTutorial", false);
    complete->RewardedScreen = &Child(screen, "RewardedScreen", false);
    complete->rewardeditemText = Label(*complete->RewardedScreen, "RewardText", "");
    complete->iconImage = complete->RewardedScreen->AddComponent<Image>();
    // The position is the reward type: type 0 shows the grenades icon and type 1 the kits icon.
    complete->icons = {engine.assets().FindSprite("grenades"), engine.assets().FindSprite("kits")};
    complete->nativeAds = &Child(screen, "NativeAds", false);
    complete->doubleCash = &Child(screen, "DoubleCash", true);
    complete->doubleCash->AddComponent<Button>();
    complete->doubleCash->AddComponent<Animator>();
    // Stands outside the screen and starts active, so finding it hidden later proves that the
    // screen switched it off.
    hiddenOnWin = &engine.CreateObject("HUDLeftovers");
    complete->objToDisableOnStart = {hiddenOnWin};
  }

  void MakeFailedScreen() {
    GameObject& screen = engine.CreateObject("MissionFailedScreen");
    screen.SetActive(false);
    failed = screen.AddComponent<MissionFailedHandlerScript>();
    failed->totalKillTM = Label(screen, "Kills");
    failed->headshotTM = Label(screen, "Headshots");
    failed->achievedCoinsTM = Label(screen, "Coins");
    failed->timerTag = Label(screen, "Time", "");
    hiddenOnLoss = &engine.CreateObject("FailedLeftovers");
    failed->objDisableOnStart = {hiddenOnLoss};
  }

  // Both indexes count from 0, but the texts treat them differently: level 4 is reported as "Level
  // 5", while env 2 stays "Env 2" in the reports and is stored under "Env_3".
  void Select(int env, int level, int mode = 0) {
    holder->selectedEnvID = env;
    holder->selectedLevelID = level;
    holder->selectedMode = GameMode(mode);
  }
  // The UI manager shows the screen and all but stops the game.
  void Show(Behaviour& screen, int kills, int headshots) {
    // The totals go in before the activation, because the payment is worked out as soon as the
    // screen becomes active.
    manager->totalKilledEnemies = kills;
    manager->totalHeadshot = headshots;
    screen.gameObject().SetActive(true);
    // At this scale a real second adds only 0.00001 seconds of game time, so anything that still
    // finishes during a test must run on real time.
    engine.clock().timeScale = 0.00001;
  }
  std::vector<std::string> AnalyticsTexts() {
    std::vector<std::string> texts;
    for (const AnalyticsEvent& e : engine.analytics().Events()) texts.push_back(e.text);
    return texts;
  }
  // Adds the comparison result, 1 or 0, for each recorded play.
  int Plays(const std::string& clip) {
    int n = 0;
    for (const AudioPlay& play : engine.Module<AudioOutput>().plays()) n += play.clip == clip;
    return n;
  }
  int Coins() { return engine.prefs().GetInt("haveCoins"); }
  // The advert service initialised with a rewarded video loaded.
  void ReadyVideo() {
    // Initialising comes before loading, and the run afterwards gives the video time to arrive.
    // Tests also call this with game time almost stopped, so loading has to go by real time.
    engine.ads().Initialize("", false, true, 41);
    engine.ads().LoadRewardedVideo();
    engine.RunFor(1.6);
    // A failed ASSERT leaves only this helper; the calling test carries on and will probably fail
    // further down as well.
    ASSERT_TRUE(engine.ads().IsRewardedVideoAvailable(1));
  }

  // Owns the objects that the plain pointers below refer to, so these are good only as long as the
  // engine lives and the objects are not destroyed.
  Engine engine;
  SoundHandlerScript* sound = nullptr;
  MMStatsHolder* holder = nullptr;
  GameManagerScript* manager = nullptr;
  MissionCompleteHandlerScript* complete = nullptr;
  MissionFailedHandlerScript* failed = nullptr;
  GameObject* hiddenOnWin = nullptr;
  GameObject* hiddenOnLoss = nullptr;
};

struct PaymentCase {
  const char* name;
  bool won;
  int kills;
  int headshots;
  // The amount paid, without the opening balance of 1000.
  int coins;
};

class Payment : public MissionResults, public ::testing::WithParamInterface<PaymentCase> {};

// Both screens pay 400 per kill and 600 per headshot: the balance at once, the label in ten
// real-time steps while the game is paused.
TEST_P(Payment, PaysKillsAndHeadshotsAtOnceAndCountsTheLabelUpOnRealTime) {
  const PaymentCase& c = GetParam();
  Select(0, 2);
  // The two screens share no type with these labels, so the case picks each label from the screen
  // it belongs to.
  Behaviour& screen = c.won ? static_cast<Behaviour&>(*complete) : *failed;
  Text& coins = c.won ? *complete->achievedCoinsTM : *failed->achievedCoinsTM;
  Text& kills = c.won ? *complete->totalKillTM : *failed->totalKillTM;
  Text& headshots = c.won ? *complete->headshotTM : *failed->headshotTM;
  Show(screen, c.kills, c.headshots);
  // The whole sum is in the balance before any time has passed, while the label still reads "0".
  // Leaving the screen early therefore costs the player nothing.
  EXPECT_EQ(Coins(), 1000 + c.coins);
  EXPECT_EQ(coins.text(), "0");
  EXPECT_EQ(kills.text(), std::to_string(c.kills));
  EXPECT_EQ(headshots.text(), std::to_string(c.headshots));
  engine.RunFor(1);
  EXPECT_EQ(coins.text(), std::to_string(c.coins));
  // One coin sound for each of the ten label steps, and silence when nothing was earned.
  EXPECT_EQ(Plays("coin"), c.coins > 0 ? 10 : 0);
  // Checked again because counting up the label must not pay a second time.
  EXPECT_EQ(Coins(), 1000 + c.coins);
}

// Ten kills and three headshots give 10 x 400 + 3 x 600 = 5800; two kills and one headshot give
// 800 + 600 = 1400.
INSTANTIATE_TEST_SUITE_P(Missions, Payment,
                         ::testing::Values(PaymentCase{"WonTenKillsThreeHeadshots", true, 10, 3, 5800},
                                           PaymentCase{"WonNothing", true, 0, 0, 0},
                                           PaymentCase{"LostTwoKillsOneHeadshot", false, 2, 1, 1400},
                                           PaymentCase{"LostNothing", false, 0, 0, 0}),
                         [](const auto& info) { return info.param.name; });

// The counter holds how many levels of an environment are playable, so the newest level index is
// the counter minus one. With 5 stored, winning index 4 raises it to 6, while winning index 2
// leaves it at 5.
struct CounterCase {
  const char* name;
  bool won;
  int mode;
  int env;
  int level;
  int counterBefore;
  int counterAfter;
  bool leftoversHidden;
};

class EnvironmentCounter : public MissionResults, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(EnvironmentCounter, OnlyAWinOfTheNewestPlayableStoryLevelRaisesIt) {
  const CounterCase& c = GetParam();
  // The keys count from 1, so env 6 uses "Env_7". That is the last one raised: a win in env 7
  // leaves "Env_8" as it was.
  const std::string key = "Env_" + std::to_string(c.env + 1);
  engine.prefs().SetInt(key, c.counterBefore);
  Select(c.env, c.level, c.mode);
  Show(c.won ? static_cast<Behaviour&>(*complete) : *failed, 3, 1);
  EXPECT_EQ(engine.prefs().GetInt(key), c.counterAfter);
  // A win outside story mode leaves these objects on, and so does a loss.
  EXPECT_EQ(!hiddenOnWin->activeSelf(), c.won && c.leftoversHidden);
  EXPECT_EQ(!hiddenOnLoss->activeSelf(), !c.won);
}

INSTANTIATE_TEST_SUITE_P(
    Results, EnvironmentCounter,
    ::testing::Values(CounterCase{"NewestLevelOfFirstEnvironment", true, 0, 0, 4, 5, 6, true},
                      CounterCase{"OlderLevel", true, 0, 0, 2, 5, 5, true},
                      CounterCase{"LastCountedEnvironment", true, 0, 6, 0, 1, 2, true},
                      CounterCase{"EnvironmentWithoutCounter", true, 0, 7, 0, 1, 1, true},
                      CounterCase{"TeamMatchMode", true, 1, 0, 4, 5, 5, false},
                      CounterCase{"NewestLevelLost", false, 0, 0, 4, 5, 5, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(MissionResults, OnlyLevelIndex41CompletesWithoutANextButton) {
  // Index 40 goes first, while the button is still on from the setup; its absence later can then
  // only come from index 41.
  Select(1, 40);
  Show(*complete, 1, 0);
  EXPECT_TRUE(complete->btnNext->activeSelf());
  // Only a change from inactive to active makes the screen run again, so it is switched off before
  // the new selection.
  complete->gameObject().SetActive(false);
  Select(1, 41);
  complete->gameObject().SetActive(true);
  EXPECT_FALSE(complete->btnNext->activeSelf());
}

// The analytics texts, the win and loss music and the mission time on both screens.
TEST_F(MissionResults, ReportPlayAndShowTheResultOfTheChosenLevel) {
  Select(2, 4);
  Show(*complete, 1, 0);
  // No video has been loaded here, yet the request is still reported; no text about a watched
  // video may follow it.
  complete->ShowDoubleCashRewardedVideo();
  EXPECT_EQ(sound->bgSource->clip->name, "win");
  EXPECT_FALSE(sound->bgSource->loop);
  EXPECT_EQ(complete->TimeTag->text(), "3 : 7");
  // The loss screen uses the same music source, so its clip replaces the win clip.
  Show(*failed, 1, 0);
  EXPECT_EQ(sound->bgSource->clip->name, "loss");
  EXPECT_EQ(failed->timerTag->text(), "3 : 7");
  EXPECT_EQ(AnalyticsTexts(),
            (std::vector<std::string>{"Env 2 Level 5 Win", "Request To Watch Reward(Win)", "Env 2 Level 5 Lose"}));
  EXPECT_TRUE(engine.log().Contains("T_TC "));
}

// levels and types are parallel lists: the entry found in levels gives the position to read in
// types. For level 3, {1, 3} with {1, 0} matches at position 1 and gives type 0, two grenades. {3,
// 3} with {1, 0} stops at position 0 and gives two health kits, not grenades as well.
struct ItemCase {
  const char* name;
  std::vector<int> levels;
  std::vector<int> types;
  int grenades;
  int kits;
  const char* text;
  const char* icon;
  // Also true for {0, 3} with {0}: level 3 is found at position 1, where the type list has already
  // ended.
  bool rewardShown;
};

class ItemReward : public MissionResults, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemReward, TheFirstEntryOfTheChosenLevelGivesItsItemsElseTheNativeAdvertShows) {
  const ItemCase& c = GetParam();
  complete->rewardedLevelCount = c.levels;
  complete->rewardType = c.types;
  // Starts at 1 so that adding two (3) can be told from storing two.
  engine.prefs().SetInt("haveGrenades", 1);
  Select(0, 3);
  Show(*complete, 0, 0);
  EXPECT_EQ(engine.prefs().GetInt("haveGrenades"), 1 + c.grenades);
  EXPECT_EQ(engine.prefs().GetInt("haveHealthKit"), c.kits);
  EXPECT_EQ(complete->rewardeditemText->text(), c.text);
  // An image without a sprite is compared as an empty name, which stands for "no icon set" in the
  // cases.
  EXPECT_EQ(complete->iconImage->sprite ? complete->iconImage->sprite->name : "", c.icon);
  EXPECT_EQ(complete->RewardedScreen->activeSelf(), c.rewardShown);
  EXPECT_EQ(complete->nativeAds->activeSelf(), !c.rewardShown);
}

// A reward entry without a type changes nothing but still shows the reward panel.
INSTANTIATE_TEST_SUITE_P(
    Levels, ItemReward,
    ::testing::Values(ItemCase{"Grenades", {1, 3}, {1, 0}, 2, 0, "2 Grenades.", "grenades", true},
                      ItemCase{"HealthKitsFirstMatchOnly", {3, 3}, {1, 0}, 0, 2, "2 Health Kits.", "kits", true},
                      ItemCase{"OtherType", {3}, {7}, 0, 0, "", "", true},
                      ItemCase{"EntryWithoutType", {0, 3}, {0}, 0, 0, "", "", true},
                      ItemCase{"NotARewardLevel", {1, 2}, {0, 1}, 0, 0, "", "", false}),
    [](const auto& info) { return info.param.name; });

// The stored "btnNextT" marks that the pointer has been shown. From then on it appears only
// through a delayed call.
TEST_F(MissionResults, TheNextButtonPointerShowsAtOnceOnlyTheFirstTime) {
  Show(*complete, 1, 0);
  EXPECT_TRUE(complete->handTutorial->activeSelf());
  EXPECT_EQ(engine.prefs().GetInt("btnNextT"), 1);

  complete->gameObject().SetActive(false);
  // Hidden by hand, since it is still on from the first showing and would otherwise hide the
  // difference.
  complete->handTutorial->SetActive(false);
  complete->gameObject().SetActive(true);
  EXPECT_FALSE(complete->handTutorial->activeSelf());
  EXPECT_TRUE(complete->IsInvoking("EnableHandtutorial"));
  // The delayed call runs on game time. At the slowed scale, 5.1 seconds would add about 0.00005
  // and the pointer would not appear.
  engine.clock().timeScale = 1;
  engine.RunFor(5.1);
  EXPECT_TRUE(complete->handTutorial->activeSelf());
}

// The service has no rewarded video ready until it is initialised and one is loaded.
TEST_F(MissionResults, TheDoubleRewardOfferShowsOnlyWhileAVideoIsReady) {
  Show(*complete, 1, 0);
  EXPECT_FALSE(complete->doubleCash->GetComponent<Button>()->interactable);
  EXPECT_FALSE(complete->doubleCash->GetComponent<Animator>()->enabled());

  complete->gameObject().SetActive(false);
  // The first showing switched the button off, so it is set back by hand; the check below then
  // proves that a ready video leaves it on.
  complete->doubleCash->GetComponent<Button>()->interactable = true;
  ReadyVideo();
  Show(*complete, 1, 0);
  EXPECT_TRUE(complete->doubleCash->activeSelf());
  EXPECT_TRUE(complete->doubleCash->GetComponent<Button>()->interactable);
}

// 1 kill and 1 headshot pay 1000; the video watched to the end adds 2000 more, and the label
// shows what was paid in all: 3000. Another completion notice pays nothing more.
TEST_F(MissionResults, TheDoubleRewardsLabelEndsAtWhatWasPaid) {
  ReadyVideo();
  Show(*complete, 1, 1);
  engine.RunFor(1);
  ASSERT_EQ(complete->achievedCoinsTM->text(), "1000");
  complete->ShowDoubleCashRewardedVideo();
  EXPECT_TRUE(engine.ads().IsAdvertOnScreen());
  // Long enough for the video to play to its end and for the label to count up again.
  engine.RunFor(16);
  // The opening 1000, plus 1000 for the mission and 2000 for the video.
  EXPECT_EQ(Coins(), 1000 + 3000);
  EXPECT_EQ(complete->achievedCoinsTM->text(), "3000");
  EXPECT_EQ(complete->RewardedAmount, 2000);
  EXPECT_FALSE(complete->doubleCash->activeSelf());
  EXPECT_EQ(AnalyticsTexts().back(), "Sucessfully Watched Reward(Win)");

  // Calls the handler directly, as a repeated notice would; the balance has to stay at 4000.
  complete->onRewardedVideoCompleted();
  engine.RunFor(1);
  EXPECT_EQ(Coins(), 4000);
  EXPECT_EQ(complete->achievedCoinsTM->text(), "3000");
}

// A video asked for by another screen, or closed before its end, does not pay the double reward.
TEST_F(MissionResults, OnlyAVideoThisScreenAskedForAndWatchedToTheEndPaysTheDoubleReward) {
  ReadyVideo();
  Show(*complete, 1, 1);
  engine.RunFor(1);
  complete->ShowDoubleCashRewardedVideo();
  engine.RunFor(3);
  // Closed after three seconds. The long run that follows would bring out a reward that was only
  // delayed.
  engine.ads().CloseAdvert();
  engine.RunFor(15);
  EXPECT_EQ(Coins(), 2000);

  // The first video has been used up, so another must be loaded before the second half.
  engine.ads().LoadRewardedVideo();
  engine.RunFor(1.1);
  // The claim goes to the holder, so the completion belongs to someone else although the result
  // screen is still active and could hear it.
  RewardedVideoClaim::Current().Claim(*holder);
  engine.ads().ShowRewardedVideo(1);
  ASSERT_TRUE(engine.ads().IsAdvertOnScreen());
  engine.RunFor(16);
  EXPECT_EQ(Coins(), 2000);
  EXPECT_EQ(complete->achievedCoinsTM->text(), "1000");
}

}  // namespace
}  // namespace kestrel
