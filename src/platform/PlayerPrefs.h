#pragma once
#include <string>
#include <vector>

#include "platform/PrefsStore.h"

namespace kestrel {

// Static facade over the preference store of the current engine. With no store bound, reads
// give 0, 0.0f or "" and writes are dropped with a logged error.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key);
  static float GetFloat(const std::string& key);
  static std::string GetString(const std::string& key);
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  // Several values as one write (one transaction in a file-backed store).
  static void SetAll(const std::vector<PrefEntry>& entries);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // The engine binds its store when it is made and unbinds it (null) when it goes.
  static void Bind(PrefsStore* store);
  static PrefsStore* Current();
};

}  // namespace kestrel
