/*
 * Checks two visual kits by stepping an engine: texts shown over a target until their time is up,
 * and an object replaced by a copy of its fragments. Each test builds its own engine, so no
 * objects carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/kits/CombatTextOverlay.h"
#include "platform/kits/MeshShatterer.h"

namespace kestrel::testing {
namespace {

TEST(CombatTextOverlay, ShowsTextsOverTheTargetForTheirLifetime) {
  Engine engine;
  CombatTextOverlay& overlay = engine.Module<CombatTextOverlay>();
  std::vector<std::string> told;
  overlay.onShow = [&](const CombatText& t) { told.push_back(t.text); };
  GameObject& enemy = engine.CreateObject("enemy");
  enemy.transform().SetPosition({1, 0, 5});
  GameObject& popups = engine.CreateObject("popups");

  overlay.Show(CombatTextKind::Critical, enemy, &popups.transform(), "17");
  engine.StepFrames(30);  // half a second
  overlay.Show(CombatTextKind::Hit, enemy, nullptr, "13");
  ASSERT_EQ(overlay.texts().size(), 2u);
  EXPECT_EQ(overlay.texts()[0].kind, CombatTextKind::Critical);
  // The popup's parent is the transform passed in, while its position comes from the enemy, raised
  // by the overlay's height.
  EXPECT_EQ(overlay.texts()[0].parent.get(), &popups.transform());
  EXPECT_EQ(overlay.texts()[0].position, glm::vec3(1, overlay.height, 5));
  EXPECT_EQ(told, (std::vector<std::string>{"17", "13"}));

  // At 60 frames a second the first text is now 65 frames old, about 1.08 s, and the second 35
  // frames, about 0.58 s.
  engine.StepFrames(35);  // the first has outlived its second
  ASSERT_EQ(overlay.texts().size(), 1u);
  EXPECT_EQ(overlay.texts()[0].text, "13");
  engine.StepFrames(30);
  EXPECT_TRUE(overlay.texts().empty());
}

TEST(MeshShatterer, LeavesItsFragmentsAndDeactivatesTheObject) {
  Engine engine;
  GameObject& pieces = engine.CreateObject("pieces");
  GameObject& barrel = engine.CreateObject("barrel");
  barrel.transform().SetPosition({2, 0, 3});
  barrel.AddComponent<MeshShatterer>()->fragments = &pieces;
  GameObject& crate = engine.CreateObject("crate");

  MeshShatterer::Shatter(barrel);
  MeshShatterer::Shatter(crate);  // no fragments of its own: only deactivated
  EXPECT_FALSE(barrel.activeSelf());
  EXPECT_FALSE(crate.activeSelf());
  // The name shows that a copy was made of the fragments, and its position is the barrel's, not
  // that of the original pieces.
  GameObject* left = engine.Find("pieces(Clone)");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->transform().position(), glm::vec3(2, 0, 3));
}

}  // namespace
}  // namespace kestrel::testing
