/*
 * Copies the holder's mode, environment and level into a plain value, so later changes to the
 * holder do not reach it.
 */
#include "core/MissionSelection.h"

#include "core/MMStatsHolder.h"

namespace kestrel {

MissionSelection MissionSelection::Current() {
  MissionSelection selection;
  if (MMStatsHolder* holder = MMStatsHolder::Instance.get()) {
    selection.mode = holder->selectedMode;
    selection.envID = holder->selectedEnvID;
    selection.levelID = holder->selectedLevelID;
  }
  return selection;
}

}  // namespace kestrel
