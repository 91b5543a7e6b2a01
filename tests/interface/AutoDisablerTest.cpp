/*
 * Checks when a shown icon hides itself: after two seconds of scaled time, or, for a headshot
 * icon, by shrinking at two and going at four. Show() arms the component, then each test runs the
 * clock to just before and just after a deadline.
 */
#include "interface/AutoDisabler.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace kestrel {
namespace {

// A headshot icon that is shown at the start of each test.
struct AutoDisablerTest : ::testing::Test {
  Engine engine;
  GameObject& icon = engine.CreateObject("HeadshotIcon");
  AutoDisabler* disabler = nullptr;

  // The flag is set while the icon is hidden, so the wait starts with it in place.
  void Show(bool headshotAnim) {
    icon.SetActive(false);
    disabler = icon.AddComponent<AutoDisabler>();
    disabler->isHeadshotAnim = headshotAnim;
    icon.SetActive(true);
  }
  // A shrunken icon is still active, so the scale counts too.
  bool Visible() const { return icon.activeSelf() && icon.transform().localScale != glm::vec3(0.f); }
};

TEST_F(AutoDisablerTest, HidesItsObjectAfterItsTime) {
  Show(false);
  engine.RunFor(1.9);
  EXPECT_TRUE(Visible());
  engine.RunFor(0.2);
  EXPECT_FALSE(icon.activeSelf());
}

TEST_F(AutoDisablerTest, TheHeadshotIconShrinksAtTwoSecondsAndGoesAtFour) {
  Show(true);
  engine.RunFor(2.1);
  EXPECT_TRUE(icon.activeSelf());
  EXPECT_FALSE(Visible());
  engine.RunFor(1.8);
  EXPECT_TRUE(icon.activeSelf());
  engine.RunFor(0.2);
  EXPECT_FALSE(icon.activeSelf());
}

TEST_F(AutoDisablerTest, StaysWhileTheGameIsPaused) {
  Show(false);
  Time::setTimeScale(0.00001f);
  // Ten real seconds add only 0.0001 scaled seconds.
  engine.RunFor(10);
  EXPECT_TRUE(icon.activeSelf());
  Time::setTimeScale(1);
  engine.RunFor(2.1);
  EXPECT_FALSE(icon.activeSelf());
}

// Hidden early and shown again, the object waits a whole fresh time.
TEST_F(AutoDisablerTest, ShowingItAgainStartsAFreshWait) {
  Show(false);
  engine.RunFor(1.5);
  icon.SetActive(false);
  icon.SetActive(true);
  engine.RunFor(1.5);
  EXPECT_TRUE(icon.activeSelf());
  // 2.1 s since the second showing.
  engine.RunFor(0.6);
  EXPECT_FALSE(icon.activeSelf());
}

}  // namespace
}  // namespace kestrel
