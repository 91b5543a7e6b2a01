/*
 * Puts the game's content and a few stored values into each test's engine, then drives the main
 * menu through object paths. SetUp must run before OpenMenu, which loads the scene that the other
 * helpers search. Taps, component lookups and visibility checks resolve their paths through
 * Object, so a wrong path throws there with its name. The walks build on one another and begin
 * with the Play button, so they need the home screen.
 */
#include "menu/MenuScene.h"

#include <stdexcept>

#include "core/GameplayStatistic.h"
#include "core/MMStatsHolder.h"
#include "menu/MMHandler.h"
#include "platform/Button.h"
#include "platform/ContentLibrary.h"

namespace kestrel::testing {

namespace {

// PlayableLevels looks up Level_1 to Level_48 and throws if the scene holds fewer.
constexpr int kLevels = 48;

}  // namespace

void MenuScene::SetUp() {
  ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
  // The first-run initialiser of the start-up scene.
  engine.CreateObject("Statistics").AddComponent<GameplayStatistic>();
  // Past the menu tutorial, which its own tests start again.
  engine.prefs().SetInt("MMTutorial", 1);
}

void MenuScene::OpenMenu() {
  ASSERT_TRUE(engine.OpenScene("MM"));
  engine.Step();
}

GameObject& MenuScene::Object(const std::string& path) const {
  // "Canvas/Home/PlayButton" splits into the root "Canvas" and the rest "Home/PlayButton"; without
  // a slash the whole path is the root's name.
  const std::size_t slash = path.find('/');
  const std::string root = path.substr(0, slash);
  for (Scene* scene : engine.loadedScenes())
    for (const auto& object : scene->roots()) {
      if (object->destroyed() || object->name != root) continue;
      // A root of the right name without the child does not end the search, as another root or
      // loaded scene may hold it.
      GameObject* found = slash == std::string::npos ? object.get() : object->FindChild(path.substr(slash + 1));
      if (found) return *found;
    }
  throw std::runtime_error("no object at '" + path + "'");
}

bool MenuScene::Shown(const std::string& path) const { return Object(path).activeInHierarchy(); }

void MenuScene::Tap(const std::string& path) { EXPECT_TRUE(Get<Button>(path).Press()) << path; }

void MenuScene::WalkToWeaponStore() { Tap("Canvas/Home/PlayButton"); }

void MenuScene::WalkToEnvironmentPicker() {
  WalkToWeaponStore();
  Tap("Canvas/StoreBar/NextButton");
}

void MenuScene::WalkToLevelSelection(int environment) {
  WalkToEnvironmentPicker();
  // Indexes start at 0 and button names at 1, so environment 0 taps Environment_1. The pick comes
  // first because the Next button is hidden until then.
  Tap("Canvas/EnvironmentPicker/Environment_" + std::to_string(environment + 1));
  Tap("Canvas/EnvironmentPicker/NextButton");
}

MMStatsHolder& MenuScene::holder() const {
  if (!MMStatsHolder::Instance) throw std::runtime_error("no selection holder");
  return *MMStatsHolder::Instance;
}

MMHandler& MenuScene::menu() const {
  if (!MMHandler::instance) throw std::runtime_error("no menu controller");
  return *MMHandler::instance;
}

bool MenuScene::Logged(const std::string& text) { return engine.log().Contains(text); }

std::vector<std::string> MenuScene::AnalyticsTexts() {
  std::vector<std::string> texts;
  for (const AnalyticsEvent& e : engine.analytics().Events()) texts.push_back(e.text);
  return texts;
}

Button& MenuScene::LevelButton(int index) const {
  return Get<Button>("Canvas/LevelSelection/LevelScroll/LevelHolder/Level_" + std::to_string(index + 1));
}

std::vector<int> MenuScene::PlayableLevels() const {
  std::vector<int> playable;
  for (int i = 0; i < kLevels; ++i)
    if (LevelButton(i).interactable) playable.push_back(i);
  return playable;
}

}  // namespace kestrel::testing
