#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/PrefsStore.h"

namespace kestrel {

// A preference store that passes every write on to the store it wraps and then tells an
// observer of it: "set IsFirstTime = 1 (int)", "delete Coins", "delete all". Told once the
// write has returned, so a write that is told has been committed (or its failure logged first).
class ObservedPrefsStore : public PrefsStore {
 public:
  using Observer = std::function<void(const std::string& what)>;

  ObservedPrefsStore(std::unique_ptr<PrefsStore> inner, Observer observer);

  const PrefValue* Find(const std::string& key) const override;
  void Set(const std::string& key, PrefValue value) override;
  // Told entry by entry, once the whole write has returned.
  void SetAll(const std::vector<PrefEntry>& entries) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::vector<PrefEntry> Entries() const override;
  std::size_t Flush() override { return inner_->Flush(); }

 private:
  void Tell(const std::string& what) const;

  std::unique_ptr<PrefsStore> inner_;
  Observer observer_;
};

}  // namespace kestrel
