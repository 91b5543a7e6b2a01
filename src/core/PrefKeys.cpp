/*
 * Builds the key catalogue once and answers lookups from it. Small makers set each entry's kind
 * and first-run mode, BuildCatalogue lists the entries in order, and AllPrefKeys keeps the
 * finished vector. FindPrefKey scans that vector from the front, so a name entered twice would
 * yield its first entry.
 */
#include "core/PrefKeys.h"

#include <vector>

namespace kestrel {

namespace {

PrefKeyInfo Int(std::string name, int firstRun) { return {std::move(name), PrefKind::Int, FirstRun::Value, firstRun}; }
PrefKeyInfo Float(std::string name, float firstRun) {
  return {std::move(name), PrefKind::Float, FirstRun::Value, firstRun};
}
// The 0 only fills the value field; under NotWritten it is not a first-run value, whatever the
// kind.
PrefKeyInfo Unwritten(std::string name, PrefKind kind = PrefKind::Int) {
  return {std::move(name), kind, FirstRun::NotWritten, 0};
}

std::vector<PrefKeyInfo> BuildCatalogue() {
  using namespace PrefKeys;
  std::vector<PrefKeyInfo> keys = {
      Float(sensitivity, 3.5f), Int(EquipWeapon, 17), Int(isAutoFire, 0), Int(MMT, 0), Int(isSound, 0),
      Int(GrenadeCounter, 3), Int(EquipedWeaponID, 17), Int(haveCoins, 1000),
      Int("Env_1", 1), Int("Env_2", 0), Int("Env_3", 0), Int("Env_4", 0),
      Int("isEnv_1", 1), Int("isEnv_2", 0), Int("isEnv_3", 0), Int("isEnv_4", 0),
      Int("Env_1_Sq", 0), Int("Env_2_Sq", 0), Int("Env_3_Sq", 0), Int("Env_4_Sq", 0),
      Int("isEnv_1_Sq", 1), Int("isEnv_2_Sq", 1), Int("isEnv_3_Sq", 1), Int("isEnv_4_Sq", 0),
  };
  // The weapon tags of the starting table: the two starting weapons owned.
  for (std::size_t i = 0; i < kWeaponTags.size(); ++i) keys.push_back(Int(kWeaponTags[i], i < kStartingWeapons ? 1 : 0));
  // A new key with a first-run value belongs above the Unwritten entries, because readers of the
  // catalogue rely on the written keys coming first.
  keys.insert(keys.end(), {
      Float(music, 0.6f), Float(sound, 0.5f),
      {PlayerName, PrefKind::Text, FirstRun::RandomPlayerName, std::string()},
      Int(playerIconID, 3), Int(SelectedFlagID, 11), Int(PlayerKills, 0), Int(PlayerHeadshots, 0),
      Int(haveGrenades, 0), Int(haveHealthKit, 0), Int(isTDMT, 0), Int(PlayerKillRank, 100),
      Int(PlayerHeadshotRank, 100), Int(isTDMPlayed, 0),
      // Written by the game only.
      Unwritten(firstRunMarker), Unwritten(IsFirstTime), Unwritten(languageID), Unwritten(MMTutorial),
      Unwritten(isOnce), Unwritten(btnNextT), Unwritten(tdmBtnNext), Unwritten(VisitGP),
      Unwritten("Env_5"), Unwritten("Env_6"), Unwritten("Env_7"),
  });
  return keys;
}

}  // namespace

// The index is not range-checked: 6 gives "Env_7", the last catalogued counter, and 7 gives a key
// outside the catalogue.
std::string EnvLevelCounterKey(int envIndex) { return "Env_" + std::to_string(envIndex + 1); }
std::string EnvOpenFlagKey(int envIndex) { return "isEnv_" + std::to_string(envIndex + 1); }

bool IsWeaponTag(std::string_view tag) {
  for (const char* weapon : PrefKeys::kWeaponTags)
    if (tag == weapon) return true;
  return false;
}

// The vector is const once built, so the span, and the pointers FindPrefKey returns, stay valid
// while the program runs.
std::span<const PrefKeyInfo> AllPrefKeys() {
  static const std::vector<PrefKeyInfo> catalogue = BuildCatalogue();
  return catalogue;
}

const PrefKeyInfo* FindPrefKey(std::string_view name) {
  for (const PrefKeyInfo& key : AllPrefKeys())
    if (key.name == name) return &key;
  return nullptr;
}

}  // namespace kestrel
