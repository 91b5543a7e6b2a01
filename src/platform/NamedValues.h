#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel {

// Values by name, found by comparing names. A table holds a handful of names and is asked many
// times a frame, where hashing the name cost more than comparing it with each one.
template <class V>
class NamedValues {
 public:
  const V* Find(std::string_view name) const {
    const std::size_t i = IndexOf(name);
    return i < entries_.size() ? &entries_[i].second : nullptr;
  }
  V* Find(std::string_view name) {
    const std::size_t i = IndexOf(name);
    return i < entries_.size() ? &entries_[i].second : nullptr;
  }
  // The value of the name, made (value-initialised) on first use.
  V& At(std::string_view name) {
    if (V* found = Find(name)) return *found;
    return entries_.emplace_back(std::string(name), V{}).second;
  }

 private:
  std::size_t IndexOf(std::string_view name) const {
    std::size_t i = 0;
    while (i < entries_.size() && entries_[i].first != name) ++i;
    return i;
  }

  std::vector<std::pair<std::string, V>> entries_;
};

}  // namespace kestrel
