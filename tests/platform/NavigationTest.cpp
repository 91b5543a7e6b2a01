/*
 * Walks a navigation agent through small scenes and checks planning, steering, refusal and
 * arrival. The fixture opens the "Level" scene through its own provider, finds the agent in it and
 * steps once, so each fixture test begins with a live mesh and an idle agent. A test then sets a
 * destination and steps the engine, since a path is planned in a later frame and not inside the
 * call that asks for it. The last test builds an engine without a scene and covers travel where
 * there is no mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavigationWorld.h"

namespace kestrel {
namespace {

// One scene, "Level": a 30 m floor with its top at y = 0 and a wall across x = 0 from
// z = -8 to 8, both static; an agent at (-6, 0, 0).
class LevelProvider : public SceneProvider {
 public:
  int SceneCount() const override { return 1; }
  int BuildIndexOf(const std::string& name) const override { return name == "Level" ? 0 : -1; }
  std::string SceneNameAt(int) const override { return "Level"; }
  std::unique_ptr<Scene> BuildScene(const std::string& name, std::string&) override {
    auto scene = std::make_unique<Scene>(name, 0);
    // The centre lies at y = -0.5 and the box is 1 high, so its top comes out at y = 0, the height
    // the agent stands on.
    Static(*scene, "floor", {0, -0.5f, 0}, {30, 1, 30});
    // The floor reaches z = -15 to 15, so 7 m stay open past each end of the wall and a way round
    // exists.
    Static(*scene, "wall", {0, 1.5f, 0}, {1, 3, 16});
    GameObject& agent = scene->Create("agent");
    agent.transform().localPosition = {-6, 0, 0};
    agent.AddComponent<NavMeshAgent>();
    return scene;
  }
  GameObject* Template(const std::string&) override { return nullptr; }

 private:
  static void Static(Scene& scene, const char* name, glm::vec3 position, glm::vec3 size) {
    GameObject& o = scene.Create(name);
    o.isStatic = true;
    o.transform().localPosition = position;
    o.AddComponent<BoxCollider>()->size = size;
  }
};

class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest() {
    engine.SetSceneProvider(std::make_unique<LevelProvider>());
    engine.Module<NavigationWorld>();  // present when the scene goes live
    engine.OpenScene("Level");
    agent = engine.FindObjectOfType<NavMeshAgent>();
    engine.Step();
  }
  // Steps until the agent has arrived (or the time is up), calling `each` after every frame.
  void WalkUntilArrived(float seconds, const std::function<void()>& each = {}) {
    // Counts frames at 60 to the second: 20 seconds allow 1200 steps. Running out of time is not
    // reported here, so callers check the outcome themselves.
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
      engine.Step();
      if (each) each();
      if (!agent->pathPending() && agent->remainingDistance() < 0.01f) return;
    }
  }
  glm::vec3 position() const { return agent->transform().position(); }

  Engine engine;
  NavMeshAgent* agent = nullptr;
};

TEST_F(NavigationTest, AgentWalksAroundTheWallToItsDestination) {
  ASSERT_TRUE(engine.Module<NavigationWorld>().hasMesh());
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  EXPECT_TRUE(agent->pathPending());
  EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());

  float widest = 0;
  bool crossedWall = false;
  WalkUntilArrived(20.f, [&] {
    const glm::vec3 p = position();
    widest = std::max(widest, std::abs(p.z));
    // This is the wall's own footprint, half a metre either side of x = 0, without the agent's
    // width.
    if (std::abs(p.x) < 0.5f && std::abs(p.z) < 8.f) crossedWall = true;
  });
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_LT(agent->remainingDistance(), 0.5f);
  // The factor (1, 0, 1) drops the height, so only the distance on the ground counts.
  EXPECT_LT(glm::distance(position() * glm::vec3(1, 0, 1), glm::vec3(6, 0, 0)), 0.5f);
  EXPECT_GT(widest, 8.f);
  EXPECT_FALSE(crossedWall);
  engine.StepFrames(10);  // the last millimetres under auto braking
  EXPECT_EQ(agent->velocity(), glm::vec3(0.f));
}

TEST_F(NavigationTest, PathIsPlannedOnTheNextFrameAndTheAgentTurnsToTravel) {
  agent->angularSpeed = 720;
  ASSERT_TRUE(agent->SetDestination({-6, 0, -10}));
  engine.Step();
  EXPECT_FALSE(agent->pathPending());
  ASSERT_TRUE(agent->hasPath());
  // The line from (-6, 0) to (-6, -10) runs clear of the wall, so the path is 10 m long; the
  // tolerance covers what the first frame already walked.
  EXPECT_NEAR(agent->remainingDistance(), 10.f, 0.3f);
  engine.StepFrames(30);
  EXPECT_LT(agent->velocity().z, -1.f);
  EXPECT_LT(agent->transform().forward().z, -0.99f);  // turned half round from +z
}

TEST_F(NavigationTest, DestinationOffTheMeshIsRefusedAndTheAgentStaysStill) {
  const glm::vec3 start = position();
  EXPECT_FALSE(agent->SetDestination({100, 0, 100}));
  EXPECT_TRUE(engine.log().Contains("off the navigation mesh"));
  EXPECT_FALSE(agent->SetDestination({std::numeric_limits<float>::quiet_NaN(), 0, 0}));
  EXPECT_FALSE(agent->Warp({100, 0, 100}));
  engine.StepFrames(30);
  EXPECT_EQ(position(), start);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
}

TEST_F(NavigationTest, StoppedAgentKeepsItsPathAndStopsShortWithAStoppingDistance) {
  agent->stoppingDistance = 2.f;
  ASSERT_TRUE(agent->SetDestination({-6, 0, 10}));
  // Set before the frame that plans, so the path is made while the agent is held.
  agent->isStopped = true;
  engine.StepFrames(30);
  EXPECT_EQ(position(), glm::vec3(-6, 0, 0));
  EXPECT_TRUE(agent->hasPath());
  agent->isStopped = false;
  // The distance left stays near 2 and never falls under 0.01, so this runs its full 600 frames.
  WalkUntilArrived(10.f);
  engine.StepFrames(10);
  EXPECT_NEAR(agent->remainingDistance(), 2.f, 0.05f);
}

TEST(NavigationWithoutMesh, AgentWalksStraightToItsDestination) {
  Engine engine;
  GameObject& o = engine.CreateObject("agent");
  auto* agent = o.AddComponent<NavMeshAgent>();
  engine.Step();
  EXPECT_FALSE(engine.Module<NavigationWorld>().hasMesh());
  ASSERT_TRUE(agent->SetDestination({3, 0, 4}));
  engine.StepFrames(5 * 60);
  // The way is 5 m long (3, 4, 5), and 300 frames give it five seconds.
  EXPECT_LT(glm::distance(o.transform().position(), glm::vec3(3, 0, 4)), 0.01f);
  EXPECT_LT(agent->remainingDistance(), 0.01f);
}

}  // namespace
}  // namespace kestrel
