/*
 * Finds unexpected keys in JSON objects and escapes control characters so that an error stays on
 * one line.
 */
#include "platform/ContentError.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace kestrel {

std::vector<std::string> UnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed) {
  std::vector<std::string> unknown;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (std::string_view a : allowed) known = known || it.key() == a;
    if (!known) unknown.push_back(it.key());
  }
  return unknown;
}

std::string ContentError::EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Unsigned, so that UTF-8 bytes from 0x80 up are copied unchanged; as a signed char they would
    // be negative and fail the range test.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      char escape[8];
      // Two hex digits always suffice for a byte, so four characters and the terminator fit.
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    }
  }
  return out;
}

}  // namespace kestrel
