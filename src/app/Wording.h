#pragma once
#include <string>

namespace kestrel {

// "1 mission", "2 missions", "1 enemy", "3 enemies" (given the plural).
std::string Counted(long long count, const std::string& singular, const std::string& plural = "");

}  // namespace kestrel
