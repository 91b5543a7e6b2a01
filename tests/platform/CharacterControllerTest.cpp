#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/TestTypes.h"
#include "platform/BoxCollider.h"
#include "platform/CharacterController.h"
#include "platform/Engine.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/TypeRegistry.h"

namespace kestrel {
namespace {

class TriggerJournal : public Behaviour {
 public:
  static void describe(TypeBuilder<TriggerJournal>& t) { t.Base<Behaviour>(); }
  void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject().name); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().name); }
  std::vector<std::string> events;
};
KESTREL_TEST_TYPE(TriggerJournal);

constexpr int kPlayerLayer = 8;

// A 40 m floor with its top at y = 0 and a player standing on it at the origin, its feet a
// skin width above it.
class CharacterTest : public ::testing::Test {
 protected:
  CharacterTest() {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& player = engine.CreateObject("player");
    player.SetLayer(kPlayerLayer);
    cc = player.AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    player.transform().localPosition = {0, 0.3f, 0};
    Walk({0, 0, 0}, 0.3f);  // falls onto the floor
  }
  BoxCollider& Box(const std::string& name, glm::vec3 position, glm::vec3 size, glm::vec3 euler = glm::vec3(0)) {
    GameObject& o = engine.CreateObject(name);
    o.transform().localPosition = position;
    o.transform().SetEulerAngles(euler);
    auto* box = o.AddComponent<BoxCollider>();
    box->size = size;
    return *box;
  }
  // Frames of SimpleMove at a horizontal speed, calling `each` after every frame.
  void Walk(glm::vec3 speed, float seconds, const std::function<void()>& each = {}) {
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
      engine.Step();
      cc->SimpleMove(speed);
      if (each) each();
    }
  }
  glm::vec3 feet() const { return cc->transform().position(); }

  Engine engine;
  CharacterController* cc = nullptr;
};

TEST_F(CharacterTest, StandsOnTheFloorAndReportsItsVelocity) {
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(feet().y, cc->skinWidth(), 0.02f);
  Walk({3, 0, 0}, 0.5f);
  EXPECT_NEAR(feet().x, 1.5f, 0.1f);
  EXPECT_NEAR(cc->velocity().x, 3.f, 1e-3f);
  EXPECT_NEAR(cc->velocity().y, 0.f, 1e-3f);
}

TEST_F(CharacterTest, SlidesAlongAWallItWalksInto) {
  Box("wall", {3, 1, 0}, {1, 4, 40});  // its face at x = 2.5
  Walk({4, 0, 4}, 2.f);
  EXPECT_LT(feet().x, 2.5f - cc->radius + 0.01f);
  EXPECT_GT(feet().x, 1.8f);
  EXPECT_GT(feet().z, 6.f);  // kept most of its speed along the wall
  EXPECT_TRUE(cc->collisionFlags() & CharacterController::kCollidedSides);
}

TEST_F(CharacterTest, WalksOffALedgeFallsAndLands) {
  // The player stands on a platform; beyond x = 2 the floor is 3 m lower.
  Box("platform", {-8, 1.5f, 0}, {20, 3, 10});
  cc->transform().localPosition = {0, 3.2f, 0};
  Walk({0, 0, 0}, 0.2f);
  std::vector<bool> grounded{cc->isGrounded()};
  Walk({3, 0, 0}, 3.f, [&] {
    if (cc->isGrounded() != grounded.back()) grounded.push_back(cc->isGrounded());
  });
  EXPECT_EQ(grounded, (std::vector<bool>{true, false, true}));
  EXPECT_NEAR(feet().y, cc->skinWidth(), 0.05f);
  EXPECT_GT(feet().x, 3.f);
}

