/*
 * Opens and closes a modal panel and checks what it does to the things behind it. SetUp() fills
 * the panel's lists while it is inactive; activating it then locks the objects, buttons and agent
 * and puts up the flags, and deactivating it releases them. The release writes fixed values and
 * does not bring back the earlier state.
 */
#include "interface/ToEnableOrDisableInteractionScript.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/NavMeshAgent.h"
#include "platform/TypeRegistry.h"

namespace kestrel {
namespace {

// A modal panel over two objects, two buttons, two flag images and a walking agent; one object
// and one button were already hidden or locked before the panel opened.
struct ModalPanelTest : ::testing::Test {
  Engine engine;
  GameObject& shown = engine.CreateObject("Shown");
  GameObject& hiddenBefore = engine.CreateObject("HiddenBefore");
  Button* unlocked = engine.CreateObject("Unlocked").AddComponent<Button>();
  Button* lockedBefore = engine.CreateObject("LockedBefore").AddComponent<Button>();
  Image* flagA = engine.CreateObject("FlagA").AddComponent<Image>();
  Image* flagB = engine.CreateObject("FlagB").AddComponent<Image>();
  NavMeshAgent* agent = engine.CreateObject("Guide").AddComponent<NavMeshAgent>();
  SpriteRef usFlag = std::make_shared<Sprite>(Sprite{"flag_us"});
  GameObject& panel = engine.CreateObject("Panel");
  ToEnableOrDisableInteractionScript* modal = nullptr;

  void SetUp() override {
    hiddenBefore.SetActive(false);
    lockedBefore->interactable = false;
    agent->speed = 3.5f;
    // Inactive before the script is added, so opening the panel in a test is what first runs it
    // with full lists.
    panel.SetActive(false);
    panel.AddComponent<Animator>();
    modal = panel.AddComponent<ToEnableOrDisableInteractionScript>();
    // The empty entry in the middle shows that the script skips it and still reaches the one after
    // it.
    modal->objToDisable = {&shown, nullptr, &hiddenBefore};
    modal->btnToDisable = {unlocked, nullptr, lockedBefore};
    modal->agent = agent;
  }
};

TEST_F(ModalPanelTest, LocksWhatIsBehindWhileOpenAndUnlocksEverythingWhenClosed) {
  modal->flagImages = {flagA, flagB};
  modal->flagsSprites = {usFlag, usFlag};
  panel.SetActive(true);
  EXPECT_FALSE(shown.activeSelf());
  EXPECT_FALSE(unlocked->interactable);
  EXPECT_EQ(agent->speed, 0.f);
  EXPECT_EQ(flagA->overrideSprite, usFlag);
  EXPECT_EQ(flagB->overrideSprite, usFlag);

  panel.SetActive(false);
  EXPECT_TRUE(shown.activeSelf());
  // Shown although it was hidden before the panel opened; the same goes for the locked button
  // below.
  EXPECT_TRUE(hiddenBefore.activeSelf());
  EXPECT_TRUE(unlocked->interactable);
  EXPECT_TRUE(lockedBefore->interactable);
  // Closing sets the speed to 7, not back to the 3.5 from SetUp().
  EXPECT_EQ(agent->speed, 7.f);
  EXPECT_EQ(flagA->overrideSprite, usFlag);
}

TEST_F(ModalPanelTest, AFlagImageWithoutAPictureKeepsWhatItShows) {
  modal->flagImages = {flagA, flagB};
  // One picture for two images: the second index has no sprite, so that image is left alone.
  modal->flagsSprites = {usFlag};
  panel.SetActive(true);
  EXPECT_EQ(flagA->overrideSprite, usFlag);
  EXPECT_EQ(flagB->overrideSprite, nullptr);
}

TEST_F(ModalPanelTest, ToSetAnimatorSwitchesItsOwnAnimatorOff) {
  panel.SetActive(true);
  // Called by name through the registry, which also proves that the method is registered under
  // that name.
  ASSERT_TRUE(TypeRegistry::Call(*modal, "ToSetAnimator", {}));
  EXPECT_FALSE(panel.GetComponent<Animator>()->enabled());
}

}  // namespace
}  // namespace kestrel
