#pragma once
#include <string>

namespace kestrel {

// The placement number passed with an interstitial request; the advert manager ignores others.
enum class AdPlacement { MainMenu = 1, Selection = 2, MissionSuccess = 4, MissionFailure = 5, Pause = 6 };

// Whether `number` is one of the placements above.
bool IsAdPlacement(int number);
// The placement's name ("MainMenu"); a number outside the list is written as the number.
std::string AdPlacementName(int number);

}  // namespace kestrel
