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
// about the same pairs of types. A slot keeps the answer for the last pair met there; another
// pair in the same slot is asked again.
class CastCache {
 public:
  struct Slot {
    const std::type_info* from = nullptr;
    const std::type_info* to = nullptr;
    bool isA = false;
  };
  static Slot& SlotFor(const std::type_info* from, const std::type_info* to) {
    thread_local std::array<Slot, kSlots> slots;
    const std::uint64_t mixed =
        (reinterpret_cast<std::uintptr_t>(from) * 0x9e3779b97f4a7c15ull) ^ reinterpret_cast<std::uintptr_t>(to);
    return slots[(mixed * 0xff51afd7ed558ccdull) >> (64 - kSlotBits)];
  }

 private:
  static constexpr int kSlotBits = 10;
  static constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;
};

// `dynamic_cast<T*>(component)`, answered from the cache.
template <class T>
T* CastComponent(Component* component) {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(component);
  } else {
    if (!component) return nullptr;
    const std::type_info* from = &typeid(*component);
    CastCache::Slot& slot = CastCache::SlotFor(from, &typeid(T));
    if (slot.from != from || slot.to != &typeid(T)) slot = {from, &typeid(T), dynamic_cast<T*>(component) != nullptr};
    return slot.isA ? static_cast<T*>(component) : nullptr;
  }
}

}  // namespace kestrel
