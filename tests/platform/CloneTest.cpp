/*
 * Checks what Instantiate copies from a prototype tree and where the copy's references lead. The
 * prototype holds a child, and its Linker refers to that child, to the child's Probe and to an
 * object outside the tree, so one copy shows both references that must move to the copy and one
 * that must stay. Only fields named in describe are carried over.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "support/TestTypes.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel::testing {

class Linker : public Behaviour {
 public:
  static void describe(TypeBuilder<Linker>& t) {
    t.Base<Behaviour>();
    t.Field("other", &Linker::other);
    t.Field("probe", &Linker::probe);
    t.Field("list", &Linker::list);
    t.Field("count", &Linker::count);
  }
  Ref<GameObject> other;
  Ref<Probe> probe;
  std::vector<Ref<GameObject>> list;
  int count = 0;
  // Not named in describe, so a copy starts from 0 here even though the prototype holds 99.
  int runtimeOnly = 0;
};
KESTREL_TEST_TYPE(Linker);

namespace {

struct CloneFixture : ::testing::Test {
  Engine engine;
  GameObject& outside = engine.CreateObject("outside");
  GameObject& prototype = engine.CreateObject("proto");
  GameObject& child = engine.CreateObject("child");
  Linker* linker = nullptr;

  void SetUp() override {
    child.SetParent(&prototype);
    child.AddComponent<Probe>()->label = "inner";
    linker = prototype.AddComponent<Linker>();
    linker->other = &child;
    linker->probe = child.GetComponent<Probe>();
    linker->list = {Ref<GameObject>(&child), Ref<GameObject>(&outside)};
    linker->count = 7;
    linker->runtimeOnly = 99;
  }
};

TEST_F(CloneFixture, ReferencesInsideTheTreePointAtTheCopy) {
  GameObject* copy = engine.Instantiate(prototype, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  auto* l = copy->GetComponent<Linker>();
  ASSERT_NE(l, nullptr);
  GameObject* copiedChild = copy->FindChild("child");
  ASSERT_NE(copiedChild, nullptr);
  EXPECT_EQ(l->other.get(), copiedChild);
  EXPECT_EQ(l->probe.get(), copiedChild->GetComponent<Probe>());
  EXPECT_EQ(l->probe->label, "inner");
  ASSERT_EQ(l->list.size(), 2u);
  EXPECT_EQ(l->list[0].get(), copiedChild);
  EXPECT_EQ(l->list[1].get(), &outside);  // outside the tree: kept
  EXPECT_EQ(l->count, 7);
  EXPECT_EQ(l->runtimeOnly, 0);  // run-time state is not scene data
  EXPECT_FLOAT_EQ(copy->transform().position().x, 5);
}

TEST_F(CloneFixture, AChangeToThePrototypeIsSeenByLaterCopies) {
  GameObject* first = engine.Instantiate(prototype);
  linker->count = 3;
  GameObject* second = engine.Instantiate(prototype);
  // A copy holds its own values: the first keeps the 7 it was made with, and the change to 3
  // reaches the copy made after it.
  EXPECT_EQ(first->GetComponent<Linker>()->count, 7);
  EXPECT_EQ(second->GetComponent<Linker>()->count, 3);
}

TEST_F(CloneFixture, CopiesOfAnInactivePrototypeStayInactiveAndAsleep) {
  prototype.SetActive(false);
  GameObject* copy = engine.Instantiate(prototype);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_FALSE(copy->GetComponent<Linker>()->awoken());
  // Awake was put off, not skipped: it comes with the first activation.
  copy->SetActive(true);
  EXPECT_TRUE(copy->GetComponent<Linker>()->awoken());
}

TEST_F(CloneFixture, RefToADestroyedReferenceCopiesAsNull) {
  GameObject& doomed = engine.CreateObject("doomed");
  linker->list.push_back(Ref<GameObject>(&doomed));
  engine.Destroy(&doomed);
  // The frame lets the destruction finish, so that the Ref in the list leads nowhere before the
  // copy is made.
  engine.Step();
  GameObject* copy = engine.Instantiate(prototype);
  EXPECT_EQ(copy->GetComponent<Linker>()->list.back().get(), nullptr);
}

}  // namespace
}  // namespace kestrel::testing
