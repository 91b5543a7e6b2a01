/*
 * Loads the button, axis and key names that a content folder declares and tests script commands
 * against them. Read parses the JSON file into three sets and gives up at the first fault, putting
 * the file's path before the reason. Check picks the set by the command's verb and looks up the
 * first argument in it. Key names are lower-cased both when stored and when looked up, so those
 * two places must change together.
 */
#include "app/InputNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/PlaytestScript.h"

namespace kestrel {

namespace {

using Json = nlohmann::json;

std::string Lower(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char may hold for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The names of one list; false (with the reason) when the list is not made of names.
bool ReadList(const Json& doc, const char* list, bool lower, std::set<std::string>& out, std::string& error) {
  // An absent list counts as an empty one, so a file with only "keys" is accepted and every button
  // a script then names is unknown.
  if (!doc.contains(list)) return true;
  const Json& names = doc[list];
  if (!names.is_array()) {
    error = std::string(list) + ": expected a list of names";
    return false;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!names[i].is_string() || names[i].get<std::string>().empty()) {
      error = std::string(list) + "[" + std::to_string(i) + "]: expected a name";
      return false;
    }
    out.insert(lower ? Lower(names[i].get<std::string>()) : names[i].get<std::string>());
  }
  return true;
}

std::string Listed(const std::set<std::string>& names) {
  if (names.empty()) return "none are declared";
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::optional<std::string> Unknown(const char* what, const char* list, const std::string& name,
                                   const std::set<std::string>& known, const std::string& as) {
  // `as` is the form looked up and `name` the form shown, so an unknown key is reported the way
  // the script spelled it.
  if (known.count(as)) return std::nullopt;
  return "unknown " + std::string(what) + " '" + name + "' (" + list + ": " + Listed(known) + ")";
}

}  // namespace

std::optional<InputNames> InputNames::Read(const std::string& contentDir, std::string& error) {
  const std::filesystem::path file = std::filesystem::path(contentDir) / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return InputNames();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": the file cannot be read";
    return std::nullopt;
  }
  // The last argument turns parse exceptions off; malformed text comes back as a discarded value,
  // which the next test catches.
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = file.string() + ": expected a JSON object";
    return std::nullopt;
  }
  // Without this loop a misspelt list such as "button" would pass as an absent, and so empty,
  // "buttons".
  for (const auto& item : doc.items()) {
    if (item.key() == "buttons" || item.key() == "axes" || item.key() == "keys") continue;
    error = file.string() + ": " + item.key() + ": unknown key '" + item.key() + "'";
    return std::nullopt;
  }
  InputNames names;
  if (!ReadList(doc, "buttons", false, names.buttons_, error) || !ReadList(doc, "axes", false, names.axes_, error) ||
      !ReadList(doc, "keys", true, names.keys_, error)) {
    error = file.string() + ": " + error;
    return std::nullopt;
  }
  return names;
}

std::optional<std::string> InputNames::Check(const ScriptCommand& command) const {
  const std::string& verb = command.verb;
  // This keeps args[0] valid below.
  if (command.args.empty()) return std::nullopt;
  const std::string& name = command.args[0];
  if (verb == "press" || verb == "release" || verb == "hold") return Unknown("button", "buttons", name, buttons_, name);
  if (verb == "axis") return Unknown("axis", "axes", name, axes_, name);
  if (verb == "key") return Unknown("key", "keys", name, keys_, Lower(name));
  return std::nullopt;
}

}  // namespace kestrel
