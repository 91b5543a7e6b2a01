/*
 * Checks three timed pieces of the match HUD against a TeamWorld: the match clock, the respawn
 * count-down and the points pop-up. Each test builds its component by hand, wires its labels, then
 * advances the engine or calls the component directly and reads back text, state and sounds. The
 * panels are created inactive and activated after wiring, since activation is what starts them.
 * The clock runs from the start, so its fields are filled before the next frame.
 */
#include <gtest/gtest.h>

#include "TeamWorld.h"
#include "platform/Text.h"
#include "teammatch/TDMKillCalcScipt.h"
#include "teammatch/TDMPlayerSpawnHandler.h"
#include "teammatch/TDMTimeHandlerScript.h"

namespace kestrel::testing {
namespace {

// Adds a running clock to the world, with the world's own result object as its completion screen.
// The pointers belong to the world's engine, so a Clock must not be used after its world is gone.
struct Clock {
  explicit Clock(TeamWorld& world, float seconds) {
    GameObject& object = world.engine.CreateObject("Clock");
    clock = object.AddComponent<TDMTimeHandlerScript>();
    label = world.engine.CreateObject("ClockText").AddComponent<Text>();
    clock->timerText = label;
    clock->time = seconds;
    clock->TDMCompletaionScreen = world.result;
  }
  TDMTimeHandlerScript* clock;
  Text* label;
};

TEST(MatchClock, ShowsMinutesAndSecondsOfTheTimeLeft) {
  // Part seconds are cut off, not rounded: 599.98 s is 9 minutes and 59 whole seconds.
  EXPECT_EQ(TDMTimeHandlerScript::ClockText(600 - 0.02f), "09:59");
  EXPECT_EQ(TDMTimeHandlerScript::ClockText(61.5f), "01:01");
  EXPECT_EQ(TDMTimeHandlerScript::ClockText(0.4f), "00:00");
  TeamWorld world;
  Clock c(world, 600);
  world.engine.Step();
  world.engine.Step();
  EXPECT_EQ(c.label->text(), "09:59");
  Clock silent(world, 600);
  silent.clock->timerText = nullptr;  // without its label the clock does not run
  world.engine.RunFor(1);
  EXPECT_EQ(silent.clock->time, 600);
}

TEST(MatchClock, TicksAtMostOncePerCallInTheLastFiveSeconds) {
  TeamWorld world;
  Clock c(world, 5.2f);
  world.engine.Step();
  // Counts every tick since the world began, so the checks compare with the count taken before.
  auto ticks = [&] {
    int n = 0;
    for (const std::string& clip : world.Heard()) n += clip == "tick";
    return n;
  };
  const int before = ticks();
  // UpdateTimer subtracts the frame time first, so adding it here makes the call see exactly the
  // intended value.
  c.clock->time = 5.2f + Time::deltaTime();  // this call takes it to 5.2 exactly
  c.clock->UpdateTimer();
  EXPECT_EQ(ticks(), before);
  // This jump passes both 5 and 4, yet a single call plays one tick and leaves the other to the
  // next call.
  c.clock->time = 3.5f + Time::deltaTime();  // 5.2 -> 3.5 in one frame: one tick (5)
  c.clock->UpdateTimer();
  EXPECT_EQ(ticks(), before + 1);
  c.clock->UpdateTimer();  // still above 3: the tick for 4
  EXPECT_EQ(ticks(), before + 2);
  EXPECT_TRUE(c.clock->isFour);
  c.clock->UpdateTimer();
  EXPECT_EQ(ticks(), before + 2) << "3 waits until the clock is below 3";
  c.clock->time = 2.9f + Time::deltaTime();
  c.clock->UpdateTimer();
  EXPECT_EQ(ticks(), before + 3);
}

TEST(MatchClock, AtZeroShowsTheResultOnceAndStops) {
  TeamWorld world;
  Clock c(world, 1);
  world.engine.RunFor(0.9);
  EXPECT_FALSE(world.result->activeSelf());
  const std::string shown = c.label->text();
  // 1.1 s in all on a clock of 1 s, so zero has been passed.
  world.engine.RunFor(0.2);
  EXPECT_TRUE(c.clock->timesUp);
  EXPECT_TRUE(world.result->activeSelf());
  EXPECT_EQ(c.label->text(), shown) << "the label is not updated at zero";
  const float left = c.clock->time;
  world.engine.RunFor(1);
  EXPECT_EQ(c.clock->time, left);
}

TEST(RespawnPanel, CountsInRealTimeWithTheLastFiveSecondsSlowed) {
  TeamWorld world;
  GameObject& panel = world.engine.CreateObject("RespawnPanel");
  panel.SetActive(false);
  auto* handler = panel.AddComponent<TDMPlayerSpawnHandler>();
  handler->timerText = world.engine.CreateObject("Count").AddComponent<Text>();
  handler->defaultCountDownAmount = 8;
  panel.SetActive(true);
  EXPECT_EQ(handler->timerText->text(), "8");
  // Steps fall at whole seconds: 8 becomes 7 at 1 s and 6 at 2 s, and reaches 5 at 3 s, where the
  // slow-down begins.
  world.engine.RunFor(2.95);
  EXPECT_EQ(handler->countDown, 6);
  EXPECT_EQ(Time::timeScale(), 1);
  world.engine.RunFor(0.1);
  EXPECT_EQ(handler->timerText->text(), "5");
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
  // 7.95 s since opening; zero comes at 8 s. On game time at a scale of 0.001 the last five
  // seconds would take 5000.
  world.engine.RunFor(4.9);
  EXPECT_TRUE(panel.activeSelf()) << "real time, unaffected by the slow game";
  world.engine.RunFor(0.2);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);

  handler->defaultCountDownAmount = 0;  // nothing to count: stays up, scale untouched
  // A scale that is neither the normal 1 nor the slowed 0.001, so a write of either would show.
  Time::setTimeScale(0.5f);
  panel.SetActive(true);
  world.engine.RunFor(3);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST(PointsPopUp, EveryKillWithinOneAndAHalfSecondsAddsFifty) {
  TeamWorld world;
  GameObject& popup = world.engine.CreateObject("Points");
  popup.SetActive(false);
  auto* points = popup.AddComponent<TDMKillCalcScipt>();
  points->damagePointTM = world.engine.CreateObject("PointsText").AddComponent<Text>();
  popup.SetActive(true);
  EXPECT_EQ(points->damagePointTM->text(), "50+");
  world.engine.RunFor(0.4);
  points->InCreaseDamagepoint();
  EXPECT_EQ(points->damagePointTM->text(), "100+");
  world.engine.RunFor(0.4);
  points->InCreaseDamagepoint();
  EXPECT_EQ(points->damagePointTM->text(), "150+");
  // Each kill restarts the wait. The last came at 0.8 s, so the pop-up is still up at 2.2 s and
  // gone at 2.4 s, past 1.5 s from that kill.
  world.engine.RunFor(1.4);
  EXPECT_TRUE(popup.activeSelf());
  world.engine.RunFor(0.2);
  EXPECT_FALSE(popup.activeSelf());
  popup.SetActive(true);
  EXPECT_EQ(points->damagePointTM->text(), "50+") << "starts again at 50";
}

}  // namespace
}  // namespace kestrel::testing
