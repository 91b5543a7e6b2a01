#pragma once
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

class InputNames;

// One command of a playtest script, as written on its line.
struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;

  // The command written back in script form, arguments quoted where they need it.
  std::string Text() const;
  // An argument that the parser checked to be a number.
  double Number(std::size_t index) const;
  bool HasArg(std::size_t index) const { return index < args.size(); }
};

struct ScriptError {
  int line = 0;
  std::string reason;
};

// Reads playtest scripts: one command per line, `#` starts a comment, arguments are separated
// by spaces and may be written in double quotes ("Play Button", "" for an empty text, \" and
// \\ inside quotes). Every command's arguments are checked here, before the game starts.
class PlaytestScript {
 public:
  struct LineResult {
    std::optional<ScriptCommand> command;  // none for a blank or comment line
    std::optional<ScriptError> error;
  };

  static LineResult ParseLine(std::string_view text, int line);
  // Every line; the errors of all malformed lines are collected.
  static PlaytestScript Parse(std::istream& in);
  // Adds an error for every input command that names an input the content does not declare.
  void CheckInputs(const InputNames& names);

  const std::vector<ScriptCommand>& commands() const { return commands_; }
  const std::vector<ScriptError>& errors() const { return errors_; }

  // Whether the command feeds the game an input (as opposed to waiting or checking).
  static bool IsInput(const std::string& verb);
  // A number in script form: decimal, finite; nullopt otherwise.
  static std::optional<double> ParseNumber(std::string_view text);
  // Every command's usage, one a line.
  static std::vector<std::string> Usages();
  // Text from a script as it may be printed: control characters, bytes that are not UTF-8
  // and byte-order marks written as escapes (\x07, \xff, \ufeff).
  static std::string Printable(std::string_view text);

 private:
  std::vector<ScriptCommand> commands_;
  std::vector<ScriptError> errors_;
};

}  // namespace kestrel
