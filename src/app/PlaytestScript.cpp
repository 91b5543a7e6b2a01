/*
 * Turns script text into checked commands, driven by one table that gives each verb its usage,
 * argument types and input flag. ParseLine splits a line into tokens, looks up the first in the
 * table and checks the rest against that entry, so a command that comes out has arguments of the
 * right number and kinds. Parse does this for a whole stream and keeps commands and errors side by
 * side; CheckInputs works on those commands and so comes after it.
 */
#include "app/PlaytestScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <limits>

#include "app/InputNames.h"

namespace kestrel {

namespace {

enum class ArgType { Word, Number, Index, Seconds, FileName };

// A wait or hold longer than a day of virtual time is a typing mistake, not a playtest.
constexpr double kMaxSeconds = 86400;

struct Syntax {
  const char* verb;
  const char* usage;
  std::vector<ArgType> required;
  std::vector<ArgType> optional;
  bool input;
};

using A = ArgType;
// Built on the first call and kept until the program ends, so the pointers FindSyntax hands out
// stay valid.
const std::vector<Syntax>& Commands() {
  static const std::vector<Syntax> commands = {
      {"tap", "tap PATH", {A::Word}, {}, true},
      {"slide", "slide PATH VALUE", {A::Word, A::Number}, {}, true},
      {"type", "type PATH TEXT", {A::Word, A::Word}, {}, true},
      {"select", "select PATH INDEX", {A::Word, A::Index}, {}, true},
      {"press", "press NAME", {A::Word}, {}, true},
      {"release", "release NAME", {A::Word}, {}, true},
      {"hold", "hold NAME SECONDS", {A::Word, A::Seconds}, {}, true},
      {"axis", "axis NAME VALUE", {A::Word, A::Number}, {}, true},
      {"key", "key KEY", {A::Word}, {}, true},
      {"aim", "aim PATH", {A::Word}, {}, true},
      {"wait", "wait SECONDS", {A::Seconds}, {}, false},
      {"wait-scene", "wait-scene NAME [TIMEOUT]", {A::Word}, {A::Seconds}, false},
      {"wait-active", "wait-active PATH [TIMEOUT]", {A::Word}, {A::Seconds}, false},
      {"wait-text", "wait-text PATH TEXT [TIMEOUT]", {A::Word, A::Word}, {A::Seconds}, false},
      {"expect-scene", "expect-scene NAME", {A::Word}, {}, false},
      {"expect-active", "expect-active PATH", {A::Word}, {}, false},
      {"expect-inactive", "expect-inactive PATH", {A::Word}, {}, false},
      {"expect-text", "expect-text PATH TEXT", {A::Word, A::Word}, {}, false},
      {"expect-pref", "expect-pref KEY VALUE", {A::Word, A::Word}, {}, false},
      {"expect-timescale", "expect-timescale VALUE", {A::Number}, {}, false},
      {"expect-log", "expect-log TEXT", {A::Word}, {}, false},
      {"dump", "dump", {}, {}, false},
      {"screenshot", "screenshot NAME", {A::FileName}, {}, false},
      {"quit", "quit", {}, {}, false},
  };
  return commands;
}

const Syntax* FindSyntax(std::string_view verb) {
  for (const Syntax& s : Commands())
    if (verb == s.verb) return &s;
  return nullptr;
}

// The carriage return counts as a space because getline can leave it on lines that end in CR LF.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Splits a line into arguments; the reason when a quote is left open.
std::optional<std::string> Tokenize(std::string_view text, std::vector<std::string>& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsSpace(text[i])) {
      ++i;
      continue;
    }
    // A comment may start right after a word: `tap Play#x` gives `tap` and `Play`. Inside quotes
    // `#` is ordinary text.
    if (text[i] == '#') break;
    std::string token;
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < text.size() && !closed) {
        // A backslash escapes a quote or another backslash and is kept as it stands before
        // anything else, so "a\n" holds three characters.
        char c = text[i++];
        if (c == '"') {
          closed = true;
        } else if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) {
          token += text[i++];
        } else {
          token += c;
        }
      }
      if (!closed) return "a quoted argument is not closed";
    } else {
      while (i < text.size() && !IsSpace(text[i]) && text[i] != '#' && text[i] != '"') token += text[i++];
    }
    // An argument written as "" is pushed as an empty string, and a quote also ends a bare word:
    // a"b c" gives two arguments, a and b c.
    out.push_back(std::move(token));
  }
  return std::nullopt;
}

