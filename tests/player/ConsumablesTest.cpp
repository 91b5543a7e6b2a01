// The HUD's health-kit and grenade buttons on the game's player rig.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerRigScene.h"
#include "core/MMStatsHolder.h"
#include "core/SoundHandlerScript.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "player/GrenadeHandlerScript.h"
#include "player/HealthKitHandlerScript.h"

namespace kestrel::testing {
namespace {

// Tests go in a fixed order: set the mode on the holder, call Player, then Hud, then click. The
// widget pointers stay null until Hud has run.
class Consumables : public PlayerRigScene {
 protected:
  void SetUp() override {
    PlayerRigScene::SetUp();
    GameObject& holderObject = engine.CreateObject("MMStatsHolder");
    holder = holderObject.AddComponent<MMStatsHolder>();
  }

  // The player standing still, without regeneration, at `hitpoints` of `maximum`.
  void Player(float hitpoints, float maximum = 1000) {
    // Spawn goes first because the lines below write through pc. With regeneration off, a rise in
    // hit points comes from the kit.
    Spawn();
    pc->regen = 0;
    pc->hitpoints = hitpoints;
    pc->maxhitpoints = maximum;
  }

  // A button with its fill, label and (for grenades) blocker.
  template <class Handler>
  Handler& Hud(const char* stored, int count) {
    // The count is stored before the handler exists, so the handler finds it when it starts.
    PlayerPrefs::SetInt(stored, count);
    GameObject& object = engine.CreateObject("Button");
    // The object stays inactive while the handler's fields are filled. Switching it on at the end
    // lets the handler start with its widgets in place, and tests read the button's state right
    // after without stepping a frame.
    object.SetActive(false);
    button = object.AddComponent<Button>();
    fill = engine.CreateObject("Filler").AddComponent<Image>();
    label = engine.CreateObject("Count").AddComponent<Text>();
    blocker = &engine.CreateObject("Blocker");
    blocker->SetActive(false);
    message = &engine.CreateObject("HealthFull");
    message->SetActive(false);
    Handler* handler = object.AddComponent<Handler>();
    // The two handlers name their fields differently, so the choice has to be made at compile
    // time: with a plain if, the branch for the other type would not compile.
    if constexpr (std::is_same_v<Handler, HealthKitHandlerScript>) {
      handler->btnHealthKit = button;
      handler->healthKitCounterTM = label;
      handler->healthFullMessage = message;
    } else {
      handler->btnGrenade = button;
      handler->grenadeCounterTM = label;
      handler->grenadeBlocker = blocker;
    }
    handler->filler = fill;
    object.SetActive(true);
    return *handler;
  }

  // The player's hit points after each of the next frames.
  std::vector<float> HitPointsOverFrames(int frames) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
      engine.Step();
      // Sampled after the step, so the first entry already includes the first frame's healing.
      seen.push_back(pc->hitpoints);
    }
    return seen;
  }

  MMStatsHolder* holder = nullptr;
  Button* button = nullptr;
  Image* fill = nullptr;
  Text* label = nullptr;
  GameObject* blocker = nullptr;
  GameObject* message = nullptr;
};

struct HealCase {
  int mode;
  float start;
  float maximum;
  std::vector<float> frames;  // hit points after each of the first seven frames
};

// Lets gtest name the case in a failure instead of dumping its bytes.
void PrintTo(const HealCase& c, std::ostream* out) { *out << "mode " << c.mode << " at " << c.start << " of " << c.maximum; }

class Healing : public Consumables, public ::testing::WithParamInterface<HealCase> {};

// One step a frame, the limit checked before each step and no clamp to the maximum.
TEST_P(Healing, AKitHealsInStepsOnePerFrameUpToTheModesLimit) {
  const HealCase& c = GetParam();
  holder->selectedMode = GameMode(c.mode);
  Player(c.start, c.maximum);
  auto& kit = Hud<HealthKitHandlerScript>("haveHealthKit", 3);
  kit.OnHealthKitClick();
  // Exact comparison works because these hit points are whole numbers that a float holds exactly.
  EXPECT_EQ(HitPointsOverFrames(7), c.frames);
}

// Mode 0 adds 100 a frame: 500 reaches 1000 in five frames and stops, while 950 is still below the
// limit, takes one more step and stays at 1050. Mode 1 adds 50 and may pass the maximum of 100:
// 60, 110, 160, then stop. In mode 2 the click leaves the hit points alone.
INSTANTIATE_TEST_SUITE_P(ByMode, Healing,
                         ::testing::Values(HealCase{0, 500, 1000, {600, 700, 800, 900, 1000, 1000, 1000}},
                                           HealCase{0, 950, 1000, {1050, 1050, 1050, 1050, 1050, 1050, 1050}},
                                           HealCase{1, 60, 100, {110, 160, 160, 160, 160, 160, 160}},
                                           HealCase{2, 500, 1000, {500, 500, 500, 500, 500, 500, 500}}));

TEST_F(Consumables, AKitAtFullHealthIsRefusedAndCostsNothing) {
  // 1000 of the default maximum of 1000, so there is nothing to heal.
  Player(1000);
  auto& kit = Hud<HealthKitHandlerScript>("haveHealthKit", 2);
  kit.OnHealthKitClick();
  EXPECT_TRUE(message->activeSelf());
  EXPECT_EQ(kit.healthKitCounter, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("haveHealthKit"), 2);
  EXPECT_TRUE(button->interactable);
}

