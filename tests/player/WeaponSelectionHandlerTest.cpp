// The weapon store on the game's own "WeaponSelection" scene, reached from the menu so that the
// sound manager is there, with the first-run values in the store.
#include "player/WeaponSelectionHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "support/FirstRunMenu.h"

namespace kestrel::testing {
namespace {

constexpr const char* kStore = "Canvas/Store";

class WeaponStore : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenMenuAfterFirstRun(engine)); }

  void Open() {
    ASSERT_TRUE(engine.OpenScene("WeaponSelection"));
    engine.Step();
    store = engine.FindObjectOfType<WeaponSelectionHandler>();
    ASSERT_NE(store, nullptr);
  }

  std::string TextAt(const std::string& path) { return engine.Find(path)->GetComponent<Text>()->text(); }
  bool Shown(const std::string& path) { return engine.Find(path) != nullptr; }
  bool Press(const std::string& path) { return engine.Find(path)->GetComponent<Button>()->Press(); }
  bool Interactable(const std::string& path) { return engine.Find(path)->GetComponent<Button>()->interactable; }
  // The times of the plays of a clip since the test began.
  std::vector<double> PlaysOf(const std::string& clip) {
    std::vector<double> times;
    for (const AudioPlay& p : engine.Module<AudioOutput>().plays())
      if (p.clip == clip) times.push_back(p.time);
    return times;
  }
  void RunFor(double seconds) { engine.StepFrames(int(seconds * 60 + 0.5)); }

  Engine engine;
  WeaponSelectionHandler* store = nullptr;
};

// The stored weapon chooses the position the store opens at; an index outside the table leaves
// the scene's starting position.
TEST_F(WeaponStore, OpensAtTheStoredWeapon) {
  struct Case {
    int stored;
    int position;
    const char* name;
    bool nextUsable;
    bool backUsable;
  };
  for (const Case& c : {Case{17, 1, "Carbine", true, true}, Case{28, 9, "RPG", false, true},
                        Case{4, 0, "P-9 Pistol", true, false}, Case{3, 0, "P-9 Pistol", true, false}}) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetInt("EquipedWeaponID", c.stored);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(store->selectedWeaponID, c.position);
    EXPECT_EQ(TextAt("Canvas/Store/WeaponName"), c.name);
    EXPECT_EQ(Interactable("Canvas/Store/BtnNext"), c.nextUsable);
    EXPECT_EQ(Interactable("Canvas/Store/BtnBack"), c.backUsable);
    EXPECT_TRUE(Shown("DisplayStage/Model_" + std::to_string(c.position)));
  }
}

// Paging to an owned weapon equips it without a button; a locked one on view never does, and
// shows the buy button and the locked group instead.
TEST_F(WeaponStore, PagingEquipsOwnedWeaponsOnly) {
  ASSERT_NO_FATAL_FAILURE(Open());  // first run: position 1, the carbine
  struct Step {
    const char* button;
    int position;
    int equipped;
    bool owned;
  };
  for (const Step& s : {Step{"BtnNext", 2, 17, false}, Step{"BtnBack", 1, 17, true}, Step{"BtnBack", 0, 4, true},
                        Step{"BtnNext", 1, 17, true}, Step{"BtnNext", 2, 17, false}, Step{"BtnNext", 3, 17, false}}) {
    SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.position));
    ASSERT_TRUE(Press(std::string(kStore) + "/" + s.button));
    EXPECT_EQ(store->selectedWeaponID, s.position);
    EXPECT_EQ(PlayerPrefs::GetInt("EquipedWeaponID"), s.equipped);
    EXPECT_EQ(Shown("Canvas/Store/BtnBuy"), !s.owned);
    EXPECT_EQ(Shown("Canvas/Store/BtnEquip"), s.owned);
    EXPECT_EQ(Shown("Canvas/Store/Owned"), s.owned);
    EXPECT_EQ(Shown("Canvas/Store/Locked"), !s.owned);
    for (int m = 0; m <= WeaponSelectionHandler::kLastPosition; ++m)
      EXPECT_EQ(Shown("DisplayStage/Model_" + std::to_string(m)), m == s.position) << m;
  }
}

