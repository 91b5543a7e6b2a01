#include "core/GameplayStatistic.h"

#include <variant>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

// Written after every starting value, so an initialisation cut short is repeated in full.
const char* const kInitialisedKey = "v1.0";

void Write(const PrefEntry& entry) {
  if (const int* i = std::get_if<int>(&entry.value))
    PlayerPrefs::SetInt(entry.key, *i);
  else if (const float* f = std::get_if<float>(&entry.value))
    PlayerPrefs::SetFloat(entry.key, *f);
  else
    PlayerPrefs::SetString(entry.key, std::get<std::string>(entry.value));
}

}  // namespace

void GameplayStatistic::describe(TypeBuilder<GameplayStatistic>& t) {
  t.Base<Behaviour>();
  t.Field("isCleared", &GameplayStatistic::isCleared);
}

void GameplayStatistic::OnEnable() {
  if (isCleared) PlayerPrefs::DeleteAll();
  if (PlayerPrefs::GetInt(kInitialisedKey) != 0) return;
  Log::Info("Reset");
  for (const PrefEntry& entry : FirstRunValues()) Write(entry);
  PlayerPrefs::SetInt(kInitialisedKey, 1);
}

std::vector<PrefEntry> GameplayStatistic::FirstRunValues() {
  return {
      {"sensitivity", 3.5f},
      {"EquipWeapon", 17},
      {"isAutoFire", 0},
      {"MMT", 0},
      {"isSound", 0},
      {"GrenadeCounter", 3},
      {"EquipedWeaponID", 17},
      {"haveCoins", 1000},
      {"Env_1", 1},
      {"Env_2", 0},
      {"Env_3", 0},
      {"Env_4", 0},
      {"isEnv_1", 1},
      {"isEnv_2", 0},
      {"isEnv_3", 0},
      {"isEnv_4", 0},
      {"Env_1_Sq", 0},
      {"Env_2_Sq", 0},
      {"Env_3_Sq", 0},
      {"Env_4_Sq", 0},
      {"isEnv_1_Sq", 1},
      {"isEnv_2_Sq", 1},
      {"isEnv_3_Sq", 1},
      {"isEnv_4_Sq", 0},
      {"Pistol_1", 1},
      {"Carbin", 1},
      {"CQ16", 0},
      {"spectreM4", 0},
      {"DoublePistol", 0},
      {"pdr", 0},
      {"thumper", 0},
      {"HMG", 0},
      {"Sniper", 0},
      {"BFG", 0},
      {"RPG", 0},
      {"music", 0.6f},
      {"sound", 0.5f},
      {"PlayerName", RandomPlayerName()},
      {"playerIconID", 3},
      {"SelectedFlagID", 11},
      {"PlayerKills", 0},
      {"PlayerHeadshots", 0},
      {"haveGrenades", 0},
      {"haveHealthKit", 0},
      {"isTDMT", 0},
      {"PlayerKillRank", 100},
      {"PlayerHeadshotRank", 100},
      {"isTDMPlayed", 0},
  };
}

// The platform's integer range excludes its upper bound: 111 to 1235455.
std::string GameplayStatistic::RandomPlayerName() { return "Player" + std::to_string(Random::Range(111, 1235456)); }

}  // namespace kestrel
