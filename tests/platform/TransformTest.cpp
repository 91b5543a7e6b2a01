#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/Transform.h"

namespace kestrel::testing {
namespace {

glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.f), t.localPosition) * glm::mat4_cast(t.localRotation) *
         glm::scale(glm::mat4(1.f), t.localScale);
}

// The world pose made afresh from the locals up the chain, for comparison with what the
// transforms keep.
struct Fresh {
  glm::mat4 matrix{1.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};
};

Fresh FreshPose(const Transform& t) {
  Fresh f;
  if (const Transform* p = t.parent()) f = FreshPose(*p);
  f.matrix = t.parent() ? f.matrix * LocalMatrix(t) : LocalMatrix(t);
  f.rotation = t.parent() ? f.rotation * t.localRotation : t.localRotation;
  f.scale = t.parent() ? f.scale * t.localScale : t.localScale;
  return f;
}

void ExpectFresh(const Transform& t) {
  const Fresh f = FreshPose(t);
  EXPECT_EQ(t.localToWorldMatrix(), f.matrix) << t.gameObject().name;
  EXPECT_EQ(t.rotation(), f.rotation) << t.gameObject().name;
  EXPECT_EQ(t.lossyScale(), f.scale) << t.gameObject().name;
  const glm::vec3 position = t.parent() ? glm::vec3(FreshPose(*t.parent()).matrix * glm::vec4(t.localPosition, 1.f))
                                        : t.localPosition;
  EXPECT_EQ(t.position(), position) << t.gameObject().name;
  EXPECT_EQ(t.pose(), (WorldPose{position, f.rotation, f.scale})) << t.gameObject().name;
}

// The pose a transform keeps follows every way its chain can change: locals written directly,
// an ancestor read (and kept again) before the child, a new parent.
TEST(Transform, WorldPoseFollowsEveryChangeOfItsChain) {
  Engine engine;
  GameObject& root = engine.CreateObject("root");
  GameObject& mid = engine.CreateObject("mid");
  GameObject& leaf = engine.CreateObject("leaf");
  GameObject& other = engine.CreateObject("other");
  mid.SetParent(&root, false);
  leaf.SetParent(&mid, false);
  root.transform().localPosition = {1, 2, 3};
  root.transform().localRotation = EulerToQuat({10, 20, 30});
  mid.transform().localPosition = {0.5f, -1, 2};
  mid.transform().localScale = {2, 2, 2};
  leaf.transform().localPosition = {0, 1, 0};
  leaf.transform().localRotation = EulerToQuat({0, 45, 0});
  other.transform().localPosition = {-4, 0, 7};
  ExpectFresh(leaf.transform());

  root.transform().localPosition.x = 5;  // written directly, nothing told
  ExpectFresh(leaf.transform());

  mid.transform().localRotation = EulerToQuat({0, 90, 0});
  ExpectFresh(mid.transform());  // the parent is kept again first; the child still follows
  ExpectFresh(leaf.transform());

  root.transform().localScale = {1, 3, 1};
  root.transform().localScale = {1, 1, 1};  // back as it was: the same pose either way
  ExpectFresh(leaf.transform());

  leaf.SetParent(&other, false);
  ExpectFresh(leaf.transform());
  leaf.transform().SetPosition({3, 3, 3});
  leaf.transform().SetRotation(EulerToQuat({0, 30, 0}));
  ExpectFresh(leaf.transform());
  EXPECT_NEAR(glm::distance(leaf.transform().position(), glm::vec3(3, 3, 3)), 0.f, 1e-5f);

  other.transform().localPosition = {2, -1, 4};  // the parent moves on: placing in world space follows
  leaf.transform().SetPosition({3, 3, 3});
  EXPECT_EQ(leaf.transform().localPosition,
            glm::vec3(glm::inverse(FreshPose(other.transform()).matrix) * glm::vec4(3, 3, 3, 1)));
}

// A turn in world space gives, bit for bit, what setting the turned rotation gives, at the root and
// below rotated and scaled parents, also when a parent changed since its pose was last read.
TEST(Transform, TurnInWorldSpaceIsSettingTheTurnedRotation) {
  Engine engine;
  GameObject& root = engine.CreateObject("root");
  GameObject& mid = engine.CreateObject("mid");
  GameObject& leaf = engine.CreateObject("leaf");
  mid.SetParent(&root, false);
  leaf.SetParent(&mid, false);
  root.transform().localRotation = EulerToQuat({10, 20, 30});
  mid.transform().localRotation = EulerToQuat({-35, 5, 60});
  mid.transform().localScale = {2, 1, 0.5f};
  leaf.transform().localRotation = EulerToQuat({0, 45, 0});
  const glm::quat turn = EulerToQuat({0, 1.7f, 0});
  for (GameObject* o : {&root, &mid, &leaf}) {
    Transform& t = o->transform();
    for (int frame = 0; frame < 3; ++frame) {
      root.transform().localRotation = glm::normalize(root.transform().localRotation * turn);  // nothing told
      const glm::quat before = t.localRotation;
      t.SetRotation(turn * t.rotation());
      const glm::quat expected = t.localRotation;
      t.localRotation = before;
      t.Turn(turn);
      EXPECT_EQ(t.localRotation, expected) << o->name << ", frame " << frame;
    }
  }
}

}  // namespace
}  // namespace kestrel::testing
