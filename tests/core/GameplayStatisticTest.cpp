/*
 * Checks that enabling a GameplayStatistic fills an empty store with the first-run values, and
 * that a later enabling leaves a filled store alone unless isCleared is set. The fixture hands the
 * engine a store that notes each written key, so values and write order can both be compared. A
 * separate test builds one engine per seed to check the generated player name.
 */
#include "core/GameplayStatistic.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "platform/Engine.h"
#include "platform/MemoryPrefsStore.h"

namespace kestrel {
namespace {

// Records the order in which keys are written.
class RecordingStore : public MemoryPrefsStore {
 public:
  std::vector<std::string> writes;
  // The key is noted on each call, so a key written twice would appear twice in writes and break
  // the comparison of order.
  void Set(const std::string& key, PrefValue value) override {
    writes.push_back(key);
    MemoryPrefsStore::Set(key, std::move(value));
  }
};

// The whole first-run table, in the order it must be written ("PlayerName" is checked apart).
const std::vector<PrefEntry>& FirstRunTable() {
  static const std::vector<PrefEntry> table = {
      {"sensitivity", 3.5f}, {"EquipWeapon", 17},   {"isAutoFire", 0},   {"MMT", 0},
      {"isSound", 0},        {"GrenadeCounter", 3}, {"EquipedWeaponID", 17}, {"haveCoins", 1000},
      {"Env_1", 1},          {"Env_2", 0},          {"Env_3", 0},        {"Env_4", 0},
      {"isEnv_1", 1},        {"isEnv_2", 0},        {"isEnv_3", 0},      {"isEnv_4", 0},
      {"Env_1_Sq", 0},       {"Env_2_Sq", 0},       {"Env_3_Sq", 0},     {"Env_4_Sq", 0},
      {"isEnv_1_Sq", 1},     {"isEnv_2_Sq", 1},     {"isEnv_3_Sq", 1},   {"isEnv_4_Sq", 0},
      {"Pistol_1", 1},       {"Carbin", 1},         {"CQ16", 0},         {"spectreM4", 0},
      {"DoublePistol", 0},   {"pdr", 0},            {"thumper", 0},      {"HMG", 0},
      {"Sniper", 0},         {"BFG", 0},            {"RPG", 0},          {"music", 0.6f},
      {"sound", 0.5f},       {"PlayerName", ""},    {"playerIconID", 3}, {"SelectedFlagID", 11},
      {"PlayerKills", 0},    {"PlayerHeadshots", 0}, {"haveGrenades", 0}, {"haveHealthKit", 0},
      {"isTDMT", 0},         {"PlayerKillRank", 100}, {"PlayerHeadshotRank", 100}, {"isTDMPlayed", 0},
      {"v1.0", 1},
  };
  return table;
}

struct GameplayStatisticTest : ::testing::Test {
  // The engine owns the store; raw keeps a plain pointer to it for the tests, valid only while the
  // engine lives.
  static std::unique_ptr<RecordingStore> MakeStore(RecordingStore*& raw) {
    auto store = std::make_unique<RecordingStore>();
    raw = store.get();
    return store;
  }

  // Must stay declared before engine. Members are initialised in declaration order, and MakeStore
  // sets this pointer while engine is being built; declared after it, the nullptr initialiser
  // would run last and wipe the pointer.
  RecordingStore* store = nullptr;
  Engine engine{EngineOptions{.seed = 7, .prefs = MakeStore(store)}};

  // The initialiser runs when its object is enabled, here at once in the live scene.
  GameplayStatistic& AddInitialiser(bool isCleared = false) {
    GameObject& o = engine.CreateObject("Statistic");
    // Added to an active object, the component would be enabled before isCleared is set. Switching
    // the object off first puts the flag in place before the initialiser runs.
    o.SetActive(false);
    auto* statistic = o.AddComponent<GameplayStatistic>();
    statistic->isCleared = isCleared;
    o.SetActive(true);
    return *statistic;
  }
};

TEST_F(GameplayStatisticTest, FreshInstallWritesTheWholeTableInOrderWithTheMarkerLast) {
  AddInitialiser();
  std::vector<std::string> order;
  for (const PrefEntry& e : FirstRunTable()) {
    order.push_back(e.key);
    // The name is generated, so only its place in the order is compared here.
    if (e.key == "PlayerName") continue;
    const PrefValue* stored = store->Find(e.key);
    ASSERT_NE(stored, nullptr) << e.key;
    EXPECT_EQ(*stored, e.value) << e.key;
  }
  EXPECT_EQ(store->writes, order);
  EXPECT_TRUE(engine.log().Contains("Reset"));
  // Keys outside the table start absent.
  EXPECT_EQ(store->Find("languageID"), nullptr);
  EXPECT_EQ(store->Find("IsFirstTime"), nullptr);
}

TEST_F(GameplayStatisticTest, ASecondRunChangesNothing) {
  AddInitialiser();
  store->SetInt("haveCoins", 5);
  store->SetFloat("music", 0.1f);
  // Drops the writes of the first run and of the two lines above, so that any entry found below
  // comes from the second run.
  store->writes.clear();
  engine.log().ClearLines();

  GameplayStatistic& again = AddInitialiser();
  again.SetEnabled(false);
  again.SetEnabled(true);
  EXPECT_TRUE(store->writes.empty());
  EXPECT_FALSE(engine.log().Contains("Reset"));
  EXPECT_EQ(store->GetInt("haveCoins"), 5);
}

TEST_F(GameplayStatisticTest, IsClearedWipesTheStoreAndWritesTheFirstRunValuesOnEveryEnabling) {
  GameplayStatistic& statistic = AddInitialiser(true);
  store->SetInt("haveCoins", 5);
  // This key is not in the first-run table, so its absence at the end proves that the store was
  // wiped and not merely overwritten.
  store->SetInt("IsFirstTime", 1);
  statistic.SetEnabled(false);
  statistic.SetEnabled(true);
  EXPECT_EQ(store->GetInt("haveCoins"), 1000);
  EXPECT_EQ(store->Find("IsFirstTime"), nullptr);
  EXPECT_EQ(store->GetInt("v1.0"), 1);
}

// "Player" and a number from 111 to 1235455, so 9 to 13 characters.
TEST(GameplayStatisticName, IsPlayerFollowedByANumberInTheExclusiveRange) {
  // The pattern alone would also admit 000 or 9999999, so the range is checked on the number
  // itself.
  const std::regex shape("Player([0-9]{3,7})");
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    EngineOptions options;
    options.seed = seed;
    Engine engine{std::move(options)};
    // isCleared keeps its default here, so the component can go straight onto an active object.
    engine.CreateObject("Statistic").AddComponent<GameplayStatistic>();
    std::string name = engine.prefs().GetString("PlayerName");
    std::smatch digits;
    ASSERT_TRUE(std::regex_match(name, digits, shape)) << name;
    int number = std::stoi(digits[1]);
    EXPECT_GE(number, 111);
    EXPECT_LT(number, 1235456);
  }
}

}  // namespace
}  // namespace kestrel
