#include "core/MMStatsHolder.h"

#include <gtest/gtest.h>

#include "core/SoundHandlerScript.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/Text.h"

namespace kestrel {
namespace {

// A holder with a sound manager whose effects source plays the coin clip, and a screen that
// runs the count-ups, all while a result screen has all but stopped the game.
struct CoinFixture : ::testing::Test {
  Engine engine;
  MMStatsHolder* holder = nullptr;
  Behaviour* screen = nullptr;
  Text* label = nullptr;

  void SetUp() override {
    engine.assets().AddClip({"coin", 0.15f});
    GameObject& sound = engine.CreateObject("SoundManager");
    auto* effects = sound.AddComponent<AudioSource>();
    effects->playOnAwake = false;
    auto* manager = sound.AddComponent<SoundHandlerScript>();
    manager->otherSource = effects;
    manager->coinSFX = engine.assets().Clip("coin");
    holder = engine.CreateObject("Holder").AddComponent<MMStatsHolder>();
    screen = engine.CreateObject("Screen").AddComponent<Behaviour>();
    label = screen->gameObject().AddComponent<Text>();
    label->SetText("100");
    engine.prefs().SetInt("haveCoins", 1000);
    engine.clock().timeScale = 0.00001;
  }

  int CoinSounds() {
    int n = 0;
    for (const AudioPlay& play : engine.Module<AudioOutput>().plays()) n += play.clip == "coin";
    return n;
  }
};

struct CoinCase {
  const char* name;
  bool up;
  int amount;
  int balanceAfter;
  int labelAfter;
  int steps;
};

class CoinSteps : public CoinFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinSteps, SettleTheBalanceAtOnceAndStepTheLabelInRealTime) {
  const CoinCase& c = GetParam();
  Task task = c.up ? holder->AddTotalCoins(c.amount, label) : holder->ReductCash(c.amount, label);
  screen->StartCoroutine(std::move(task));
  EXPECT_EQ(engine.prefs().GetInt("haveCoins"), c.balanceAfter);
  EXPECT_EQ(label->text(), "100");
  engine.RunFor(1);
  EXPECT_EQ(label->text(), std::to_string(c.labelAfter));
  EXPECT_EQ(CoinSounds(), c.steps);
  EXPECT_EQ(engine.scheduler().RunningTaskCount(), 0u) << "the task ended";
  EXPECT_EQ(engine.prefs().GetInt("haveCoins"), c.balanceAfter);
}

// The integer step of amount / 10 may carry the label past the amount (25 moves it by 26). An
// amount below 10 steps by 1, so it ends with the label moved by exactly the amount.
INSTANTIATE_TEST_SUITE_P(Amounts, CoinSteps,
                         ::testing::Values(CoinCase{"UpZero", true, 0, 1000, 100, 0},
                                           CoinCase{"UpNegative", true, -30, 970, 100, 0},
                                           CoinCase{"UpSmall", true, 7, 1007, 107, 7},
                                           CoinCase{"Up25", true, 25, 1025, 126, 13},
                                           CoinCase{"Up100", true, 100, 1100, 200, 10},
                                           CoinCase{"Down25", false, 25, 1000, 74, 13},
                                           CoinCase{"Down100", false, 100, 1000, 0, 10}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CoinFixture, AMissingLabelStillStepsWithTheCoinCue) {
  screen->StartCoroutine(holder->AddTotalCoins(100, nullptr));
  engine.RunFor(1);
  EXPECT_EQ(CoinSounds(), 10);
  EXPECT_EQ(engine.prefs().GetInt("haveCoins"), 1100);
}

TEST_F(CoinFixture, ALabelThatIsNotAWholeNumberEndsTheCountButKeepsTheBalance) {
  label->SetText("1,000");
  screen->StartCoroutine(holder->AddTotalCoins(100, label));
  engine.RunFor(1);
  EXPECT_EQ(label->text(), "1,000");
  EXPECT_EQ(CoinSounds(), 0);
  EXPECT_TRUE(engine.log().Contains("not a whole number"));
  EXPECT_EQ(engine.prefs().GetInt("haveCoins"), 1100);
}

// The payment is the call's, not the label task's: a screen that cannot run the count-up (it
// is inactive, or never starts the task) is still paid, once.
TEST_F(CoinFixture, TheRewardIsPaidWhenItsCountUpCannotStart) {
  screen->gameObject().SetActive(false);
  screen->StartCoroutine(holder->AddTotalCoins(100, label));
  Task neverStarted = holder->AddTotalCoins(50, label);
  engine.RunFor(1);
  EXPECT_EQ(engine.prefs().GetInt("haveCoins"), 1150);
  EXPECT_EQ(label->text(), "100");
  EXPECT_EQ(CoinSounds(), 0);
}

// The count-down runs on the holder, so it outlives the screen that asked for it.
TEST_F(CoinFixture, TheCountDownOutlivesItsCaller) {
  holder->ReductAmountM(100, label);
  engine.Destroy(&screen->gameObject());
  engine.RunFor(1);
  EXPECT_EQ(CoinSounds(), 10);
}

TEST(MMStatsHolderScene, ASecondMainMenuLoadKeepsTheFirstHolderAndItsSelections) {
  Engine engine;
  ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
  ASSERT_TRUE(engine.OpenScene("MM"));
  MMStatsHolder* first = MMStatsHolder::Instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->envSceneName,
            (std::vector<std::string>{"GamePlay_Env_1", "GamePlay_Env_2", "GamePlay_Env_3", "GamePlay_Env_4"}));
  first->selectedLevelID = 4;
  first->selectedEnvID = 2;
  first->selectedMode = GameMode::TeamDeathmatch;

  ASSERT_TRUE(engine.LoadScene("MM"));
  engine.StepFrames(2);
  EXPECT_EQ(MMStatsHolder::Instance.get(), first);
  EXPECT_EQ(engine.FindObjectsOfType<MMStatsHolder>().size(), 1u);
  EXPECT_EQ(first->selectedLevelID, 4);
  EXPECT_EQ(first->selectedEnvID, 2);
  EXPECT_EQ(first->selectedMode, GameMode::TeamDeathmatch);
  int holders = 0;
  engine.ForEachObject([&](GameObject& o) { holders += o.GetComponent<MMStatsHolder>() != nullptr; });
  EXPECT_EQ(holders, 1) << "the copy is destroyed";
}

// Until the end of the frame a copy still exists; readers must not find it meanwhile.
TEST(MMStatsHolderScene, ACopyIsOutOfSightFromItsCreation) {
  Engine engine;
  auto* first = engine.CreateObject("Holder").AddComponent<MMStatsHolder>();
  engine.CreateObject("Copy").AddComponent<MMStatsHolder>();
  EXPECT_EQ(engine.FindObjectOfType<MMStatsHolder>(), first);
  EXPECT_EQ(MMStatsHolder::Instance.get(), first);
}

}  // namespace
}  // namespace kestrel
