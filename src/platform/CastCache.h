#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/Component.h"

namespace kestrel {

// Whether a component of one type is a T, for the component searches: the runtime's cast
// compares type names letter by letter, and the searches ask it thousands of times a frame
// about the same pairs of types. A pair is kept in one of the four slots of its set, the newest
// first; a pair not found there is asked again and pushes the set's oldest pair out. With four
// ways, two busy pairs that meet in one set keep each other's answers (one slot per set used to
// let them throw each other out on every search, depending on where the linker put the types).
class CastCache {
 public:
  struct Slot {
    const std::type_info* from = nullptr;
    const std::type_info* to = nullptr;
    bool isA = false;
  };
  template <class Ask>
  static bool IsA(const std::type_info* from, const std::type_info* to, Ask&& ask) {
    std::array<Slot, kWays>& set = SetFor(from, to);
    for (const Slot& slot : set)
      if (slot.from == from && slot.to == to) return slot.isA;
    for (std::size_t i = kWays - 1; i > 0; --i) set[i] = set[i - 1];
    set[0] = {from, to, ask()};
    return set[0].isA;
  }

 private:
  static constexpr int kSetBits = 8;
  static constexpr std::size_t kWays = 4;

  static std::array<Slot, kWays>& SetFor(const std::type_info* from, const std::type_info* to) {
    thread_local std::array<std::array<Slot, kWays>, std::size_t(1) << kSetBits> sets;
    const std::uint64_t mixed =
        (reinterpret_cast<std::uintptr_t>(from) * 0x9e3779b97f4a7c15ull) ^ reinterpret_cast<std::uintptr_t>(to);
    return sets[(mixed * 0xff51afd7ed558ccdull) >> (64 - kSetBits)];
  }
};

// `dynamic_cast<T*>(component)`, answered from the cache.
template <class T>
T* CastComponent(Component* component) {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(component);
  } else {
    if (!component) return nullptr;
    const bool isA = CastCache::IsA(&typeid(*component), &typeid(T),
                                    [component] { return dynamic_cast<T*>(component) != nullptr; });
    return isA ? static_cast<T*>(component) : nullptr;
  }
}

}  // namespace kestrel
