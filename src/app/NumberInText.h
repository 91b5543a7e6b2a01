#pragma once
#include <optional>
#include <string>

namespace kestrel {

// The first whole number in a text from `from` on ("Level : 3" is 3, "2/5" is 2), as a player
// reads a label.
std::optional<int> FirstNumber(const std::string& text, std::size_t from = 0);

}  // namespace kestrel
