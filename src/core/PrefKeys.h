#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/PrefsStore.h"

namespace kestrel {

// The one catalogue of the preference store: every key the game reads or writes, by name, with
// its kind and the value the first-run initialiser writes. Callers use these names, never a
// literal; key families named by scene data (weapon tags beyond the starting table) are the only
// keys outside it.
namespace PrefKeys {
inline constexpr const char* firstRunMarker = "v1.0";
inline constexpr const char* IsFirstTime = "IsFirstTime";
inline constexpr const char* haveCoins = "haveCoins";
inline constexpr const char* sensitivity = "sensitivity";
inline constexpr const char* music = "music";
inline constexpr const char* sound = "sound";
inline constexpr const char* isSound = "isSound";
inline constexpr const char* isAutoFire = "isAutoFire";
inline constexpr const char* EquipedWeaponID = "EquipedWeaponID";
inline constexpr const char* EquipWeapon = "EquipWeapon";
inline constexpr const char* GrenadeCounter = "GrenadeCounter";
inline constexpr const char* PlayerName = "PlayerName";
inline constexpr const char* playerIconID = "playerIconID";
inline constexpr const char* SelectedFlagID = "SelectedFlagID";
inline constexpr const char* languageID = "languageID";
inline constexpr const char* MMT = "MMT";
inline constexpr const char* MMTutorial = "MMTutorial";
inline constexpr const char* isOnce = "isOnce";
inline constexpr const char* PlayerKills = "PlayerKills";
inline constexpr const char* PlayerHeadshots = "PlayerHeadshots";
inline constexpr const char* PlayerKillRank = "PlayerKillRank";
inline constexpr const char* PlayerHeadshotRank = "PlayerHeadshotRank";
inline constexpr const char* haveGrenades = "haveGrenades";
inline constexpr const char* haveHealthKit = "haveHealthKit";
inline constexpr const char* isTDMPlayed = "isTDMPlayed";
inline constexpr const char* isTDMT = "isTDMT";
inline constexpr const char* tdmBtnNext = "tdmBtnNext";
inline constexpr const char* btnNextT = "btnNextT";
inline constexpr const char* VisitGP = "VisitGP";
// The story environments with a level counter ("Env_1" to "Env_7"), and those of them the menu
// offers, which also have an open flag ("isEnv_1" to "isEnv_4").
inline constexpr int kStoryEnvironments = 7;
inline constexpr int kMenuEnvironments = 4;
// The weapon tag keys the first run writes, the two starting weapons first (owned); every weapon
// screen names its weapons by these.
inline constexpr std::array<const char*, 11> kWeaponTags = {"Pistol_1", "Carbin", "CQ16", "spectreM4", "DoublePistol",
                                                            "pdr", "thumper", "HMG", "Sniper", "BFG", "RPG"};
inline constexpr std::size_t kStartingWeapons = 2;
}  // namespace PrefKeys

// Whether a text is one of the first-run weapon tag keys.
bool IsWeaponTag(std::string_view tag);

// "Env_" + (envIndex + 1): the level counter of a story environment (index from 0).
std::string EnvLevelCounterKey(int envIndex);
// "isEnv_" + (envIndex + 1): the environment's open flag.
std::string EnvOpenFlagKey(int envIndex);

// How the first-run initialiser fills a key.
enum class FirstRun { NotWritten, Value, RandomPlayerName };

struct PrefKeyInfo {
  std::string name;
  PrefKind kind = PrefKind::Int;
  FirstRun firstRun = FirstRun::NotWritten;
  PrefValue value;  // the first-run value when `firstRun` is Value
};

// Every catalogued key; those the initialiser writes come first, in the order it writes them
// (the first-run marker, written last of all, is not among them).
std::span<const PrefKeyInfo> AllPrefKeys();
// The catalogue's entry for a key, or null for a key outside it.
const PrefKeyInfo* FindPrefKey(std::string_view name);

}  // namespace kestrel
