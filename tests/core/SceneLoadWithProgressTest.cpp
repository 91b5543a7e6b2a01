/*
 * Runs the coroutine that loads a scene behind a loading screen, and checks that the screen shows
 * at once, that the bar follows the load and that a null bar is accepted. The object running the
 * coroutine and the loading screen with its bar are kept across scene loads, so both outlive the
 * Splash scene that the load replaces.
 */
#include "core/SceneLoadWithProgress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/Image.h"

namespace kestrel {
namespace {

// A screen that survives the load, so its bar can be read to the end.
struct SceneLoadTest : ::testing::Test {
  Engine engine;
  Behaviour* runner = nullptr;
  GameObject* loadingScreen = nullptr;
  Image* bar = nullptr;

  void SetUp() override {
    ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
    ASSERT_TRUE(engine.OpenScene("Splash"));
    GameObject& screen = engine.CreateObject("Screen");
    runner = screen.AddComponent<Behaviour>();
    loadingScreen = &engine.CreateObject("LoadingScreen");
    bar = loadingScreen->AddComponent<Image>();
    loadingScreen->SetActive(false);
    engine.DontDestroyOnLoad(screen);
    engine.DontDestroyOnLoad(*loadingScreen);
  }
};

TEST_F(SceneLoadTest, ShowsTheLoadingScreenAndFillsTheBarToOneAtProgressPointNine) {
  runner->StartCoroutine(SceneLoadWithProgress("WeaponSelection", loadingScreen, bar));
  EXPECT_TRUE(loadingScreen->activeSelf());
  EXPECT_EQ(bar->fillAmount(), 0.f);
  // The platform's progress climbs 0.3 a frame to 0.9, then the scene activates.
  std::vector<float> fills;
  // The limit of 10 frames ends the loop if the scene never activates.
  while (engine.activeScene().name() != "WeaponSelection" && fills.size() < 10) {
    engine.Step();
    fills.push_back(bar->fillAmount());
  }
  // Progress of 0, 0.3, 0.6 and 0.9, each divided by 0.9, gives 0, 1/3, 2/3 and 1 over four
  // frames; the tolerance absorbs float rounding.
  EXPECT_THAT(fills, ::testing::Pointwise(::testing::FloatNear(1e-6f), {0.f, 1.f / 3, 2.f / 3, 1.f}));
}

TEST_F(SceneLoadTest, LoadsWithoutABar) {
  runner->StartCoroutine(SceneLoadWithProgress("WeaponSelection", loadingScreen, nullptr));
  engine.StepFrames(5);
  EXPECT_EQ(engine.activeScene().name(), "WeaponSelection");
}

}  // namespace
}  // namespace kestrel
