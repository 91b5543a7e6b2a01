#pragma once

namespace kestrel {

// The placement number passed with an interstitial request; the advert manager ignores others.
enum class AdPlacement { MainMenu = 1, Selection = 2, MissionSuccess = 4, MissionFailure = 5, Pause = 6 };

}  // namespace kestrel
