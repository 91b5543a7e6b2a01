// The kill feed, the blast push and the gameplay content spawners.
#include <gtest/gtest.h>

#include <string>

#include "mission/DestroyBlastEnemies.h"
#include "mission/GameDataSpanerScript.h"
#include "mission/GameSpwanerScript.h"
#include "mission/KillGuiHandler.h"
#include "platform/BoxCollider.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"

namespace kestrel {
namespace {

// With row 0 already shown, Ana goes to row 1 and Ben to row 2. No row is hidden then, so Cy
// overwrites row 0 and leaves Ana's row alone.
TEST(KillGuiHandler, FillsTheFirstHiddenRowAndRowZeroWhenAllAreShown) {
  Engine engine;
  auto* feed = engine.CreateObject("KillFeed").AddComponent<KillGuiHandler>();
  for (int r = 0; r < 3; ++r) {
    GameObject& row = engine.CreateObject("Row" + std::to_string(r));
    row.SetActive(false);
    // The three lists belong together by index: entry r of each makes up one row.
    feed->killHolder.emplace_back(&row);
    feed->killBy.emplace_back(engine.CreateObject("By").AddComponent<Text>());
    feed->killPerson.emplace_back(engine.CreateObject("Person").AddComponent<Text>());
  }
  feed->killHolder[0]->SetActive(true);
  feed->ShowKIllSlide("Ana", "Bot 1", 0);
  feed->ShowKIllSlide("Ben", "Bot 2", 3);
  EXPECT_EQ(feed->killBy[1]->text(), "Ana");
  EXPECT_EQ(feed->killPerson[2]->text(), "Bot 2");
  EXPECT_TRUE(feed->killHolder[2]->activeSelf());
  feed->ShowKIllSlide("Cy", "Bot 3", 0);
  EXPECT_EQ(feed->killBy[0]->text(), "Cy");
  EXPECT_EQ(feed->killBy[1]->text(), "Ana");
}

TEST(DestroyBlastEnemies, PushesNearbyBodiesAwayAndGoesThreeSecondsLater) {
  Engine engine;
  auto body = [&engine](const glm::vec3& at) {
    GameObject& crate = engine.CreateObject("crate");
    crate.transform().SetPosition(at);
    crate.AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto* rb = crate.AddComponent<Rigidbody>();
    // Without gravity, a crate's speed can come only from the blast, so the checks for upward and
    // for zero velocity are exact.
    rb->useGravity = false;
    return rb;
  };
  // The blast stands at the origin, so its reach must lie between these two distances, 2 and 9.
  Rigidbody* near = body({2, 0, 0});
  Rigidbody* far = body({9, 0, 0});
  GameObject& blast = engine.CreateObject("blast");
  blast.AddComponent<DestroyBlastEnemies>();
  // Turns false when the blast object is destroyed, so it can be checked after the object has
  // gone.
  Ref<GameObject> alive = &blast;
  engine.StepFrames(3);
  EXPECT_GT(near->velocity().x, 0) << "thrown away from the blast";
  EXPECT_GT(near->velocity().y, 0) << "and upwards";
  EXPECT_EQ(far->velocity(), glm::vec3(0)) << "outside the radius";
  engine.RunFor(2.8);
  EXPECT_TRUE(alive);
  // Together with the runs above this passes three seconds; the check before it was made just
  // short of them.
  engine.RunFor(0.3);
  EXPECT_FALSE(alive);
}

TEST(GameContentSpawners, ShowTheirEnvironmentAndCreateTheirContentEachTimeTheyAreEnabled) {
  Engine engine;
  // Install returns an error text, and an empty one means success. The second spawner needs the
  // GamePlayData stored there.
  ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
  GameObject& env = engine.CreateObject("Env");
  env.SetActive(false);
  GameObject& store = engine.CreateObject("Templates");
  store.SetActive(false);
  GameObject& holder = engine.CreateObject("Holder");
  // The template lies under an inactive parent, yet its copy must turn up as an object that Find
  // can see.
  holder.SetParent(&store);

  GameObject& first = engine.CreateObject("GameSpwaner");
  // Off until both fields are set, because the spawner does its work on being enabled.
  first.SetActive(false);
  auto* spawner = first.AddComponent<GameSpwanerScript>();
  spawner->Env = &env;
  spawner->gameHolder = &holder;
  first.SetActive(true);
  EXPECT_TRUE(env.activeSelf());
  EXPECT_NE(engine.Find("Holder(Clone)"), nullptr);

  GameObject& second = engine.CreateObject("GameDataSpaner");
  // The object is already active, so adding the component enables it for the first time; switching
  // the object off and on makes the second time, hence two copies.
  second.AddComponent<GameDataSpanerScript>();
  second.SetActive(false);
  second.SetActive(true);
  int copies = 0;
  engine.ForEachActive([&](GameObject& o) {
    copies += o.name == "GamePlayData(Clone)";
    return true;
  });
  EXPECT_EQ(copies, 2) << "the stored GamePlayData, once per enabling";
}

}  // namespace
}  // namespace kestrel
