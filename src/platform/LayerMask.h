#pragma once
#include <initializer_list>

namespace kestrel {

// Layer masks for queries: bit n stands for layer n (0..31); ~0 is every layer.
class LayerMask {
 public:
  static constexpr int Everything = ~0;
  static constexpr int Nothing = 0;

  // The mask of the given layers; a layer outside 0..31 is skipped with a logged error.
  static int GetMask(std::initializer_list<int> layers);
  static bool Contains(int mask, int layer);
};

}  // namespace kestrel
