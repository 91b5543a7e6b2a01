#pragma once
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// One fault in the content: the file, where in its data (e.g. objects[2].components[0].speed;
// empty for the file as a whole) and why.
struct ContentError {
  std::string file;
  std::string path;
  std::string reason;

  std::string Line() const { return file + ": " + (path.empty() ? "" : path + ": ") + reason; }
  friend bool operator==(const ContentError&, const ContentError&) = default;
};

inline std::string JoinLines(const std::vector<ContentError>& errors) {
  std::string text;
  for (const ContentError& e : errors) text += (text.empty() ? "" : "\n") + e.Line();
  return text;
}

// Paths into JSON data: objects[2].children[0].name
inline std::string PathKey(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}
inline std::string PathIndex(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// The keys of a JSON object that are not among the allowed ones.
std::vector<std::string> UnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed);

}  // namespace kestrel
