#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "rankservice/RankStore.h"

namespace kestrel::ranks {

inline constexpr std::size_t kMaxNameLength = 20;  // characters
inline constexpr std::int64_t kMaxTotal = 2147483647;

// A submission's body, {"name": text, "flag": int, "kills": int, "headshots": int}, checked:
// a name of 1 to 20 printable characters of UTF-8, a flag id below `flagCount`, totals from 0
// to 2^31 - 1, nothing else. The reason when it is not one.
std::optional<Submission> ParseSubmission(std::string_view body, int flagCount, std::string& reason);
// Printable UTF-8 of 1 to 20 characters: no control characters, no malformed sequences.
bool IsValidName(std::string_view name);

}  // namespace kestrel::ranks
