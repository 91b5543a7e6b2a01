#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace kestrel {

class WeaponStats;

// The weapon store's ten weapons: store position (the paging order) to the weapon's index in the
// player's inventory. Every screen that names a weapon by tag and index keeps this pairing.
inline constexpr std::array<int, 10> kStoreInventoryIndex = {4, 17, 24, 13, 6, 14, 11, 19, 26, 28};

// The store position of an inventory index, or none for an index outside the table.
std::optional<int> StorePositionOf(int inventoryIndex);

// The tags whose store positions the weapon gifts fix: the gift and the store must agree.
struct FixedStoreWeapon {
  std::string_view tag;
  int position = 0;
};
inline constexpr std::array<FixedStoreWeapon, 3> kGiftWeapons = {{{"CQ16", 2}, {"DoublePistol", 4}, {"thumper", 6}}};

// The store's four bars for a weapon, fill amounts 0..1, all read from the weapon's own numbers
// so that the store never disagrees with the weapon in the player's hands.
struct StatBars {
  float power = 0;   // sustained damage per second
  float damage = 0;  // damage of one shot, every pellet striking
  float range = 0;
  float grip = 0;    // steadiness: the narrower the scatter, the fuller
};
StatBars StatBarsOf(const WeaponStats& weapon);

}  // namespace kestrel
