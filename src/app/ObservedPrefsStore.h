#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/PrefsStore.h"

namespace kestrel {

// A preference store that tells an observer of every write before passing it on to the
// store it wraps: "set IsFirstTime = 1 (int)", "delete Coins", "delete all".
class ObservedPrefsStore : public PrefsStore {
 public:
  using Observer = std::function<void(const std::string& what)>;

  ObservedPrefsStore(std::unique_ptr<PrefsStore> inner, Observer observer);

  const PrefValue* Find(const std::string& key) const override;
  void Set(const std::string& key, PrefValue value) override;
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
