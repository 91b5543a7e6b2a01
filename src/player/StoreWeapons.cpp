#include "player/StoreWeapons.h"

#include <algorithm>

#include "platform/kits/WeaponStats.h"

namespace kestrel {

namespace {

// The figures that fill a bar: the arsenal's strongest weapons reach them.
constexpr float kFullPowerDps = 320;
constexpr float kFullShotDamage = 400;
constexpr float kFullRange = 200;
constexpr float kNoGripSpread = 5;
// Every weapon shows at least a sliver of each bar.
constexpr float kLeastFill = 0.05f;

float Fill(float value) { return std::clamp(value, kLeastFill, 1.f); }

}  // namespace

std::optional<int> StorePositionOf(int inventoryIndex) {
  auto found = std::find(kStoreInventoryIndex.begin(), kStoreInventoryIndex.end(), inventoryIndex);
  if (found == kStoreInventoryIndex.end()) return std::nullopt;
  return int(found - kStoreInventoryIndex.begin());
}

StatBars StatBarsOf(const WeaponStats& weapon) {
  const float spread = weapon.spread / std::max(weapon.zoom, 1.f);
  return {Fill(weapon.DamagePerSecond() / kFullPowerDps),
          Fill(weapon.damage * float(std::max(weapon.pellets, 1)) / kFullShotDamage), Fill(weapon.range / kFullRange),
          Fill(1 - spread / kNoGripSpread)};
}

}  // namespace kestrel
