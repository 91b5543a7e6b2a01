#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Button.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "window/InputMap.h"

namespace kestrel {
namespace {

// The names of the buttons a key taps, as the HUD has them.
std::set<std::string> HudButtons() {
  Engine engine;
  ContentLibrary library(ContentLibrary::DefaultContentDir(), engine.assets());
  library.Open();
  std::set<std::string> names;
  const GameObject* ui = library.Template("GameplayUI");
  EXPECT_NE(ui, nullptr);
  if (ui)
    for (const Button* button : ui->GetComponentsInChildren<Button>(true)) names.insert(button->gameObject().name);
  return names;
}

TEST(InputMapTest, EveryKeyForAnOnScreenButtonNamesAButtonOfTheHud) {
  const std::set<std::string> hud = HudButtons();
  // The grenade and health-kit buttons come with the consumables; until the HUD has them, their
  // keys find nothing to tap.
  const std::set<std::string> notYetInTheHud = {"BtnGrenade", "BtnHealthKit"};
  std::set<int> keys;
  for (const KeyBinding& binding : InputMap::Keys()) {
    EXPECT_TRUE(keys.insert(binding.key).second) << binding.keyName << " is bound twice";
    if (binding.kind != KeyBinding::Kind::UiButton) continue;
    EXPECT_TRUE(hud.count(binding.target) || notYetInTheHud.count(binding.target)) << binding.target;
  }
}

TEST(InputMapTest, TheHelpListsEveryKey) {
  const auto lines = InputMap::HelpLines();
  EXPECT_EQ(lines.size(), InputMap::Keys().size() + 3);
  EXPECT_EQ(lines.back(), "F12: screenshot (with --screenshot-dir)");
}

}  // namespace
}  // namespace kestrel
