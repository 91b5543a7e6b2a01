#include "core/StartNextScene.h"

#include <gtest/gtest.h>

#include "platform/Analytics.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"

namespace kestrel {
namespace {

// The main menu comes 6 seconds of game time after the splash starts, however early it is ready.
TEST(StartNextScene, LoadsTheMainMenuAfterSixSecondsOfGameTime) {
  Engine engine;
  const Analytics& analytics = engine.analytics();
  ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
  ASSERT_TRUE(engine.OpenScene("Splash"));
  engine.clock().timeScale = 0.5;
  engine.RunFor(11.9);
  EXPECT_EQ(engine.activeScene().name(), "Splash");
  engine.RunFor(0.2);
  EXPECT_EQ(engine.activeScene().name(), "MM");
  ASSERT_EQ(analytics.Events().size(), 1u);
  EXPECT_EQ(analytics.Events()[0].status, ProgressionStatus::Start);
  EXPECT_EQ(analytics.Events()[0].text, "Splash");
}

}  // namespace
}  // namespace kestrel
