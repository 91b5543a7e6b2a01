/*
 * Flies a celebration camera between viewpoints in an engine stepped by hand, and checks which
 * view it heads for, at what rate and how far it has got. The fixture fills the timing and the
 * animator first; Fly then adds the viewpoints and the camera, so it has to run before the engine
 * is stepped. Tests read the target and rate off the camera component, and the pose off its
 * transform.
 */
#include "player/CameraSmoothTransitionScript.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "player/CutSceneStats.h"

namespace kestrel {
namespace {

// A celebration camera over a view holder with `views` viewpoints 10 units apart along x,
// switching to view 1 after 2 s and view 2 after 3 s of real time.
struct CameraFlightTest : ::testing::Test {
  // Stays first: the members below are initialized from the engine, in order of declaration.
  Engine engine;
  GameObject& holder = engine.CreateObject("ViewHolder");
  CutSceneStats* stats = holder.AddComponent<CutSceneStats>();
  Animator* model = engine.CreateObject("DancingPlayer").AddComponent<Animator>();
  CameraSmoothTransitionScript* flight = nullptr;

  void SetUp() override {
    stats->weaponEquipDelay = 1.5f;
    stats->viewSwitchingDelay = {2, 3};
    // One rate per view for views 0 to 2; there is none for a fourth.
    stats->transitionSpeed = {5, 7, 9};
  }

  void Fly(int views) {
    for (int i = 0; i < views; ++i) {
      GameObject& view = engine.CreateObject("View" + std::to_string(i));
      view.SetParent(&holder);
      view.transform().SetPosition({10.f * float(i + 1), 0, 0});
      view.transform().SetEulerAngles({0, 30.f * float(i + 1), 0});
    }
    flight = engine.CreateObject("CelebrationCamera").AddComponent<CameraSmoothTransitionScript>();
    flight->selectedViewHolder = &holder;
    flight->playerAnimator = model;
  }
  Transform* View(int i) const { return holder.transform().GetChild(i); }
};

// Both delays count from the first frame: view 2 comes at 3 s, not at 2 + 3.
TEST_F(CameraFlightTest, SwitchesViewsAtEachDelayFromTheFirstFrameOnRealTime) {
  Fly(3);
  // The 3.1 s run below amount to 0.0031 s of game time, so switches timed by the game clock would
  // not come.
  Time::setTimeScale(0.001f);
  engine.Step();
  EXPECT_EQ(flight->currentView.get(), View(0));
  engine.RunFor(1.9);
  EXPECT_EQ(flight->currentView.get(), View(0));
  engine.RunFor(0.2);
  EXPECT_EQ(flight->currentView.get(), View(1));
  EXPECT_EQ(flight->transitionSpeed, 7.f);
  // About 3.1 s in all; chained delays would put this switch at 5 s.
  engine.RunFor(1);
  EXPECT_EQ(flight->currentView.get(), View(2));
  EXPECT_EQ(flight->transitionSpeed, 9.f);
  // The camera has flown on while the game crawled.
  EXPECT_GT(flight->transform().position().x, 20.f);
}

TEST_F(CameraFlightTest, SnapsOntoTheViewWhenOneFrameCoversTheWholeEasing) {
  Fly(3);
  // At 60 frames a second, rate times frame time is 60 / 60 = 1, the full distance.
  flight->transitionSpeed = 60;
  engine.Step();
  engine.Step();
  EXPECT_EQ(flight->transform().position(), View(0)->position());
}

TEST_F(CameraFlightTest, EasesTheRotationTowardsTheView) {
  Fly(3);
  engine.RunFor(1);
  const float angle = glm::degrees(glm::angle(glm::inverse(flight->transform().rotation()) * View(0)->rotation()));
  // View 0 is turned by 30 degrees, so a remainder between 1 and 29 means under way but not there.
  EXPECT_GT(angle, 1.f);
  EXPECT_LT(angle, 29.f);
}

TEST_F(CameraFlightTest, TheModelDrawsItsWeaponAfterTheEquipDelay) {
  Fly(3);
  engine.RunFor(1.4);
  EXPECT_FALSE(model->GetBool("isEquip"));
  engine.RunFor(0.2);
  EXPECT_TRUE(model->GetBool("isEquip"));
}

TEST_F(CameraFlightTest, EndViewGoesToTheFourthViewAtTheRateOfTheThird) {
  Fly(4);
  engine.Step();
  flight->EndView();
  EXPECT_EQ(flight->currentView.get(), View(3));
  EXPECT_EQ(flight->transitionSpeed, 9.f);
}

TEST_F(CameraFlightTest, EndViewWithoutAFourthViewKeepsTheCurrentOne) {
  Fly(3);
  engine.Step();
  flight->EndView();
  EXPECT_EQ(flight->currentView.get(), View(0));
  EXPECT_EQ(flight->transitionSpeed, 5.f);
}

TEST_F(CameraFlightTest, WithoutTimingTheCameraStaysWhereItIs) {
  flight = engine.CreateObject("CelebrationCamera").AddComponent<CameraSmoothTransitionScript>();
  // Longer than both delays of the fixture, though no holder was assigned.
  engine.RunFor(4);
  EXPECT_EQ(flight->currentView.get(), nullptr);
  EXPECT_EQ(flight->transform().position(), glm::vec3(0.f));
}

}  // namespace
}  // namespace kestrel