const char* Describe(ArgType type) {
  switch (type) {
    case ArgType::Number: return "a number";
    case ArgType::Index: return "a whole number of 0 or more";
    case ArgType::Seconds: return "a number of seconds from 0 to 86400";
    case ArgType::FileName: return "a file name of letters, digits, '-' and '_'";
    case ArgType::Word: break;
  }
  return "a word";
}

// A name that stays inside the folder it is written to.
bool IsFileName(const std::string& arg) {
  if (arg.empty() || arg.size() > 100) return false;
  for (unsigned char c : arg)
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  return true;
}

bool Fits(ArgType type, const std::string& arg) {
  if (type == ArgType::Word) return true;
  if (type == ArgType::FileName) return IsFileName(arg);
  std::optional<double> n = PlaytestScript::ParseNumber(arg);
  // The range is that of float although parsing gives a double, so 1 followed by 39 zeros is
  // refused for every numeric type.
  if (!n || std::abs(*n) > std::numeric_limits<float>::max()) return false;
  if (type == ArgType::Number) return true;
  if (*n < 0) return false;
  if (type == ArgType::Seconds) return *n <= kMaxSeconds;
  // What is left is an Index: 2 and 2.0 pass, 2.5 does not, and the INT_MAX bound lets the value
  // convert to int.
  return *n == std::floor(*n) && *n <= INT_MAX;
}

std::optional<std::string> CheckArguments(const Syntax& syntax, const std::vector<std::string>& args) {
  const std::size_t least = syntax.required.size();
  const std::size_t most = least + syntax.optional.size();
  if (args.size() < least || args.size() > most)
    return std::string("'") + syntax.verb + "' takes " +
           (least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most)) +
           " argument" + (most == 1 ? "" : "s") + ", got " + std::to_string(args.size()) + " (usage: " +
           syntax.usage + "; quote arguments that contain spaces)";
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Optional arguments follow the required ones: with three arguments to wait-text, i = 2 and
    // least = 2 pick optional[0], the timeout.
    ArgType type = i < least ? syntax.required[i] : syntax.optional[i - least];
    if (!Fits(type, args[i]))
      return std::string("'") + syntax.verb + "' needs " + Describe(type) + " as argument " + std::to_string(i + 1) +
             ", got '" + args[i] + "' (usage: " + syntax.usage + ")";
  }
  return std::nullopt;
}

// Undoes Tokenize, so that reading the result gives the same argument. An empty one must be quoted
// or it would vanish from the line; say "hi" becomes "say \"hi\"".
std::string Quoted(const std::string& arg) {
  bool plain = !arg.empty();
  for (char c : arg)
    if (IsSpace(c) || c == '"' || c == '#' || c == '\\') plain = false;
  if (plain) return arg;
  std::string out = "\"";
  for (char c : arg) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// The length of the UTF-8 sequence at the start of the text, or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF are not).
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The text must hold at least one byte; Printable calls this while some is left.
  const unsigned char lead = byte(0);
  // 0xC0 and 0xC1 are left out because they could start nothing but overlong forms, and leads from
  // 0xF5 up would pass U+10FFFF.
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                     : lead >= 0xF0 && lead <= 0xF4   ? 4
                                                                      : 0;
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  // The second byte settles the remaining cases: E0 9F BF would be U+07FF, which fits two bytes,
  // ED A0 80 is the surrogate U+D800, and F4 90 80 80 would be U+110000.
  if (length == 3 && lead == 0xE0 && byte(1) < 0xA0) return 0;
  if (length == 3 && lead == 0xED && byte(1) >= 0xA0) return 0;
  if (length == 4 && lead == 0xF0 && byte(1) < 0x90) return 0;
  if (length == 4 && lead == 0xF4 && byte(1) >= 0x90) return 0;
  return length;
}

