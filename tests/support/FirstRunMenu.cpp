#include "support/FirstRunMenu.h"

#include <string>

#include "core/GameplayStatistic.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"

namespace kestrel::testing {

::testing::AssertionResult OpenMenuAfterFirstRun(Engine& engine) {
  if (std::string fault = ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"); !fault.empty())
    return ::testing::AssertionFailure() << fault;
  // The first-run initialiser of the start-up scene.
  engine.CreateObject("Statistics").AddComponent<GameplayStatistic>();
  // Past the menu tutorial: these menus have their normal buttons.
  engine.prefs().SetInt("MMTutorial", 1);
  if (!engine.OpenScene("MM")) return ::testing::AssertionFailure() << "the menu does not open";
  engine.Step();
  return ::testing::AssertionSuccess();
}

}  // namespace kestrel::testing
