/*
 * Turns the text of a submission into a checked Submission, or into a reason why it is not one.
 * ParseSubmission parses the JSON, refuses unknown fields, then checks the name through
 * IsValidName and the three numbers through Total. It stops at the first failure, so `reason`
 * tells of one problem and is left untouched on success.
 */
#include "rankservice/Submissions.h"

#include <nlohmann/json.hpp>

namespace kestrel::ranks {

namespace {

// The code point of the UTF-8 sequence at `i`, moving `i` past it; none when malformed
// (truncated, overlong, a surrogate or beyond U+10FFFF).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
  if (length == 0 || i + length > text.size()) return std::nullopt;
  // The shift leaves the lead byte's payload bits: 0x1f, 0x0f or 0x07 for 2, 3 or 4 bytes. E2 82
  // AC starts as 2, becomes 0x82, then 0x20AC.
  char32_t cp = length == 1 ? lead : lead & (0x7f >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(i + k) & 0x3f);
  }
  // Indexed by length, this refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two
  // bytes must reach.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return std::nullopt;
  i += length;
  return cp;
}

bool IsPrintable(char32_t cp) {
  return cp >= 0x20 && cp != 0x7f && !(cp >= 0x80 && cp < 0xa0) && cp != 0x2028 && cp != 0x2029 && cp != 0xfeff;
}

std::optional<std::int64_t> Total(const nlohmann::json& body, const char* key, std::int64_t below, std::string& reason) {
  const auto it = body.find(key);
  if (it == body.end() || !it->is_number_integer()) {
    reason = std::string("\"") + key + "\" must be a whole number";
    return std::nullopt;
  }
  // An unsigned number beyond the int64 range must not be converted, as it could come out
  // negative. Anything above kMaxTotal becomes `below` instead, which the range check refuses.
  const std::int64_t value = it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(kMaxTotal)
                                 ? below
                                 : it->get<std::int64_t>();
  if (value < 0 || value >= below) {
    reason = std::string("\"") + key + "\" must be from 0 to " + std::to_string(below - 1);
    return std::nullopt;
  }
  return value;
}

}  // namespace

bool IsValidName(std::string_view name) {
  std::size_t characters = 0;
  // NextCodePoint moves `i`, so the loop counts characters, not bytes: 20 three-byte characters
  // pass with 60 bytes.
  for (std::size_t i = 0; i < name.size(); ++characters) {
    const std::optional<char32_t> cp = NextCodePoint(name, i);
    if (!cp || !IsPrintable(*cp)) return false;
  }
  return characters >= 1 && characters <= kMaxNameLength;
}

std::optional<Submission> ParseSubmission(std::string_view text, int flagCount, std::string& reason) {
  // The last argument turns exceptions off; bad text gives a discarded value instead.
  const nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
  if (body.is_discarded()) {
    reason = "the body is not JSON";
    return std::nullopt;
  }
  if (!body.is_object()) {
    reason = "the body must be a JSON object";
    return std::nullopt;
  }
  for (const auto& [key, value] : body.items()) {
    if (key != "name" && key != "flag" && key != "kills" && key != "headshots") {
      reason = "unknown field \"" + key + "\"";
      return std::nullopt;
    }
  }
  const auto name = body.find("name");
  if (name == body.end() || !name->is_string() || !IsValidName(name->get_ref<const std::string&>())) {
    reason = "\"name\" must be 1 to 20 printable characters of UTF-8";
    return std::nullopt;
  }
  const auto flag = Total(body, "flag", flagCount, reason);
  if (!flag) return std::nullopt;
  // The bound is exclusive, hence the + 1; it is 64-bit arithmetic, so it does not overflow.
  const auto kills = Total(body, "kills", kMaxTotal + 1, reason);
  if (!kills) return std::nullopt;
  const auto headshots = Total(body, "headshots", kMaxTotal + 1, reason);
  if (!headshots) return std::nullopt;
  return Submission{name->get<std::string>(), int(*flag), *kills, *headshots};
}

}  // namespace kestrel::ranks
