/*
 * Follows a Singleton component through its life: made on first read, kept in the persistent
 * scene, gone with its engine and refused after a quit. HasInstance only asks, while Instance
 * makes an object when there is none. The state behind them belongs to the type and not to an
 * engine, so tests that use the same type share it.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include "support/TestTypes.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

class KeptService : public Singleton<KeptService> {
 public:
  static void describe(TypeBuilder<KeptService>& t) { t.Base<Behaviour>(); }
};
KESTREL_TEST_TYPE(KeptService);

// A type of its own: the quitting flag is static and stays raised for the rest of the run.
class QuitService : public Singleton<QuitService> {
 public:
  static void describe(TypeBuilder<QuitService>& t) { t.Base<Behaviour>(); }
};
KESTREL_TEST_TYPE(QuitService);

namespace {

TEST(Singleton, FirstReadMakesAnObjectNamedAfterTheTypeThatSurvivesSceneLoads) {
  Engine engine;
  EXPECT_FALSE(KeptService::HasInstance());
  KeptService* made = KeptService::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name, "KeptService");
  EXPECT_EQ(made->gameObject().scene(), &engine.persistentScene());
  EXPECT_EQ(KeptService::Instance(), made);
  EXPECT_TRUE(KeptService::HasInstance());
  EXPECT_FALSE(KeptService::IsDestroyed());
}

TEST(Singleton, KeepsTheFirstCreatedAndLeavesLaterCopiesAlone) {
  Engine engine;
  auto* first = engine.CreateObject("a").AddComponent<KeptService>();
  // Neither object has been read through Instance yet, so the first holds its place by being
  // created first.
  auto* second = engine.CreateObject("b").AddComponent<KeptService>();
  engine.Step();
  EXPECT_EQ(KeptService::Instance(), first);
  EXPECT_EQ(first->gameObject().scene(), &engine.persistentScene());
  EXPECT_EQ(second->gameObject().scene(), &engine.activeScene());
  EXPECT_FALSE(second->gameObject().destroyed());
}

TEST(Singleton, ReadsNothingOnceItsObjectIsGone) {
  {
    // The inner scope destroys the engine and its objects before the check, which therefore runs
    // with no engine alive.
    Engine engine;
    KeptService::Instance();
  }
  EXPECT_FALSE(KeptService::HasInstance());
}

TEST(Singleton, AfterQuitYieldsNothingAndSaysWhy) {
  Engine engine;
  QuitService::Instance();
  // The instance has to exist before the quit: its destruction logs the first message and leaves
  // the type marked as destroyed, so the later read returns null instead of making a new object.
  engine.Quit();
  EXPECT_TRUE(engine.log().Contains("QuitService [Pim.Singleton] instance destroyed"));
  EXPECT_FALSE(QuitService::HasInstance());
  EXPECT_TRUE(QuitService::IsDestroyed());
  EXPECT_EQ(QuitService::Instance(), nullptr);
  EXPECT_TRUE(engine.log().Contains(
      "QuitService [Pim.Singleton] is already destroyed. Returning null. Please check HasInstance first before "
      "accessing instance in destructor."));
}

}  // namespace
}  // namespace kestrel