std::string Escape(const char* format, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string ScriptCommand::Text() const {
  std::string out = verb;
  for (const std::string& a : args) out += " " + Quoted(a);
  return out;
}

// An argument left out gives 0, the same as a written 0, so a caller with an optional timeout
// needs HasArg to tell them apart.
double ScriptCommand::Number(std::size_t index) const {
  if (index >= args.size()) return 0;
  return PlaytestScript::ParseNumber(args[index]).value_or(0);
}

// from_chars takes no leading plus, so one is dropped first. The fixed format leaves the exponent
// of 1e5 unread, and the end check then refuses it; the finite check refuses inf and nan, which
// from_chars accepts.
std::optional<double> PlaytestScript::ParseNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::vector<std::string> PlaytestScript::Usages() {
  std::vector<std::string> usages;
  for (const Syntax& s : Commands()) usages.push_back(s.usage);
  return usages;
}

std::string PlaytestScript::Printable(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text.substr(i));
    const auto c = static_cast<unsigned char>(text[i]);
    if (length == 0 || (length == 1 && (c < 0x20 || c == 0x7F)))
      out += Escape("\\x%02x", c);
    else if (text.substr(i, length) == "\xEF\xBB\xBF")
      out += "\\ufeff";
    else
      out += text.substr(i, length);
    // A bad byte is stepped over alone, so the next one gets its own reading: C3 followed by A
    // gives \xc3 and then A.
    i += length == 0 ? 1 : length;
  }
  return out;
}

bool PlaytestScript::IsInput(const std::string& verb) {
  const Syntax* syntax = FindSyntax(verb);
  return syntax && syntax->input;
}

PlaytestScript::LineResult PlaytestScript::ParseLine(std::string_view text, int line) {
  LineResult result;
  std::vector<std::string> tokens;
  if (auto reason = Tokenize(text, tokens)) {
    result.error = ScriptError{line, *reason};
    return result;
  }
  if (tokens.empty()) return result;
  const Syntax* syntax = FindSyntax(tokens.front());
  if (!syntax) {
    result.error = ScriptError{line, "unknown command '" + tokens.front() + "'"};
    return result;
  }
  std::vector<std::string> args(std::make_move_iterator(tokens.begin() + 1), std::make_move_iterator(tokens.end()));
  if (auto reason = CheckArguments(*syntax, args)) {
    result.error = ScriptError{line, *reason};
    return result;
  }
  result.command = ScriptCommand{line, syntax->verb, std::move(args)};
  return result;
}

// The new errors land behind those from parsing, and the sort brings them together in line order.
// Calling this twice would add them twice.
void PlaytestScript::CheckInputs(const InputNames& names) {
  for (const ScriptCommand& command : commands_)
    if (std::optional<std::string> reason = names.Check(command)) errors_.push_back({command.line, *reason});
  std::stable_sort(errors_.begin(), errors_.end(),
                   [](const ScriptError& a, const ScriptError& b) { return a.line < b.line; });
}

// A bad line does not stop the reading, so the result can hold commands as well as errors; look at
// errors() before running it. Blank and comment lines count towards the line numbers.
PlaytestScript PlaytestScript::Parse(std::istream& in) {
  PlaytestScript script;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    LineResult result = ParseLine(text, line);
    if (result.error) script.errors_.push_back(*result.error);
    if (result.command) script.commands_.push_back(std::move(*result.command));
  }
  return script;
}

}  // namespace kestrel