// Crouching lowers the top of the capsule; an upward ray from the crouched top finds a
// ceiling too low to stand under, and only the crouched capsule passes under it.
TEST_F(CharacterTest, CrouchLowersTheCapsuleUnderALowCeiling) {
  Box("ceiling", {4, 2.f, 0}, {4, 1.2f, 6});  // underside at y = 1.4
  const float standingTop = cc->bounds().max().y;
  cc->height = 1.f;
  cc->center = {0, 0.5f, 0};
  EXPECT_NEAR(cc->bounds().max().y, standingTop - 1.f, 1e-4f);
  EXPECT_NEAR(cc->bounds().min().y, feet().y, 1e-4f);

  Walk({3, 0, 0}, 1.5f);
  EXPECT_GT(feet().x, 4.f);  // under the ceiling
  const glm::vec3 top = feet() + glm::vec3(0, cc->height, 0);
  auto above = Physics::Raycast(top, {0, 1, 0}, 1.f, ~LayerMask::GetMask({kPlayerLayer}));
  ASSERT_TRUE(above);
  EXPECT_EQ(above->collider->gameObject().name, "ceiling");
  EXPECT_NEAR(above->distance, 1.4f - top.y, 1e-3f);

  cc->height = 2.f;
  cc->center = {0, 1, 0};
  cc->transform().localPosition = {0, cc->skinWidth(), 0};
  Walk({3, 0, 0}, 1.5f);
  EXPECT_LT(feet().x, 2.f - cc->radius + 0.01f);  // stopped at the ceiling's edge
}

TEST_F(CharacterTest, WalkingThroughATriggerEntersAndLeavesItOnce) {
  BoxCollider& zone = Box("zone", {3, 1, 0}, {1, 2, 4});
  zone.isTrigger = true;
  auto* zoneLog = zone.gameObject().AddComponent<TriggerJournal>();
  auto* playerLog = cc->gameObject().AddComponent<TriggerJournal>();
  Walk({4, 0, 0}, 2.f);
  EXPECT_GT(feet().x, 6.f);  // walked through: triggers do not block
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter player", "exit player"}));
  EXPECT_EQ(playerLog->events, (std::vector<std::string>{"enter zone", "exit zone"}));
}

// Obstacles ahead at x = 2: steps within the step offset and slopes within the limit are
// climbed, the rest stop the controller.
TEST_F(CharacterTest, ClimbsStepsAndSlopesWithinItsLimits) {
  struct Case {
    const char* name;
    glm::vec3 position, size, euler;
    bool climbs;
  };
  auto ramp = [](float degrees) {
    const float a = glm::radians(degrees);
    return glm::vec3(2 + 4 * std::cos(a), 4 * std::sin(a) - 0.3f, 0);
  };
  const Case cases[] = {
      {"low step", {4, 0.125f, 0}, {4, 0.25f, 6}, {0, 0, 0}, true},
      {"high step", {4, 0.3f, 0}, {4, 0.6f, 6}, {0, 0, 0}, false},
      {"gentle ramp", ramp(20), {8, 0.6f, 6}, {0, 0, 20}, true},
      {"steep ramp", ramp(60), {8, 0.6f, 6}, {0, 0, 60}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider& obstacle = Box(c.name, c.position, c.size, c.euler);
    cc->transform().localPosition = {0, cc->skinWidth(), 0};
    Walk({3, 0, 0}, 2.f);
    if (c.climbs)
      EXPECT_GT(feet().y, 0.2f);
    else
      EXPECT_LT(feet().y, cc->stepOffset() + cc->skinWidth() + 0.05f);
    EXPECT_EQ(c.climbs, feet().x > 2.5f);
    engine.Destroy(&obstacle.gameObject());
    engine.Step();
  }
}

TEST_F(CharacterTest, BadInputIsLoggedAndLeavesTheControllerWhereItWas) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const glm::vec3 before = feet();
  cc->Move({nan, 0, 0});
  EXPECT_EQ(feet(), before);
  cc->SetSkinWidth(-1);
  cc->SetStepOffset(nan);
  cc->radius = -2;
  Walk({0, 0, 0}, 0.1f);
  EXPECT_NEAR(glm::distance(feet(), before), 0.f, 1e-3f);
  EXPECT_EQ(cc->skinWidth(), 0.08f);
  for (const char* text : {"Move with a motion that is not a number", "skin width must be positive",
                           "step offset must be zero or more", "'player': the capsule radius"})
    EXPECT_TRUE(engine.log().Contains(text)) << text;

  const glm::vec3 parked = feet();
  cc->gameObject().SetActive(false);
  cc->Move({1, 0, 0});
  EXPECT_TRUE(engine.log().Contains("disabled or inactive"));
  EXPECT_EQ(feet(), parked);
}

}  // namespace
}  // namespace kestrel
