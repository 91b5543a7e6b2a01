/*
 * Keeps preferences in an ordered map, so Entries returns copies sorted by key.
 */
#include "platform/MemoryPrefsStore.h"

namespace kestrel {

// The pointer stays valid until its key is deleted or the store is cleared; setting the same key
// again changes the value it points to.
const PrefValue* MemoryPrefsStore::Find(const std::string& key) const {
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

void MemoryPrefsStore::Set(const std::string& key, PrefValue value) { values_[key] = std::move(value); }

void MemoryPrefsStore::DeleteKey(const std::string& key) { values_.erase(key); }

void MemoryPrefsStore::DeleteAll() { values_.clear(); }

std::vector<PrefEntry> MemoryPrefsStore::Entries() const {
  std::vector<PrefEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

}  // namespace kestrel
