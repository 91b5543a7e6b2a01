/*
 * Builds and tests layer masks in unsigned arithmetic, with int only at the interface.
 */
#include "platform/LayerMask.h"

#include <cstdint>
#include <string>

#include "platform/Log.h"

namespace kestrel {

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
// Callers check the layer first, because shifting by a negative count or by 32 or more is
// undefined.
std::uint32_t Bit(int layer) { return std::uint32_t(1) << layer; }
}  // namespace

int LayerMask::GetMask(std::initializer_list<int> layers) {
  std::uint32_t mask = 0;
  for (int layer : layers) {
    if (!ValidLayer(layer)) {
      Log::Error("LayerMask: layer " + std::to_string(layer) + " is outside 0..31; skipped");
      continue;
    }
    mask |= Bit(layer);
  }
  // Layers 0 and 3 give 1 | 8 = 9.
  return int(mask);
}

bool LayerMask::Contains(int mask, int layer) {
  return ValidLayer(layer) && (std::uint32_t(mask) & Bit(layer)) != 0;
}

}  // namespace kestrel
