#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrel {

// The kinds a preference can hold, in the order of PrefValue's alternatives.
enum class PrefKind { Int, Float, Text };

using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
  std::string key;
  PrefValue value;
};

PrefKind KindOf(const PrefValue& value);
// "int", "float" or "text": the words of the database and of `prefs dump`.
const char* PrefKindName(PrefKind kind);
std::optional<PrefKind> ParsePrefKind(std::string_view name);
// The value as text for dumps; a float is written in the shortest form that reads back exactly.
std::string FormatPrefValue(const PrefValue& value);

// A key-value store of player preferences. Keys are case-sensitive; each key holds one value
// of one kind, and a write of another kind replaces both.
class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  // An absent key, or a key holding another kind, reads as 0, 0.0f or "".
  int GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  std::string GetString(const std::string& key) const;
  bool HasKey(const std::string& key) const;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  // The stored value, or null when the key is absent. Valid until the next write.
  virtual const PrefValue* Find(const std::string& key) const = 0;
  virtual void Set(const std::string& key, PrefValue value) = 0;
  // The entries written in their order, as one write: a file-backed store commits them in one
  // transaction, all or none, before it returns.
  virtual void SetAll(const std::vector<PrefEntry>& entries);
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every entry, sorted by key in byte order.
  virtual std::vector<PrefEntry> Entries() const = 0;
  // Tries again the writes that a file-backed store could not save; how many are still unsaved.
  virtual std::size_t Flush() { return 0; }
};

}  // namespace kestrel
