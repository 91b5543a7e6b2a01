/*
 * Joins a number to its noun; counts other than 1, 0 included, take the plural.
 */
#include "app/Wording.h"

namespace kestrel {

std::string Counted(long long count, const std::string& singular, const std::string& plural) {
  const std::string word = count == 1 ? singular : plural.empty() ? singular + "s" : plural;
  return std::to_string(count) + " " + word;
}

}  // namespace kestrel
