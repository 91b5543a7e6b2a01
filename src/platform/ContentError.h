#pragma once
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel {

// One fault in the content: the file, where in its data (e.g. objects[2].components[0].speed;
// empty for the file as a whole) and why.
struct ContentError {
  std::string file;
  std::string path;
  std::string reason;

  // On one line whatever the names in it hold: control characters are written as escapes.
  std::string Line() const { return EscapeControls(file + ": " + (path.empty() ? "" : path + ": ") + reason); }
  friend bool operator==(const ContentError&, const ContentError&) = default;

  // "\n", "\t", "\r" and "\x1b" for the control characters of a text; the rest as it is.
  static std::string EscapeControls(std::string_view text);
};

// The faults of one file, as they are found.
struct FileFaults {
  std::string file;
  std::vector<ContentError>& list;
  void Add(std::string path, std::string reason) {
    list.push_back(ContentError{file, std::move(path), std::move(reason)});
  }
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
