/*
 * Builds small objects on a fixture's own engine, attaches one small behaviour to each, advances
 * the frames by hand and checks what the behaviour did to its light, transform or object. Steps
 * are frames of real time, and the time scale decides how much scaled time each one adds, so the
 * pause tests can tell a wait on scaled time from work done per frame. Where a script's fields
 * must be ready when it wakes, its object is made inactive first and activated once they are
 * filled in. The last test swaps in its own scene provider to load scenes back and forth.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "extras/DisableObjOnDisableScript.h"
#include "extras/DogDestroytime.h"
#include "extras/DontDestroyObjectScript.h"
#include "extras/LightBehaviorAuto.h"
#include "extras/Lightflicker.h"
#include "extras/LookAtPlayer.h"
#include "extras/RotateCamera.h"
#include "extras/Rotation.h"
#include "extras/RotationZ.h"
#include "extras/SkyboxMoving.h"
#include "extras/TrafficVehicleRotatorScript.h"
#include "extras/bloodhide.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Ref.h"
#include "platform/RenderSettings.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TouchInput.h"
#include "platform/Transform.h"

namespace kestrel {
namespace {

constexpr float kPauseScale = 0.00001f;

// glm::yaw comes from an arcsine, so this reads back only -90 to 90 degrees. The angles checked
// with it have to stay inside that range: a turn of 100 degrees would read as 80.
float Yaw(const Transform& t) { return glm::degrees(glm::yaw(t.rotation())); }
float Roll(const Transform& t) { return glm::degrees(glm::roll(t.rotation())); }

class AmbientTest : public ::testing::Test {
 protected:
  // The object is active when the component is added, so fields set on the returned reference
  // arrive after that but before the first step. Behaviours that need their fields on waking are
  // set up by hand instead.
  template <class T>
  T& Add(const char* name) {
    return *engine.CreateObject(name).AddComponent<T>();
  }
  Engine engine;
};

// A curve from 0 at 0 to 1 at 1 and 2 at 2 (clamped past its ends), over cycles of 2 seconds.
TEST_F(AmbientTest, LightCurveRestartsItsCycleAfterTheFrameThatPassedItsLength) {
  // With GraphScaleX at 2, time 2.1 falls at 1.05 on the curve. The second halving in the expected
  // value gives an intensity of 0.525.
  auto curve = std::make_shared<AnimationCurve>();
  curve->keys = {{0, 0}, {1, 1}, {2, 2}};
  GameObject& lamp = engine.CreateObject("Lamp");
  Light& light = *lamp.AddComponent<Light>();
  LightBehaviorAuto& cycle = *lamp.AddComponent<LightBehaviorAuto>();
  cycle.LightCurve = curve;
  cycle.GraphScaleX = 2;
  cycle.GraphScaleY = 2;
  // The cycle started when the lamp was made, at time 0; the frame that passes 2 s lands on 2.1.
  while (Time::time() + 0.05f <= 2.f) engine.Step(0.05);
  // The step is whatever is left up to 2.1, so rounding in the loop's sum of 0.05 steps does not
  // move the landing point.
  engine.Step(2.1 - Time::time());
  const float t = Time::time();
  EXPECT_NEAR(t, 2.1f, 1e-3);
  EXPECT_NEAR(light.intensity, (t / 2) / 2, 1e-4) << "this frame still evaluates the curve at t / 2 = 1.05";
  // The new cycle counts from the frame at 2.1, not from 2.0: 0.05 / 2 / 2 = 0.0125. Carrying the
  // 0.1 of overshoot along would give 0.0375.
  engine.Step(0.05);
  EXPECT_NEAR(light.intensity, (0.05f / 2) / 2, 1e-4) << "the next frame starts again near 0";
}

// Samples two lights over 600 frames, about ten seconds. The bounds are taken over both lights,
// the smoothness over the first one alone, and the offset by counting the frames on which they
// differ.
TEST_F(AmbientTest, FlickerStaysWithinItsBoundsVariesSmoothlyAndDiffersPerLight) {
  GameObject& a = engine.CreateObject("A");
  GameObject& b = engine.CreateObject("B");
  Light& la = *a.AddComponent<Light>();
  Light& lb = *b.AddComponent<Light>();
  a.AddComponent<Lightflicker>();
  b.AddComponent<Lightflicker>();
  // One frame runs first so that the starting value comes from the flicker and not from the
  // light's default, which could count as a large step.
  engine.Step();
  float previous = la.intensity;
  // The extremes start outside the expected range on the wrong sides, so the first sample replaces
  // both.
  float largestStep = 0, lowest = 10, highest = -10;
  int differing = 0;
  for (int frame = 0; frame < 600; ++frame) {
    engine.Step();
    for (float i : {la.intensity, lb.intensity}) {
      lowest = std::min(lowest, i);
      highest = std::max(highest, i);
    }
    largestStep = std::max(largestStep, std::abs(la.intensity - previous));
    previous = la.intensity;
    if (std::abs(la.intensity - lb.intensity) > 0.01f) ++differing;
  }
  EXPECT_GE(lowest, 0.5f);
  EXPECT_LE(highest, 2.5f);
  EXPECT_GT(highest - lowest, 0.3f) << "it flickers";
  EXPECT_LT(largestStep, 0.2f) << "smoothly, frame to frame";
  EXPECT_GT(differing, 100) << "each light by its own offset";
}

// Everything that follows the scaled clock all but stops under the pause's time scale; the
// traffic's fixed step per frame does not.
TEST_F(AmbientTest, APauseAllButStopsWhatFollowsTheScaledClockButNotTheFixedStep) {
  Rotation& yaw = Add<Rotation>("Spinner");
  yaw.speed = 90;
  RotationZ& roll = Add<RotationZ>("Fan");
  roll.speed = 90;
  SkyboxMoving& sky = Add<SkyboxMoving>("Sky");
  sky.skyboxspped = 10;
  TrafficVehicleRotatorScript& wheel = Add<TrafficVehicleRotatorScript>("Wheel");
  wheel.rotations = {0, 1, 0};
  GameObject& blood = engine.CreateObject("Blood");
  // Hidden before the component is added, so that its wait begins only when it is shown, already
  // under the pause.
  blood.SetActive(false);
  blood.AddComponent<bloodhide>();
  // The reference tests false once the object is destroyed, so it can be checked after the dog is
  // gone.
  Ref<GameObject> dog = &engine.CreateObject("DeadDog");
  dog->AddComponent<DogDestroytime>()->destroyTime = 1;
  // This one frame at full speed also turns the wheel by its first degree.
  engine.Step();

  Time::setTimeScale(kPauseScale);
  blood.SetActive(true);
  const float skyBefore = RenderSettings::skybox().GetFloat("_Rotation");
  const float yawBefore = Yaw(yaw.transform()), rollBefore = Roll(roll.transform());
  engine.StepFrames(30);  // half a second of real time
  EXPECT_NEAR(Yaw(yaw.transform()), yawBefore, 0.01f);
  EXPECT_NEAR(Roll(roll.transform()), rollBefore, 0.01f);
  EXPECT_NEAR(RenderSettings::skybox().GetFloat("_Rotation"), skyBefore, 0.01f);
  // One frame before the pause and thirty during it make 31 degrees.
  EXPECT_NEAR(Yaw(wheel.transform()), 31, 0.01f) << "one degree every frame";
  engine.RunFor(2);
  EXPECT_TRUE(blood.activeSelf()) << "the splash waits on scaled time";
  EXPECT_TRUE(dog);

  Time::setTimeScale(1);
  engine.RunFor(0.55);
  EXPECT_FALSE(blood.activeSelf());
  // At 90 degrees a second, 0.55 s is 49.5 degrees. The tolerance of 1.5 is what one frame of 1/60
  // s turns.
  EXPECT_NEAR(Yaw(yaw.transform()), yawBefore + 90 * 0.55f, 1.5f);
  EXPECT_NEAR(Roll(roll.transform()), rollBefore + 90 * 0.55f, 1.5f);
  // The sky's angle follows from the current time itself, not from a sum of frame steps, so it can
  // be compared with the clock directly and more tightly than the spinners.
  EXPECT_NEAR(RenderSettings::skybox().GetFloat("_Rotation"), Time::time() * 10, 0.01f);
  // The dog's second of scaled time is now over: one frame before the pause, next to nothing
  // during it, then 0.55 + 0.5 s.
  engine.RunFor(0.5);
  EXPECT_FALSE(dog);
}

// The spinners keep the rotation of a frame's angles; whatever changes the angles between frames
// (the speed, the frame time, a pause), each frame turns exactly as Transform::Rotate would.
TEST_F(AmbientTest, SpinnersTurnBitForBitAsRotatingInWorldSpaceDoes) {
  // The tilted parent and the pitch of 5 degrees keep the world axes apart from the parent's and
  // the object's own, so a turn about the wrong axis cannot give the same result.
  GameObject& tilted = engine.CreateObject("Tilted");
  tilted.transform().localRotation = EulerToQuat({20, 35, -10});
  auto spinner = [&](const char* name) -> GameObject& {
    GameObject& o = engine.CreateObject(name);
    o.SetParent(&tilted);
    o.transform().localRotation = EulerToQuat({5, 0, 0});
    return o;
  };
  Rotation& yaw = *spinner("Spinner").AddComponent<Rotation>();
  RotationZ& roll = *spinner("Fan").AddComponent<RotationZ>();
  // The twins start from the same pose under the same parent but carry no spinner; the loop turns
  // them by hand as the reference.
  Transform& yawTwin = spinner("SpinnerTwin").transform();
  Transform& rollTwin = spinner("FanTwin").transform();
  // Comparing the raw bits also tells -0 from 0, which a comparison of floats would call equal.
  auto bits = [](const glm::quat& q) { return std::bit_cast<std::array<std::uint32_t, 4>>(q); };
  struct Frame {
    float speed;
    double delta;
    float timeScale;
  };
  // The rows repeat a frame, then change the frame time, the speed and the time scale. Speeds -0
  // and 0 compare equal but give angles of different sign, and the last row returns to the first
  // one's angle.
  const Frame frames[] = {{90, 1.0 / 60, 1}, {90, 1.0 / 60, 1}, {90, 1.0 / 30, 1}, {-45, 1.0 / 30, 1},
                          {-45, 1.0 / 60, kPauseScale}, {-0.f, 1.0 / 60, 1}, {0, 1.0 / 60, 1}, {90, 1.0 / 60, 1}};
  for (const Frame& f : frames) {
    yaw.speed = roll.speed = f.speed;
    Time::setTimeScale(f.timeScale);
    engine.Step(f.delta);
    // Runs after the step, so deltaTime() is the scaled time of the very frame the spinners have
    // just used.
    yawTwin.Rotate({0, f.speed * Time::deltaTime(), 0}, true);
    rollTwin.Rotate({0, 0, f.speed * Time::deltaTime()}, true);
    EXPECT_EQ(bits(yaw.transform().localRotation), bits(yawTwin.localRotation)) << "speed " << f.speed;
    EXPECT_EQ(bits(roll.transform().localRotation), bits(rollTwin.localRotation)) << "speed " << f.speed;
  }
  Time::setTimeScale(1);
}

TEST_F(AmbientTest, StoppedTrafficAndTheCameraTurnedByTheLookAxis) {
  TrafficVehicleRotatorScript& wheel = Add<TrafficVehicleRotatorScript>("Wheel");
  wheel.rotations = {0, 2, 0};
  wheel.isRotate = false;
  RotateCamera& camera = Add<RotateCamera>("Camera");
  // The axis stays at 3 over all 60 frames, one second in total, which makes 45 degrees in the
  // negative direction.
  TouchInput::SetAxis("Mouse X", 3);
  engine.StepFrames(60);
  EXPECT_NEAR(Yaw(wheel.transform()), 0, 1e-4);
  EXPECT_NEAR(Yaw(camera.transform()), -3 * 15, 1.0f) << "minus the axis times 15 degrees a second";
}

TEST_F(AmbientTest, TheHealthBarFacesThePlayer) {
  GameObject& player = engine.CreateObject("Player");
  player.SetTag("Player");
  player.transform().localPosition = {10, 0, 0};
  GameObject& enemy = engine.CreateObject("Enemy");
  GameObject& bar = engine.CreateObject("HealthBar");
  bar.transform().SetParent(&enemy.transform());
  // The enemy sleeps while the bar is assigned, so the script finds HB in place when it wakes.
  enemy.SetActive(false);
  LookAtPlayer& look = *enemy.AddComponent<LookAtPlayer>();
  look.HB = &bar.transform();
  enemy.SetActive(true);
  engine.Step();
  // The test never assigns the target; the script has to find the player itself.
  EXPECT_EQ(look.target.get(), &player.transform());
  // From the origin the player lies straight along +x, so the bar's forward has to be (1, 0, 0).
  // The script sits on the enemy but turns the bar.
  EXPECT_NEAR(bar.transform().forward().x, 1, 1e-4);
}

TEST_F(AmbientTest, AnObjectHiddenWithItsParentStaysHiddenWhenTheParentComesBack) {
  GameObject& panel = engine.CreateObject("Panel");
  GameObject& hint = engine.CreateObject("Hint");
  hint.transform().SetParent(&panel.transform());
  hint.AddComponent<DisableObjOnDisableScript>();
  engine.Step();
  panel.SetActive(false);
  panel.SetActive(true);
  // Hiding a parent does not by itself clear a child's own active flag, so a false flag here is
  // the script's doing.
  EXPECT_FALSE(hint.activeSelf());
  // The object is not locked: showing it directly still works.
  hint.SetActive(true);
  EXPECT_TRUE(hint.activeInHierarchy());
}

// Two scenes, each with a keep-alive object: after the second loads only the first one is left.
class TwoScenes : public SceneProvider {
 public:
  int SceneCount() const override { return 2; }
  int BuildIndexOf(const std::string& name) const override { return name == "A" ? 0 : name == "B" ? 1 : -1; }
  std::string SceneNameAt(int index) const override { return index == 0 ? "A" : "B"; }
  // Builds a new scene on every call, so loading "A" a second time brings another guard with the
  // same name.
  std::unique_ptr<Scene> BuildScene(const std::string& name, std::string&) override {
    auto scene = std::make_unique<Scene>(name, BuildIndexOf(name));
    scene->Create("Guard_" + name).AddComponent<DontDestroyObjectScript>();
    return scene;
  }
  GameObject* Template(const std::string&) override { return nullptr; }
};

// Loads A, B and A again, which creates three guards in turn. The name rules out B's guard, and
// the last check ties the static Instance to the survivor.
TEST_F(AmbientTest, TheKeepAliveGuardKeepsOnlyTheFirstObject) {
  engine.SetSceneProvider(std::make_unique<TwoScenes>());
  ASSERT_TRUE(engine.OpenScene("A"));
  engine.Step();
  engine.LoadScene("B");
  engine.StepFrames(2);
  engine.LoadScene("A");
  engine.StepFrames(2);
  auto guards = engine.FindObjectsOfType<DontDestroyObjectScript>();
  ASSERT_EQ(guards.size(), 1u);
  EXPECT_EQ(guards[0]->gameObject().name, "Guard_A");
  EXPECT_EQ(DontDestroyObjectScript::Instance.get(), guards[0]);
}

}  // namespace
}  // namespace kestrel
