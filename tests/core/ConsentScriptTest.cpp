/*
 * Runs the consent scene from the game's content and checks where its gate leads: it asks on a
 * first start, remembers acceptance, asks again after a refusal and skips the dialog when consent
 * is stored. The tests boot the scene, press buttons by name and step one more frame where a scene
 * change has to take effect. The answer is kept in the engine's prefs under IsFirstTime, where 1
 * means accepted.
 */
#include "core/ConsentScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Analytics.h"
#include "platform/Button.h"
#include "platform/ContentLibrary.h"
#include "platform/Device.h"
#include "platform/Engine.h"

namespace kestrel {
namespace {

struct ConsentTest : ::testing::Test {
  Engine engine;

  // Install returns an empty text on success; a failure here keeps the test body from running.
  void SetUp() override { ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), ""); }

  // The consent scene through its first frame, when the gate runs.
  void Boot() {
    ASSERT_TRUE(engine.OpenScene("Consent"));
    engine.Step();
  }
  GameObject* Dialog() { return engine.activeScene().FindRoot("Canvas")->FindChild("ConsentDialog"); }
  bool Press(const std::string& button) { return Dialog()->FindChild(button)->GetComponent<Button>()->Press(); }
};

TEST_F(ConsentTest, FirstStartAsksAndAcceptingIsRemembered) {
  Boot();
  EXPECT_TRUE(engine.analytics().IsStarted());
  ASSERT_TRUE(Dialog()->activeSelf());
  ASSERT_TRUE(Press("YesButton"));
  EXPECT_FALSE(Dialog()->activeSelf());
  EXPECT_EQ(engine.prefs().GetInt("IsFirstTime"), 1);
  engine.Step();
  EXPECT_EQ(engine.activeScene().name(), "Splash");
}

TEST_F(ConsentTest, RefusingGoesOnWithoutStoringSoTheNextStartAsksAgain) {
  Boot();
  ASSERT_TRUE(Press("NoButton"));
  engine.Step();
  EXPECT_EQ(engine.activeScene().name(), "Splash");
  EXPECT_FALSE(engine.prefs().HasKey("IsFirstTime"));
  // The engine and its prefs are the same as before, so booting again stands for the next start.
  Boot();
  EXPECT_TRUE(Dialog()->activeSelf());
}

TEST_F(ConsentTest, ConsentGivenBeforeGoesOnWithoutAsking) {
  engine.prefs().SetInt("IsFirstTime", 1);
  Boot();
  EXPECT_EQ(engine.activeScene().name(), "Splash");
}

TEST_F(ConsentTest, LinkButtonsOpenThePolicyAddresses) {
  Boot();
  ASSERT_TRUE(Press("PrivacyPolicyButton"));
  ASSERT_TRUE(Press("TermsButton"));
  EXPECT_THAT(Device::Current().openedUrls, ::testing::ElementsAre("https://kestrel-game.example/privacy-policy",
                                                                    "https://kestrel-game.example/terms-and-conditions"));
}

}  // namespace
}  // namespace kestrel
