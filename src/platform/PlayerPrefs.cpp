/*
 * Forwards preference calls to the store bound last, through one plain pointer that this code does
 * not own. Reads go through Reader, which falls back to an in-memory store with nothing in it;
 * writes go through Writer, which gives null when nothing is bound, so the call ends there. The
 * pointer has no lock, so binding and use need one thread or outside ordering.
 */
#include "platform/PlayerPrefs.h"

#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"

namespace kestrel {

namespace {

PrefsStore* g_store = nullptr;

const PrefsStore& Reader() {
  // Being const, the fallback cannot pick up a value by accident, so unbound reads keep giving the
  // absent-key defaults.
  static const MemoryPrefsStore empty;
  if (g_store) return *g_store;
  return empty;
}

// The bound store, or null after logging that the write `call` on `key` was dropped.
PrefsStore* Writer(const char* call, const std::string* key) {
  if (!g_store)
    Log::Error(std::string("PlayerPrefs.") + call + " dropped" + (key ? " for \"" + *key + "\"" : "") +
               ": no preference store is bound");
  return g_store;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key) { return Reader().GetInt(key); }
float PlayerPrefs::GetFloat(const std::string& key) { return Reader().GetFloat(key); }
std::string PlayerPrefs::GetString(const std::string& key) { return Reader().GetString(key); }
bool PlayerPrefs::HasKey(const std::string& key) { return Reader().HasKey(key); }

void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (PrefsStore* store = Writer("SetInt", &key)) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (PrefsStore* store = Writer("SetFloat", &key)) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (PrefsStore* store = Writer("SetString", &key)) store->SetString(key, value);
}

void PlayerPrefs::SetAll(const std::vector<PrefEntry>& entries) {
  if (PrefsStore* store = Writer("SetAll", nullptr)) store->SetAll(entries);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (PrefsStore* store = Writer("DeleteKey", &key)) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  if (PrefsStore* store = Writer("DeleteAll", nullptr)) store->DeleteAll();
}

// The caller keeps ownership: unbind or replace a store before destroying it, or g_store is left
// dangling.
void PlayerPrefs::Bind(PrefsStore* store) { g_store = store; }
PrefsStore* PlayerPrefs::Current() { return g_store; }

}  // namespace kestrel
