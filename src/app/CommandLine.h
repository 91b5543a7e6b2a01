#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace kestrel {

// What CLI11 leaves to the program: words it does not know, said as "unknown command 'x'"
// or "unknown option '--x'" with the nearest known word, and whole-number options checked
// against their range with the option's name in the message.
class CommandLine {
 public:
  // The first command or option of the arguments that the app does not know, or the command
  // a command needs and did not get, described; nothing when every word is known.
  static std::optional<std::string> FindUnknown(const CLI::App& app, const std::vector<std::string>& args);
  // The known word nearest to a mistyped one (a prefix, or at most two edits away), if any.
  static std::optional<std::string> Nearest(const std::string& word, const std::vector<std::string>& known);
  // A whole number from min to max; nothing when the text is not one (`error` then says so).
  static std::optional<std::uint64_t> Whole(const std::string& option, const std::string& text, std::uint64_t min,
                                            std::uint64_t max, std::string& error);
};

}  // namespace kestrel
