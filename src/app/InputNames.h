#pragma once
#include <optional>
#include <set>
#include <string>

namespace kestrel {

struct ScriptCommand;

// The input names the content declares in inputs.json, which scripts may press, hold, turn and
// key:
//   {"buttons": ["Fire1", "Jump"], "axes": ["Horizontal", "Mouse X"], "keys": ["s", "escape"]}
// Buttons and axes are matched exactly, keys by lower-case name as the game reads them. Content
// without the file declares no input names.
class InputNames {
 public:
  static constexpr const char* kFileName = "inputs.json";

  // The names of a content folder; the reason in `error` when the file is unreadable or malformed.
  static std::optional<InputNames> Read(const std::string& contentDir, std::string& error);

  // Why an input command names something the content does not declare; nothing for other
  // commands and for declared names.
  std::optional<std::string> Check(const ScriptCommand& command) const;

 private:
  std::set<std::string> buttons_;
  std::set<std::string> axes_;
  std::set<std::string> keys_;
};

}  // namespace kestrel
