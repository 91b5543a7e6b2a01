/*
 * Builds the typed getters and setters on the virtual Find and Set, and converts between kinds,
 * their names and text. The alternatives of PrefValue, the enumerators of PrefKind and kKindNames
 * must stay in the same order, because the conversions cast a bare index.
 */
#include "platform/PrefsStore.h"

#include <charconv>
#include <iterator>

namespace kestrel {

namespace {

constexpr const char* kKindNames[] = {"int", "float", "text"};

template <typename T>
T ReadAs(const PrefsStore& store, const std::string& key) {
  const PrefValue* value = store.Find(key);
  // get_if gives null for another kind and converts nothing: a stored float 2.5 read as an int
  // gives 0.
  const T* typed = value ? std::get_if<T>(value) : nullptr;
  return typed ? *typed : T{};
}

std::string FormatFloat(float value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, so the string's end comes from result.ptr.
  return std::string(text, result.ptr);
}

}  // namespace

PrefKind KindOf(const PrefValue& value) { return static_cast<PrefKind>(value.index()); }

const char* PrefKindName(PrefKind kind) { return kKindNames[static_cast<int>(kind)]; }

std::optional<PrefKind> ParsePrefKind(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kKindNames); ++i)
    if (name == kKindNames[i]) return static_cast<PrefKind>(i);
  return std::nullopt;
}

std::string FormatPrefValue(const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return FormatFloat(*f);
  return std::get<std::string>(value);
}

int PrefsStore::GetInt(const std::string& key) const { return ReadAs<int>(*this, key); }
float PrefsStore::GetFloat(const std::string& key) const { return ReadAs<float>(*this, key); }
std::string PrefsStore::GetString(const std::string& key) const { return ReadAs<std::string>(*this, key); }
bool PrefsStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

void PrefsStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PrefsStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PrefsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void PrefsStore::SetAll(const std::vector<PrefEntry>& entries) {
  // Entries are written one by one, so with a repeated key the later entry wins.
  for (const PrefEntry& entry : entries) Set(entry.key, entry.value);
}

}  // namespace kestrel
