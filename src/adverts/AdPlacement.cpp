/*
 * Maps placement numbers to names through one switch, which also decides which numbers count as
 * placements.
 */
#include "adverts/AdPlacement.h"

namespace kestrel {

namespace {

const char* KnownName(int number) {
  switch (static_cast<AdPlacement>(number)) {
    case AdPlacement::MainMenu: return "MainMenu";
    case AdPlacement::Selection: return "Selection";
    case AdPlacement::MissionSuccess: return "MissionSuccess";
    case AdPlacement::MissionFailure: return "MissionFailure";
    case AdPlacement::Pause: return "Pause";
  }
  // The cast accepts numbers outside the enum, so one without a case, such as 3, ends here.
  return nullptr;
}

}  // namespace

bool IsAdPlacement(int number) { return KnownName(number) != nullptr; }

std::string AdPlacementName(int number) {
  const char* name = KnownName(number);
  return name ? name : std::to_string(number);
}

}  // namespace kestrel
