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

// Paths into JSON data: objects[2].children[0].name. A loader makes one for every object and
// component it reads, so each is put together in one allocation.
inline std::string PathKey(const std::string& path, std::string_view key) {
  if (path.empty()) return std::string(key);
  std::string joined;
  joined.reserve(path.size() + 1 + key.size());
  joined.append(path).append(1, '.').append(key);
  return joined;
}
inline std::string PathIndex(const std::string& path, std::size_t index) {
  const std::string number = std::to_string(index);
  std::string joined;
  joined.reserve(path.size() + number.size() + 2);
  joined.append(path).append(1, '[').append(number).append(1, ']');
  return joined;
}

// The keys of a JSON object that are not among the allowed ones.
std::vector<std::string> UnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed);

}  // namespace kestrel
