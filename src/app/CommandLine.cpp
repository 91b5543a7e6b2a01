/*
 * Checks the words of a command line against a CLI11 app and words the complaints. FindUnknown
 * walks the arguments from left to right, moving down the command tree as it meets command names,
 * and stops at the first word it cannot place. Described then adds a suggestion from Nearest,
 * which ranks the known words by EditDistance. Whole stands apart and parses a single number.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

#include <CLI/CLI.hpp>

namespace kestrel {

namespace {

// Counts insertions, deletions and substitutions with one row of the usual table: after round i,
// row[j] is the distance from the first i letters of `a` to the first j of `b`. Two swapped
// neighbours cost 2, so "bkae" is 2 from "bake".
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, as the next column needs the previous round's value as its
      // diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string Described(const char* what, const std::string& word, const std::vector<std::string>& known) {
  std::string text = std::string("unknown ") + what + " '" + word + "'";
  if (std::optional<std::string> nearest = CommandLine::Nearest(word, known))
    text += " (did you mean '" + *nearest + "'?)";
  return text;
}

std::vector<std::string> CommandNames(const CLI::App& app) {
  std::vector<std::string> names;
  // The empty filter asks for every registered subcommand; the overload without arguments gives
  // only those already parsed.
  for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
  return names;
}

// The long option names of a command and of the commands above it (which the options of a
// command that falls through to its parent may use).
std::vector<std::string> OptionNames(const CLI::App* app) {
  std::vector<std::string> names;
  for (; app; app = app->get_fallthrough() ? app->get_parent() : nullptr)
    for (const CLI::Option* option : app->get_options())
      for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  return names;
}

// Climbs the same chain as OptionNames, so an option accepted here and the names suggested for a
// wrong one come from the same commands.
const CLI::Option* FindOption(const CLI::App* app, const std::string& name) {
  for (; app; app = app->get_fallthrough() ? app->get_parent() : nullptr)
    if (const CLI::Option* option = app->get_option_no_throw(name)) return option;
  return nullptr;
}

}  // namespace

std::optional<std::string> CommandLine::FindUnknown(const CLI::App& app, const std::vector<std::string>& args) {
  const CLI::App* current = &app;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") return std::nullopt;
    if (arg.size() > 1 && arg[0] == '-') {
      // "--seed=5" is looked up as "--seed". With no '=', find gives npos and the whole argument
      // is the name.
      const std::string name = arg.substr(0, arg.find('='));
      const CLI::Option* option = FindOption(current, name);
      if (!option) return Described("option", name, OptionNames(current));
      // The value of an option written apart is no command.
      if (name == arg && option->get_expected_min() > 0) ++i;
      continue;
    }
    std::vector<std::string> commands = CommandNames(*current);
    if (commands.empty()) return std::nullopt;  // the arguments of a command
    if (std::find(commands.begin(), commands.end(), arg) == commands.end()) return Described("command", arg, commands);
    // The lookup above has shown the name exists; get_subcommand throws on one it does not know.
    current = current->get_subcommand(arg);
  }
  // All words were known, but the last command reached may still require a subcommand.
  if (current->get_require_subcommand_min() == 0 || CommandNames(*current).empty()) return std::nullopt;
  std::string list;
  for (const std::string& name : CommandNames(*current)) list += (list.empty() ? "" : ", ") + name;
  return "'" + current->get_name() + "' needs a command: " + list;
}

std::optional<std::string> CommandLine::Nearest(const std::string& word, const std::vector<std::string>& known) {
  std::optional<std::string> best;
  // One above the limit: with the strict comparison below, only distances up to 2 pass, and on a
  // tie the earlier candidate stays.
  std::size_t bestDistance = 3;
  for (const std::string& candidate : known) {
    // A prefix counts as 1 however much is left out: "ch" is 3 edits from "check" and would
    // otherwise be refused. One letter is too little to count as a prefix.
    const bool prefix = word.size() >= 2 && candidate.rfind(word, 0) == 0;
    const std::size_t distance = prefix ? 1 : EditDistance(word, candidate);
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<std::uint64_t> CommandLine::Whole(const std::string& option, const std::string& text, std::uint64_t min,
                                                std::uint64_t max, std::string& error) {
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both bounds are allowed. The `end` test refuses trailing text, as in "12x", which parses as 12
  // and stops at the x; `ec` catches signs and values too large for 64 bits.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    error =
        option + ": '" + text + "' is not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    return std::nullopt;
  }
  return value;
}

}  // namespace kestrel
