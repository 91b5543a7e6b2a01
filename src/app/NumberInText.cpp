/*
 * Skips to the first decimal digit and parses the digits from there, so a sign is ignored ("-5"
 * gives 5) and a number too large for int gives nothing.
 */
#include "app/NumberInText.h"

#include <cctype>
#include <charconv>

namespace kestrel {

std::optional<int> FirstNumber(const std::string& text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) continue;
    int value = 0;
    auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace kestrel
