#pragma once
#include <map>

#include "platform/PrefsStore.h"

namespace kestrel {

// Preferences held in memory only: for tests, and as the read side of the SQLite store.
class MemoryPrefsStore : public PrefsStore {
 public:
  const PrefValue* Find(const std::string& key) const override;
  void Set(const std::string& key, PrefValue value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::vector<PrefEntry> Entries() const override;

 private:
  std::map<std::string, PrefValue> values_;
};

}  // namespace kestrel
