#pragma once
#include <optional>
#include <string>

namespace kestrel {

class Engine;

// The consent gate's accept button: the first thing a new player's run must answer.
inline constexpr const char* kConsentYes = "Canvas/ConsentDialog/YesButton";

// A new player's first visit to the menu puts three screens in the way, one after the other:
// the flag choice, the language choice and the profile. The button that answers the one shown
// (a flag, a language, the profile's back button), or none when none is shown.
std::optional<std::string> FirstVisitAnswer(const Engine& engine);

}  // namespace kestrel
