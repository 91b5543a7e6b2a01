/*
 * Folds bytes one at a time into a running value, so text added in pieces hashes like the joined
 * whole.
 */
#include "platform/TextHash.h"

#include <cstdio>

namespace kestrel {

void TextHash::Add(std::string_view text) {
  for (unsigned char c : text) {
    value_ ^= c;
    value_ *= 1099511628211ull;
  }
}

std::string TextHash::Hex() const {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
  return text;
}

}  // namespace kestrel