// The button comes back after 200 steps of 0.05 s of real time, paused game or not.
TEST_F(Consumables, TheKitButtonRefillsInTenSecondsOfRealTime) {
  Player(100);
  auto& kit = Hud<HealthKitHandlerScript>("haveHealthKit", 3);
  kit.OnHealthKitClick();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(fill->fillAmount(), 0);
  Time::setTimeScale(0.00001f);
  // 9.8 s make 196 of the 200 steps, a fill of 196 / 200 = 0.98. The 0.4 s that follow carry it
  // past 10 s.
  engine.RunFor(9.8);
  EXPECT_FALSE(button->interactable);
  EXPECT_NEAR(fill->fillAmount(), 0.98f, 0.01f);
  engine.RunFor(0.4);
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(fill->fillAmount(), 1);
  EXPECT_EQ(label->text(), "2");
}

// The last kit and the last grenade are spent like the others: the store ends at 0.
TEST_F(Consumables, EveryKitSpentLeavesTheStoreTheLastOneToo) {
  Player(100);
  auto& kit = Hud<HealthKitHandlerScript>("haveHealthKit", 1);
  EXPECT_TRUE(button->interactable);
  kit.OnHealthKitClick();
  EXPECT_EQ(PlayerPrefs::GetInt("haveHealthKit"), 0);
  EXPECT_EQ(kit.healthKitCounter, 0);
  EXPECT_EQ(label->text(), "0");
  // Longer than the 10 s refill, which shows that the button stays off for want of kits and not
  // because it is still refilling.
  engine.RunFor(11);
  EXPECT_FALSE(button->interactable);
  // The first kit may have healed the player by now. Back at 100, a refusal can't be put down to
  // full health.
  pc->hitpoints = 100;
  kit.OnHealthKitClick();
  EXPECT_EQ(kit.healthKitCounter, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("haveHealthKit"), 0);
}

TEST_F(Consumables, WithoutStoredKitsTheButtonStartsOff) {
  Player(100);
  Hud<HealthKitHandlerScript>("haveHealthKit", 0);
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(fill->fillAmount(), 0);
  EXPECT_EQ(label->text(), "0");
}

struct GrenadeCase {
  int stored;
  int mode;
  bool refills;     // the button comes back after 10 s
  bool thrown;      // a grenade leaves the player's view
  bool cue;         // the story announcer's line
};

void PrintTo(const GrenadeCase& c, std::ostream* out) { *out << c.stored << " stored, mode " << c.mode; }

class GrenadeButton : public Consumables, public ::testing::WithParamInterface<GrenadeCase> {
 protected:
  // The source must not play by itself, or the list of clips would hold more than the announcer's
  // line.
  void AddSoundManager() {
    GameObject& root = engine.CreateObject("SoundManager");
    auto* sound = root.AddComponent<SoundHandlerScript>();
    sound->otherSource = root.AddComponent<AudioSource>();
    sound->otherSource->playOnAwake = false;
    sound->atSoloGrenadeThrow = {Clip("grenade_out")};
  }
  // Counts active objects by the name an instantiated grenade carries.
  int Grenades() {
    int n = 0;
    engine.ForEachActive([&n](GameObject& o) {
      if (o.name == "Grenade(Clone)") ++n;
      return true;
    });
    return n;
  }
};

TEST_P(GrenadeButton, AGrenadeIsCountedThrownAndRefilledUnderTheBlocker) {
  const GrenadeCase& c = GetParam();
  holder->selectedMode = GameMode(c.mode);
  AddSoundManager();
  Player(1000);
  auto& grenades = Hud<GrenadeHandlerScript>("haveGrenades", c.stored);
  grenades.OnGrenadeClick();
  // The count lives in three places, the handler, the store and the label, and one click has to
  // move them together.
  EXPECT_EQ(grenades.grenadeCounter, c.stored - 1);
  EXPECT_EQ(PlayerPrefs::GetInt("haveGrenades"), c.stored - 1);
  EXPECT_EQ(label->text(), std::to_string(c.stored - 1));
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(blocker->activeSelf());
  // The log line goes with the refill and not with the throw: the last grenade flies without it,
  // and mode 2 logs it without a grenade.
  EXPECT_EQ(engine.log().Contains("THROW"), c.refills);
  // No frame has been stepped since the click, so the grenade has to appear within the click
  // itself.
  EXPECT_EQ(Grenades(), c.thrown ? 1 : 0);
  EXPECT_EQ(ClipsOn("SoundManager"), c.cue ? std::vector<std::string>{"grenade_out"} : std::vector<std::string>{});
  engine.RunFor(10.2);
  EXPECT_EQ(button->interactable, c.refills);
  EXPECT_EQ(blocker->activeSelf(), !c.refills);
}

// With 1 stored, the throw leaves 0 and the blocker stays up after 10.2 s. Mode 1 throws without
// the announcer; mode 2 counts and refills but puts no grenade into the scene.
INSTANTIATE_TEST_SUITE_P(ByCountAndMode, GrenadeButton,
                         ::testing::Values(GrenadeCase{3, 0, true, true, true}, GrenadeCase{1, 0, false, true, true},
                                           GrenadeCase{3, 1, true, true, false},
                                           GrenadeCase{3, 2, true, false, false}));

TEST_F(Consumables, WithoutStoredGrenadesTheButtonStartsBlocked) {
  Player(1000);
  auto& grenades = Hud<GrenadeHandlerScript>("haveGrenades", 0);
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(blocker->activeSelf());
  // Calls the handler directly, past the disabled button, so the handler itself has to refuse.
  // Otherwise the count and the store would fall to -1.
  grenades.OnGrenadeClick();
  EXPECT_EQ(grenades.grenadeCounter, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("haveGrenades"), 0);
}

}  // namespace
}  // namespace kestrel::testing
