/*
 * Wraps a preference store: reads go straight to the inner store, while writes go there first and
 * are then described to the observer as a line of text. If the inner store throws, the observer
 * hears nothing of that write.
 */
#include "app/ObservedPrefsStore.h"

namespace kestrel {

ObservedPrefsStore::ObservedPrefsStore(std::unique_ptr<PrefsStore> inner, Observer observer)
    : inner_(std::move(inner)), observer_(std::move(observer)) {}

const PrefValue* ObservedPrefsStore::Find(const std::string& key) const { return inner_->Find(key); }

namespace {

std::string SetLine(const std::string& key, const PrefValue& value) {
  return "set " + key + " = " + FormatPrefValue(value) + " (" + PrefKindName(KindOf(value)) + ")";
}

}  // namespace

void ObservedPrefsStore::Set(const std::string& key, PrefValue value) {
  // The line is built before the write because the next statement moves `value` away.
  const std::string what = SetLine(key, value);
  inner_->Set(key, std::move(value));
  Tell(what);
}

void ObservedPrefsStore::SetAll(const std::vector<PrefEntry>& entries) {
  inner_->SetAll(entries);
  for (const PrefEntry& entry : entries) Tell(SetLine(entry.key, entry.value));
}

void ObservedPrefsStore::DeleteKey(const std::string& key) {
  inner_->DeleteKey(key);
  Tell("delete " + key);
}

void ObservedPrefsStore::DeleteAll() {
  inner_->DeleteAll();
  Tell("delete all");
}

std::vector<PrefEntry> ObservedPrefsStore::Entries() const { return inner_->Entries(); }

void ObservedPrefsStore::Tell(const std::string& what) const {
  // Calling an empty std::function throws, so a store made without an observer stays silent.
  if (observer_) observer_(what);
}

}  // namespace kestrel