// The double pistol costs 1500: exactly enough buys it, the label counting down by 150 ten times
// 0.05 s apart with a coin sound each; one coin short shows the message and changes nothing. An
// owned weapon is never charged again, though its buy button is still on view.
TEST_F(WeaponStore, BuyingWithJustEnoughCoinsAndOneShort) {
  struct Case {
    int coins;
    bool bought;
  };
  for (const Case& c : {Case{1500, true}, Case{1499, false}}) {
    SCOPED_TRACE(c.coins);
    PlayerPrefs::SetInt("haveCoins", c.coins);
    PlayerPrefs::SetInt("DoublePistol", 0);
    PlayerPrefs::SetInt("EquipedWeaponID", 6);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(TextAt("Canvas/Store/PriceTag/Price"), "1500");
    const std::size_t coinSounds = PlaysOf("coin").size();
    ASSERT_TRUE(Press("Canvas/Store/BtnBuy"));
    if (!c.bought) {
      EXPECT_TRUE(Shown("Canvas/Store/NotEnoughCoins"));
      EXPECT_EQ(TextAt("Canvas/Store/NotEnoughCoins"), "You Don't Have Enough Coins To Buy Double Pistols !");
      EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1499);
      EXPECT_EQ(PlayerPrefs::GetInt("DoublePistol"), 0);
      EXPECT_EQ(PlayerPrefs::GetInt("EquipedWeaponID"), 6) << "a locked weapon is not equipped";
      continue;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 0) << "the whole price leaves at once";
    EXPECT_EQ(PlayerPrefs::GetInt("DoublePistol"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("EquipedWeaponID"), 6);
    EXPECT_TRUE(Shown("Canvas/Store/Owned"));
    EXPECT_TRUE(Shown("Canvas/Store/BtnBuy")) << "the buy button itself is not touched";
    std::vector<std::string> labels = {TextAt("Canvas/Store/CoinBalance/Coins")};
    for (int frame = 0; frame < 60; ++frame) {
      engine.Step();
      const std::string shown = TextAt("Canvas/Store/CoinBalance/Coins");
      if (labels.empty() || labels.back() != shown) labels.push_back(shown);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1500", "1350", "1200", "1050", "900", "750", "600", "450", "300", "150", "0"}));
    const std::vector<double> sounds = PlaysOf("coin");
    ASSERT_EQ(sounds.size() - coinSounds, 10u);
    for (std::size_t i = coinSounds + 1; i < sounds.size(); ++i) EXPECT_NEAR(sounds[i] - sounds[i - 1], 0.05, 0.02);

    PlayerPrefs::SetInt("haveCoins", 5000);
    ASSERT_TRUE(Press("Canvas/Store/BtnBuy"));
    RunFor(1);
    EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 5000) << "no second charge";
    EXPECT_EQ(TextAt("Canvas/Store/CoinBalance/Coins"), "0");
  }
}

// A price below ten would step by nothing; the shared count-down steps by one coin and ends with
// the label down by exactly the price.
TEST_F(WeaponStore, APriceBelowTenCountsDownOneCoinAStep) {
  PlayerPrefs::SetInt("haveCoins", 7);
  ASSERT_NO_FATAL_FAILURE(Open());
  store->weaponsAmountInGame[2] = 7;
  ASSERT_TRUE(Press("Canvas/Store/BtnNext"));  // the CQ16 rifle, locked
  ASSERT_EQ(TextAt("Canvas/Store/PriceTag/Price"), "7");
  const std::size_t coinSounds = PlaysOf("coin").size();
  ASSERT_TRUE(Press("Canvas/Store/BtnBuy"));
  RunFor(1);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("CQ16"), 1);
  EXPECT_EQ(TextAt("Canvas/Store/CoinBalance/Coins"), "0");
  EXPECT_EQ(PlaysOf("coin").size() - coinSounds, 7u);
}

// Each bar climbs 0.02 a step, a step at most every 0.005 s of real time (once a frame at 60
// frames a second), to its weapon's target; paging on before it arrives leaves the earlier filler
// running, so the bar can end above the new target.
TEST_F(WeaponStore, BarsFillInStepsAndEarlierFillersKeepRunning) {
  PlayerPrefs::SetInt("EquipedWeaponID", 28);
  ASSERT_NO_FATAL_FAILURE(Open());
  const Image& damage = *engine.Find("Canvas/Store/StatBars/Damage/Fill")->GetComponent<Image>();
  const float rpg = store->weaponDamage[9];
  const float sniper = store->weaponDamage[8];
  ASSERT_GT(rpg, sniper);
  EXPECT_NEAR(damage.fillAmount(), 0.02f, 0.001f);
  engine.Step();
  EXPECT_NEAR(damage.fillAmount(), 0.04f, 0.001f);
  ASSERT_TRUE(Press("Canvas/Store/BtnBack"));
  RunFor(1);
  EXPECT_GE(damage.fillAmount(), rpg);
  EXPECT_GT(damage.fillAmount(), sniper + 0.02f);

  ASSERT_TRUE(Press("Canvas/Store/BtnBack"));  // to the HMG, once every filler has finished
  RunFor(1);
  EXPECT_NEAR(damage.fillAmount(), store->weaponDamage[7], 0.02f);
}

// Two seconds after opening the weapon on view fires its own shot for 0.5 s, then rests 3 s.
TEST_F(WeaponStore, DemonstrationFireRunsHalfASecondInEveryThreeAndAHalf) {
  ASSERT_NO_FATAL_FAILURE(Open());  // the carbine, position 1
  const double opened = engine.clock().time;
  RunFor(9.5);
  const std::vector<double> shots = PlaysOf("store_weapon_fire_1");
  ASSERT_FALSE(shots.empty());
  EXPECT_NEAR(shots.front() - opened, 2.0, 0.05);
  for (double t : shots) {
    // Shots come on the physics step, up to a frame either side of the burst's edges.
    const double inCycle = std::fmod(t - opened - 2.0 + 0.05, 3.5) - 0.05;
    EXPECT_LT(inCycle, 0.5 + 0.05) << "a shot outside the burst at " << t;
  }
  EXPECT_GT(shots.back() - opened, 5.5) << "the second burst came";
  EXPECT_TRUE(PlaysOf("store_weapon_fire_0").empty());
}

// The equip button leaves for the menu through the loading screen with the weapon equipped.
TEST_F(WeaponStore, TheEquipButtonGoesBackToTheMenu) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(Press("Canvas/Store/BtnEquip"));
  EXPECT_EQ(PlayerPrefs::GetInt("EquipWeapon"), 17);
  EXPECT_TRUE(Shown("Canvas/Loading"));
  RunFor(1);
  EXPECT_EQ(engine.activeScene().name(), "MM");
  EXPECT_EQ(PlayerPrefs::GetInt("EquipedWeaponID"), 17);
}

}  // namespace
}  // namespace kestrel::testing
