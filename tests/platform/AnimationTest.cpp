/*
 * Checks calls that start from an animator parameter, a playing clip or a component being enabled,
 * and that are made once a delay has passed. One engine object carries the receiver, the Animator
 * and the Animation, and the receiver's calls field is what the tests count. A test sets the
 * events first, then causes them, then moves time on with RunFor and reads the count, because the
 * delays pass only as the engine runs. Damped floats and the playing of named clips are checked on
 * the same object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "Probe.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"

namespace kestrel::testing {
namespace {

// Members are initialised in the order they are declared, so engine has to stay first: the object
// is made by it and the three components are added to that object. The pointers own nothing.
struct AnimationFixture : ::testing::Test {
  Engine engine;
  GameObject& object = engine.CreateObject("Enemy");
  Probe* probe = object.AddComponent<Probe>();
  Animator* animator = object.AddComponent<Animator>();
  Animation* animation = object.AddComponent<Animation>();

  Binding Ping() {
    Binding b;
    b.target = &object;
    b.component = "Probe";
    b.method = "Ping";
    return b;
  }
  AnimationEvent When(const char* parameter, float delay) {
    AnimationEvent e;
    e.when = parameter;
    e.delay = delay;
    e.call = Ping();
    return e;
  }
};

TEST_F(AnimationFixture, DampedFloatMovesTowardTheValueWithoutOvershoot) {
  float last = 0;
  for (int i = 0; i < 100; ++i) {
    animator->SetFloat("speed", 1, 2, 0.1f);
    const float now = animator->GetFloat("speed");
    // Strictly greater, so a step that leaves the value where it was fails; the upper bound allows
    // equality, since rounding may bring the float to exactly 1.
    EXPECT_GT(now, last);
    EXPECT_LE(now, 1.f);
    if (i == 0) {
      // One step is 0.1 s of a damping time of 2 s, a twentieth of it, so a first value of 0.1 or
      // more means the damping was not applied as asked.
      EXPECT_LT(now, 0.1f);
    }
    last = now;
  }
  EXPECT_GT(last, 0.95f);  // five damping times
  animator->SetFloat("speed", 0.25f, 0, 0.1f);
  EXPECT_EQ(animator->GetFloat("speed"), 0.25f);
  animator->SetFloat("speed", 3, 2, 0);  // no time passed: no move
  EXPECT_EQ(animator->GetFloat("speed"), 0.25f);
}

TEST_F(AnimationFixture, ATimedEventCallsOnceAfterItsDelay) {
  animator->events = {When("isDie", 1.2f)};
  animator->SetTrigger("isDie");
  // The two reads fall at 1.15 s and 1.25 s, on either side of the 1.2 s delay, with a margin so
  // that the exact frame of the call does not matter.
  engine.RunFor(1.15);
  EXPECT_EQ(probe->calls, 0);
  engine.RunFor(0.1);
  EXPECT_EQ(probe->calls, 1);
  engine.RunFor(3);
  EXPECT_EQ(probe->calls, 1);
  // The trigger is still set after its call, so a cause that goes on holding does not by itself
  // bring a second call.
  EXPECT_TRUE(animator->GetBool("isDie"));
}

TEST_F(AnimationFixture, DeactivatingTheObjectFirstDropsTheCall) {
  animator->events = {When("isDie", 1.2f)};
  animator->SetTrigger("isDie");
  engine.RunFor(0.5);
  object.SetActive(false);
  engine.RunFor(2);
  // Two more seconds exceed both the 0.7 s that were left and a whole new delay of 1.2 s, so
  // neither a resumed nor a restarted wait goes unnoticed.
  object.SetActive(true);
  engine.RunFor(2);
  EXPECT_EQ(probe->calls, 0);
}

using Act = void (*)(Animator&);
struct CauseCase {
  const char* name;
  const char* when;
  // Tells an event that waits for the value 0 from one that takes no value; value alone could not
  // show the difference.
  bool hasValue;
  int value;
  Act atStart;
  Act halfwayThrough;
  int calls;
  friend void PrintTo(const CauseCase& c, std::ostream* os) { *os << c.name; }
};

class EventCause : public AnimationFixture, public ::testing::WithParamInterface<CauseCase> {};

// Which parameter changes start an event, and which ones take it back before its delay is up.
TEST_P(EventCause, StartsOnTheParameterAndHoldsWhileItHolds) {
  const CauseCase& c = GetParam();
  AnimationEvent e = When(c.when, 1);
  e.hasValue = c.hasValue;
  e.value = c.value;
  animator->events = {e};
  c.atStart(*animator);
  engine.RunFor(0.5);
  c.halfwayThrough(*animator);
  engine.RunFor(3);
  EXPECT_EQ(probe->calls, c.calls);
}

// Fills the second step of cases that have none, because the test calls halfwayThrough without
// testing it for null.
void Nothing(Animator&) {}
INSTANTIATE_TEST_SUITE_P(
    Causes, EventCause,
    ::testing::Values(
        CauseCase{"Trigger", "isDie", false, 0, [](Animator& a) { a.SetTrigger("isDie"); }, Nothing, 1},
        CauseCase{"TriggerAgainRestarts", "isDie", false, 0, [](Animator& a) { a.SetTrigger("isDie"); },
                  [](Animator& a) { a.SetTrigger("isDie"); }, 1},
        CauseCase{"TriggerReset", "isDie", false, 0, [](Animator& a) { a.SetTrigger("isDie"); },
                  [](Animator& a) { a.ResetTrigger("isDie"); }, 0},
        CauseCase{"BoolRises", "isFire", false, 0, [](Animator& a) { a.SetBool("isFire", true); }, Nothing, 1},
        CauseCase{"BoolStaysTrue", "isFire", false, 0, [](Animator& a) { a.SetBool("isFire", true); },
                  [](Animator& a) { a.SetBool("isFire", true); }, 1},
        CauseCase{"BoolFalls", "isFire", false, 0, [](Animator& a) { a.SetBool("isFire", true); },
                  [](Animator& a) { a.SetBool("isFire", false); }, 0},
        CauseCase{"BoolSetFalse", "isFire", false, 0, [](Animator& a) { a.SetBool("isFire", false); }, Nothing, 0},
        CauseCase{"BoolFallsToTheValue", "isOn", true, 0,
                  [](Animator& a) {
                    // The rise has to come first: an event on the value 0 needs a change from true
                    // to false, and setting false alone starts nothing.
                    a.SetBool("isOn", true);
                    a.SetBool("isOn", false);
                  },
                  Nothing, 1},
        CauseCase{"BoolRisesAgainBeforeTheFallsCall", "isOn", true, 0,
                  [](Animator& a) {
                    // The fall starts a call due at 1 s; the bool is true again at 0.5 s, which
                    // takes the call back.
                    a.SetBool("isOn", true);
                    a.SetBool("isOn", false);
                  },
                  [](Animator& a) { a.SetBool("isOn", true); }, 0},
        CauseCase{"BoolThatWasNeverTrueDoesNotFall", "isOn", true, 0, [](Animator& a) { a.SetBool("isOn", false); },
                  Nothing, 0},
        CauseCase{"IntToTheValue", "weapon", true, 2, [](Animator& a) { a.SetInteger("weapon", 2); }, Nothing, 1},
        CauseCase{"IntToAnother", "weapon", true, 2, [](Animator& a) { a.SetInteger("weapon", 3); }, Nothing, 0},
        CauseCase{"IntLeavesTheValue", "weapon", true, 2, [](Animator& a) { a.SetInteger("weapon", 2); },
                  [](Animator& a) { a.SetInteger("weapon", 1); }, 0},
        CauseCase{"IntAnyChange", "weapon", false, 0, [](Animator& a) { a.SetInteger("weapon", 3); }, Nothing, 1},
        CauseCase{"OtherParameter", "isDie", false, 0, [](Animator& a) { a.SetTrigger("isHit"); }, Nothing, 0},
        CauseCase{"AnimatorDisabled", "isDie", false, 0,
                  [](Animator& a) {
                    a.SetEnabled(false);
                    a.SetTrigger("isDie");
                  },
                  Nothing, 0},
        CauseCase{"DisabledWhilePending", "isDie", false, 0, [](Animator& a) { a.SetTrigger("isDie"); },
                  [](Animator& a) { a.SetEnabled(false); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationFixture, RepeatingEventsCallWhileTheCauseHolds) {
  AnimationEvent e = When("isFire", 0.1f);
  e.repeat = 0.5f;
  animator->events = {e};
  animator->SetBool("isFire", true);
  engine.RunFor(1.05);
  EXPECT_EQ(probe->calls, 2);  // at 0.1 and 0.6
  animator->SetBool("isFire", false);
  engine.RunFor(2);
  EXPECT_EQ(probe->calls, 2);

  // A looping clip calls its events each time round.
  animation->clips = {{"fire", 0.5f}};
  animation->wrapMode = WrapMode::Loop;
  AnimationEvent shot;
  shot.clip = "fire";
  shot.delay = 0.1f;
  shot.call = Ping();
  animation->events = {shot};
  ASSERT_TRUE(animation->Play("fire"));
  // The 0.5 s clip starts at 0, 0.5 and 1 s, and each round makes its call 0.1 s in; the
  // animator's own event adds nothing, since isFire is false.
  engine.RunFor(1.2);
  EXPECT_EQ(probe->calls, 5);  // three more, at 0.1, 0.6 and 1.1 into the clip
  animation->Stop();
  engine.RunFor(2);
  EXPECT_EQ(probe->calls, 5);
}

TEST_F(AnimationFixture, AnimationPlaysNamedClipsOnceOrLooped) {
  animation->clips = {{"reload", 1.f}, {"fire", 0.5f}};
  EXPECT_FALSE(animation->Play("jump"));
  EXPECT_TRUE(engine.log().Contains("jump"));
  ASSERT_TRUE(animation->Play("reload"));
  EXPECT_TRUE(animation->IsPlaying("reload"));
  EXPECT_FALSE(animation->IsPlaying("fire"));
  engine.RunFor(0.9);
  EXPECT_TRUE(animation->isPlaying());
  engine.RunFor(0.2);
  EXPECT_FALSE(animation->isPlaying());

  animation->wrapMode = WrapMode::Loop;
  animation->Play("fire");
  engine.RunFor(5);
  EXPECT_TRUE(animation->IsPlaying("fire"));
  animation->SetEnabled(false);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_FALSE(animation->Play("fire"));
}

// The documented scene-data form, loaded and cloned: every call lands on the clone's own
// receiver, and an int event keeps knowing that it was given a value of 0.
TEST_F(AnimationFixture, EventsFromSceneDataRunOnTheClone) {
  const Json document = Json::parse(R"({"object": {"id": "enemy", "name": "Enemy", "components": [
      {"type": "Probe"},
      {"type": "Animator", "events": [
        {"when": "isDie", "delay": 1.2, "call": {"target": "enemy", "component": "Probe", "method": "Ping"}},
        {"when": "weapon", "value": 0, "call": {"target": "enemy", "component": "Probe", "method": "Add", "arg": 1000}},
        {"onEnable": true, "delay": 0.5, "call": {"target": "enemy", "component": "Probe", "method": "Add", "arg": 10}}]},
      {"type": "Animation", "clip": "die", "clips": [{"name": "die", "length": 2}],
       "events": [{"clip": "die", "delay": 0.2, "call": {"target": "enemy", "component": "Probe", "method": "Add", "arg": 100}}]}]}})");
  SceneLoader loader("enemy.json", engine.assets(), [](const std::string&) { return TemplateResult{}; });
  std::unique_ptr<GameObject> prototype = loader.LoadTemplate(document);
  ASSERT_TRUE(prototype) << (loader.errors().empty() ? "" : loader.errors()[0].Line());
  GameObject* clone = engine.Instantiate(*prototype);
  Animator* cloneAnimator = clone->GetComponent<Animator>();
  cloneAnimator->SetTrigger("isDie");
  // Moved away from 0 first, so that setting 0 later is a change to the event's value.
  cloneAnimator->SetInteger("weapon", 3);
  engine.RunFor(1);
  cloneAnimator->SetInteger("weapon", 0);
  engine.RunFor(1);
  // Each call adds a different power of ten: 1 at 1.2 s after the trigger, 1000 when weapon
  // returns to 0, 10 half a second after enabling and 100 from the clip 0.2 s in. The sum 1111
  // shows which call is lacking or doubled.
  EXPECT_EQ(clone->GetComponent<Probe>()->calls, 1 + 1000 + 10 + 100);
  EXPECT_EQ(prototype->GetComponent<Probe>()->calls, 0);
}

TEST_F(AnimationFixture, OnEnableEventsRunAfterEachEnabling) {
  AnimationEvent e;
  e.onEnable = true;
  e.delay = 0.5f;
  e.call = Ping();
  animation->events = {e};
  // The components were enabled before the event was set, so the object is switched off and on to
  // give the event an enabling to follow.
  object.SetActive(false);
  object.SetActive(true);
  engine.RunFor(1);
  object.SetActive(false);
  object.SetActive(true);
  engine.RunFor(0.3);
  object.SetActive(false);  // before the delay: dropped
  engine.RunFor(1);
  EXPECT_EQ(probe->calls, 1);
}

}  // namespace
}  // namespace kestrel::testing
