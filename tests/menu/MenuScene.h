#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace kestrel {

class Button;
class MMHandler;
class MMStatsHolder;

namespace testing {

// The game's own main-menu scene, with the first-run values in the store as a new player has
// them. Tests change the store first if they need to, then open the menu and walk it by tapping
// its buttons by path ("Canvas/Home/PlayButton").
class MenuScene : public ::testing::Test {
 protected:
  void SetUp() override;

  void OpenMenu();
  // The object at `path`, active or not; a missing one fails the test.
  GameObject& Object(const std::string& path) const;
  template <class T>
  T& Get(const std::string& path) const {
    T* component = Object(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component on '" + path + "'");
    return *component;
  }
  bool Shown(const std::string& path) const;
  // A tap by the player; it fails the test when the button does not take it.
  void Tap(const std::string& path);
  // The Play and Back steps from the menu's buttons, to the given screen.
  void WalkToWeaponStore();
  void WalkToEnvironmentPicker();
  void WalkToLevelSelection(int environment);

  MMStatsHolder& holder() const;
  MMHandler& menu() const;
  bool Logged(const std::string& text);
  std::vector<std::string> AnalyticsTexts();
  // The interactable level buttons of the level selection, by index.
  std::vector<int> PlayableLevels() const;
  Button& LevelButton(int index) const;

  Engine engine;
};

}  // namespace testing
}  // namespace kestrel
