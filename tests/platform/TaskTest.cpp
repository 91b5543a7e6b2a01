/*
 * Checks how coroutine tasks and calls by name run on a behaviour in an engine that the tests
 * advance by hand. The fixture builds one engine, one object and one Probe; a test starts tasks
 * with StartCoroutine, moves time on with Step, StepFrames or RunFor, and compares the shared
 * steps list or a counter with the expected outcome. A task runs inside StartCoroutine up to its
 * first wait, so entries can appear before a frame has run. Between them the tests pin down when a
 * wait wakes, what ends a task, where its failure goes and in what order waits are asked.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"
#include "platform/Engine.h"

namespace kestrel::testing {
namespace {

// The engine must stay the first member: members are built in declaration order, and the object
// and its Probe are made from it.
struct TaskFixture : ::testing::Test {
  Engine engine;
  GameObject& object = engine.CreateObject("runner");
  Probe* runner = object.AddComponent<Probe>();
  std::vector<std::string> steps;

  // A negative argument leaves that wait and its entry out, so Sequence(1, -1) records "begin",
  // then "scaled" after one scaled second.
  Task Sequence(double scaled, double real) {
    steps.push_back("begin");
    if (scaled >= 0) {
      co_await WaitForSeconds{scaled};
      steps.push_back("scaled");
    }
    if (real >= 0) {
      co_await WaitForSecondsRealtime{real};
      steps.push_back("real");
    }
  }
};

TEST_F(TaskFixture, StartRunsToTheFirstWaitAtOnce) {
  runner->StartCoroutine(Sequence(1, -1));
  EXPECT_EQ(steps, std::vector<std::string>{"begin"});
  // The extra tenth of a second keeps the result from hanging on how the frames add up to exactly
  // one second.
  engine.RunFor(1.1);
  EXPECT_EQ(steps.back(), "scaled");
}

struct ScaleCase {
  double timeScale;
  bool scaledFires;
};

class TimeScaleTable : public TaskFixture, public ::testing::WithParamInterface<ScaleCase> {};

// Pausing by time scale must hold scaled waits and delayed calls while real-time waits go on.
TEST_P(TimeScaleTable, ScaledWaitsFollowTheScaleRealtimeWaitsDoNot) {
  engine.clock().timeScale = GetParam().timeScale;
  runner->StartCoroutine(Sequence(1, -1));
  std::vector<std::string> realSteps;
  // The lambda is kept in a variable because a coroutine lambda reaches its captures through the
  // closure object, which must still exist when the task resumes.
  auto realOnly = [&]() -> Task {
    co_await WaitForSecondsRealtime{1};
    realSteps.push_back("real");
  };
  runner->StartCoroutine(realOnly());
  runner->Invoke("Ping", 1);
  // Two real seconds at scale 0.00001 are only 0.00002 scaled seconds, far short of the one second
  // that the scaled wait and the call need.
  engine.RunFor(2);
  EXPECT_EQ(realSteps.size(), 1u);
  EXPECT_EQ(steps.back() == "scaled", GetParam().scaledFires);
  EXPECT_EQ(runner->calls == 1, GetParam().scaledFires);
  // A call that has not fired is still pending, so IsInvoking is the opposite of having fired.
  EXPECT_EQ(runner->IsInvoking("Ping"), !GetParam().scaledFires);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTable,
                         ::testing::Values(ScaleCase{1, true}, ScaleCase{0.00001, false}, ScaleCase{0, false}));

TEST_F(TaskFixture, AWaitOfZeroLastsUntilTheNextFrame) {
  int resumed = 0;
  auto zero = [&]() -> Task {
    co_await WaitForSeconds{0};
    ++resumed;
    co_await NextFrame{};
    ++resumed;
  };
  // With the scale at zero no scaled time passes, so waking on the first Step shows that a zero
  // wait needs a new frame and not an advancing clock.
  engine.clock().timeScale = 0;
  runner->StartCoroutine(zero());
  EXPECT_EQ(resumed, 0);
  engine.Step();
  EXPECT_EQ(resumed, 1);
  engine.Step();
  EXPECT_EQ(resumed, 2);
}

TEST_F(TaskFixture, DeactivationEndsTheTaskForGood) {
  runner->StartCoroutine(Sequence(0.5, -1));
  runner->InvokeRepeating("Ping", 0.1f, 0.1f);
  object.SetActive(false);
  // Reactivating must not revive anything: in the two seconds that follow, both the half-second
  // wait and the repeating call would have come due.
  object.SetActive(true);
  engine.RunFor(2);
  EXPECT_EQ(steps, std::vector<std::string>{"begin"});
  EXPECT_EQ(runner->calls, 0);
  EXPECT_EQ(engine.scheduler().RunningTaskCount(), 0u);
}

TEST_F(TaskFixture, DestructionEndsTheTask) {
  runner->StartCoroutine(Sequence(0.5, -1));
  // From here on only the fixture's own list and the scheduler are read, not the destroyed object
  // or its Probe.
  engine.Destroy(&object);
  engine.RunFor(1);
  EXPECT_EQ(steps, std::vector<std::string>{"begin"});
  EXPECT_EQ(engine.scheduler().RunningTaskCount(), 0u);
}

// A count-up made by one object and run on another lives with the one it runs on.
TEST_F(TaskFixture, TaskStartedOnAnotherBehaviourOutlivesItsMaker) {
  GameObject& maker = engine.CreateObject("maker");
  maker.AddComponent<Probe>();
  runner->StartCoroutine(Sequence(0.5, -1));
  engine.Destroy(&maker);
  engine.RunFor(1);
  EXPECT_EQ(steps.back(), "scaled");
}

TEST_F(TaskFixture, AFailingTaskIsLoggedAndEndsAlone) {
  auto failing = [&]() -> Task {
    // The wait moves the throw out of StartCoroutine and into a frame, while the second task is
    // still waiting; that task reaching "scaled" shows the frames carry on after the failure.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  runner->StartCoroutine(failing());
  runner->StartCoroutine(Sequence(0.5, -1));
  engine.RunFor(1);
  EXPECT_TRUE(engine.log().Contains("boom"));
  EXPECT_EQ(steps.back(), "scaled");
}

TEST_F(TaskFixture, AwaitedTaskRunsInsideItsCallerAndPassesItsFailureOn) {
  auto inner = [&]() -> Task {
    co_await WaitForSeconds{0.2};
    steps.push_back("inner");
    throw std::runtime_error("inner failed");
  };
  auto outer = [&]() -> Task {
    try {
      // The outer task stays suspended here until inner ends, and inner's exception is rethrown at
      // this point, so an ordinary catch receives it.
      co_await inner();
    } catch (const std::exception& e) {
      steps.push_back(e.what());
    }
  };
  runner->StartCoroutine(outer());
  engine.RunFor(0.5);
  // The parentheses round the expected vector keep the macro from splitting its arguments at the
  // comma inside the braces.
  EXPECT_EQ(steps, (std::vector<std::string>{"inner", "inner failed"}));
}

TEST_F(TaskFixture, StopCoroutineAndStopAll) {
  CoroutineHandle first = runner->StartCoroutine(Sequence(0.5, -1));
  runner->StopCoroutine(first);
  engine.RunFor(1);
  EXPECT_EQ(steps, std::vector<std::string>{"begin"});
  runner->StartCoroutine(Sequence(0.5, -1));
  runner->StartCoroutine(Sequence(0.5, -1));
  runner->StopAllCoroutines();
  engine.RunFor(1);
  // One "begin" from the first task and two from the later pair make three; a stopped task that
  // still woke would add a "scaled".
  EXPECT_EQ(steps.size(), 3u);
}

TEST_F(TaskFixture, ATaskThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  auto selfStopping = [&]() -> Task {
    // This runs while StartCoroutine is still on the stack. The task is not cut off in
    // mid-stretch, so "after" is still recorded, but it does not come back from the wait below.
    object.SetActive(false);
    steps.push_back("after");
    co_await NextFrame{};
    steps.push_back("never");
  };
  runner->StartCoroutine(selfStopping());
  engine.StepFrames(3);
  EXPECT_EQ(steps, std::vector<std::string>{"after"});
}

TEST_F(TaskFixture, WaitUntilChecksEachFrame) {
  bool ready = false;
  auto waiting = [&]() -> Task {
    co_await WaitUntil{[&] { return ready; }};
    steps.push_back("ready");
  };
  runner->StartCoroutine(waiting());
  engine.StepFrames(5);
  EXPECT_TRUE(steps.empty());
  ready = true;
  engine.Step();
  EXPECT_EQ(steps, std::vector<std::string>{"ready"});
}

// A wait begun in a frame is first asked in the next one, also when it began in this frame's
// own pass over the timers, after waits that are asked at once.
TEST_F(TaskFixture, AWaitIsFirstAskedTheFrameAfterItBegan) {
  int asked[2] = {0, 0};
  auto counting = [&](int which, bool afterAFrame) -> Task {
    if (afterAFrame) co_await NextFrame{};
    // The predicate counts its own calls and answers true on the third, so asked shows exactly in
    // which frames each wait was asked.
    const WaitUntil wait{[&asked, which] { return ++asked[which] == 3; }};
    co_await wait;
    steps.push_back("woke " + std::to_string(which));
  };
  runner->StartCoroutine(counting(0, false));
  runner->StartCoroutine(counting(1, true));
  using Asked = std::vector<int>;
  std::vector<Asked> perFrame;
  for (int frame = 0; frame < 4; ++frame) {
    engine.Step();
    perFrame.push_back(Asked{asked[0], asked[1]});
  }
  // Task 0 waits before the first Step and is asked in frames 1, 2 and 3. Task 1 begins its wait
  // during frame 1 and is asked in frames 2, 3 and 4. Task 0's count stays at 3 in the last frame
  // because a wait that was answered true is not asked again.
  EXPECT_EQ(perFrame, (std::vector<Asked>{{1, 0}, {2, 1}, {3, 2}, {3, 3}}));
  EXPECT_EQ(steps, (std::vector<std::string>{"woke 0", "woke 1"}));
}

// Predicates run game code: they may stop waiting tasks (their own included) or start new
// waits while the waits are being asked. Each task still wakes once, in the order the waits
// began, a stopped one never, and a wait begun during the pass is first asked the next frame.
TEST_F(TaskFixture, PredicatesThatStopAndStartTasksLeaveEveryOtherWaitAsItWas) {
  int frame = 0;
  // The predicates capture these handles by reference, because they are assigned only after the
  // first task has started. That is early enough, since no predicate runs before the first Step.
  CoroutineHandle second, third;
  auto waitFor = [&](std::string name, std::function<bool()> predicate) -> Task {
    const WaitUntil wait{std::move(predicate)};  // named: GCC 12 destroys such a temporary twice
    co_await wait;
    steps.push_back(name + "@" + std::to_string(frame));
  };
  runner->StartCoroutine(waitFor("first", [&] {
    runner->StopCoroutine(second);
    runner->StartCoroutine(waitFor("late", [] { return true; }));
    return true;
  }));
  second = runner->StartCoroutine(waitFor("second", [] { return true; }));
  third = runner->StartCoroutine(waitFor("third", [&] {
    runner->StopCoroutine(third);
    return true;
  }));
  runner->StartCoroutine(waitFor("fourth", [&] { return frame == 2; }));
  for (frame = 1; frame <= 3; ++frame) engine.Step();
  // In frame 1 the first task stops the second, starts "late" and wakes; the third stops itself,
  // so its true answer wakes nothing. In frame 2 the fourth wakes before "late" because its wait
  // began earlier. Frame 3 adds nothing, so no task wakes twice.
  EXPECT_EQ(steps, (std::vector<std::string>{"first@1", "fourth@2", "late@2"}));
  EXPECT_EQ(engine.scheduler().RunningTaskCount(), 0u);
}

TEST_F(TaskFixture, InvokeRepeatingAndCancelByName) {
  runner->InvokeRepeating("Ping", 0.5f, 0.5f);
  engine.RunFor(2.1);
  // The calls fall at 0.5, 1.0, 1.5 and 2.0 seconds; the run of 2.1 leaves room for the last one.
  EXPECT_EQ(runner->calls, 4);
  runner->CancelInvoke("Ping");
  EXPECT_FALSE(runner->IsInvoking("Ping"));
  engine.RunFor(1);
  EXPECT_EQ(runner->calls, 4);
}

TEST_F(TaskFixture, CallsByNameLogUnknownNamesAndSkipMissingReceivers) {
  runner->Invoke("NoSuchMethod", 0.1f);
  // The unknown name is logged by Invoke itself, before the delay has passed or a frame has run.
  EXPECT_TRUE(engine.log().Contains("NoSuchMethod"));
  GameObject& bare = engine.CreateObject("bare");
  engine.log().ClearLines();
  // Probe answers to "Ping" but this object has no Probe, which is passed over silently. The log
  // was cleared first so that an empty one proves it.
  bare.SendMessage("Ping");
  EXPECT_TRUE(engine.log().Lines().empty());
  bare.SendMessage("NoSuchMethodAnywhere");
  EXPECT_TRUE(engine.log().Contains("NoSuchMethodAnywhere"));
  object.SendMessage("Add", 3);
  EXPECT_EQ(runner->calls, 3);
  GameObject& child = engine.CreateObject("child");
  child.SetParent(&object);
  // The child has no Probe of its own, so the call climbs to the parent's and raises its count
  // from 3 to 5.
  child.SendMessageUpwards("Add", 2);
  EXPECT_EQ(runner->calls, 5);
}

TEST_F(TaskFixture, FixedStepsFollowFixedDeltaTime) {
  int fixedWakes = 0;
  auto fixed = [&]() -> Task {
    for (;;) {
      co_await WaitForFixedUpdate{};
      ++fixedWakes;
    }
  };
  runner->StartCoroutine(fixed());
  // The step is changed after the task has begun waiting, so the new length has to apply to a wait
  // already under way. One second in steps of 0.01 gives about 100 wakes, with 2 allowed for
  // rounding at the ends.
  Time::setFixedDeltaTime(0.01f);
  engine.RunFor(1);
  EXPECT_NEAR(fixedWakes, 100, 2);
}

}  // namespace
}  // namespace kestrel::testing
