// The level's pickups on the game's player rig: weapon gifts, consumable gifts, the remote-bomb
// trigger, the dropped weapon and the hold-to-collect item.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PlayerRigScene.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/CharacterController.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/kits/WeaponInventory.h"
#include "player/BoxGiftGun.h"
#include "player/DoublePistol.h"
#include "player/GrenadeGift.h"
#include "player/GrenadeHandlerScript.h"
#include "player/HealthKitHandlerScript.h"
#include "player/InGameWeaponPickupScript.h"
#include "player/MedkitGift.h"
#include "player/PickupHooks.h"
#include "player/PlayerControllerWrapperScript.h"
#include "player/PlayerPickUpItemScript.h"
#include "player/ThumperGun.h"
#include "player/TriggerWeaponOnCollisionScript.h"

namespace kestrel::testing {
namespace {

// The tests hand colliders to OnTriggerEnter themselves instead of walking the player into a
// trigger, so what a pickup does at once can be checked before the next frame.
class Pickups : public PlayerRigScene {
 protected:
  void SetUp() override {
    PlayerRigScene::SetUp();
    // Stored before Spawn so that the player comes up holding weapon 17, the starting point the
    // later checks compare with.
    PlayerPrefs::SetInt("EquipedWeaponID", 17);
    Spawn();
    inventory = player->GetComponent<WeaponInventory>();
  }

  // The character controller serves as the player's collider, the one the pickups react to.
  Collider& Body() { return *player->GetComponent<CharacterController>(); }
  // A collider that does not belong to the player. Every call adds another object to the scene.
  Collider& Stranger() {
    GameObject& o = engine.CreateObject("Enemy");
    return *o.AddComponent<BoxCollider>();
  }

  template <class T>
  T& Gift(const std::string& name = "Gift") {
    GameObject& o = engine.CreateObject(name);
    return *o.AddComponent<T>();
  }

  // Steps a frame first so that a pending removal takes effect. Find passes over inactive objects
  // too, so a merely hidden object would also count as gone.
  bool Gone(const std::string& name) {
    engine.Step();
    return engine.Find(name) == nullptr;
  }

  WeaponInventory* inventory = nullptr;
};

// The tag does double duty: it picks the gift class in Make and is the store key that marks the
// weapon as owned.
struct WeaponGiftCase {
  const char* tag;
  int index;
};

void PrintTo(const WeaponGiftCase& c, std::ostream* out) { *out << c.tag; }

class WeaponGifts : public Pickups, public ::testing::WithParamInterface<WeaponGiftCase> {
 protected:
  // A tag other than the two named here falls through to BoxGiftGun, so a case for a new gift
  // class needs its own branch.
  WeaponGift& Make() {
    const std::string tag = GetParam().tag;
    if (tag == "DoublePistol") return Gift<DoublePistol>();
    if (tag == "thumper") return Gift<ThumperGun>();
    return Gift<BoxGiftGun>();
  }
};

// The weapon is in the player's hands at once, owned in the store and equipped next mission.
TEST_P(WeaponGifts, AWeaponGiftIsHeldOwnedAndEquipped) {
  const WeaponGiftCase& c = GetParam();
  WeaponGift& gift = Make();
  // Gives the gift a frame to start before something touches it.
  engine.Step();
  // A stranger's touch must leave 17 in hand and the gift in place for the player.
  gift.OnTriggerEnter(Stranger());
  EXPECT_EQ(inventory->currentIndex(), 17);
  gift.OnTriggerEnter(Body());
  EXPECT_EQ(inventory->currentIndex(), c.index);
  EXPECT_EQ(PlayerPrefs::GetInt(c.tag), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("EquipedWeaponID"), c.index);
  EXPECT_TRUE(Gone("Gift"));
}

// For example, the thumper case expects weapon 11 in hand, 1 stored under "thumper" and 11 stored
// as the weapon to equip.
INSTANTIATE_TEST_SUITE_P(ByGift, WeaponGifts,
                         ::testing::Values(WeaponGiftCase{"DoublePistol", 6}, WeaponGiftCase{"thumper", 11},
                                           WeaponGiftCase{"CQ16", 24}));

TEST_F(Pickups, AGrenadeGiftMakesTheButtonReadyAtOnce) {
  PlayerPrefs::SetInt("haveGrenades", 0);
  GameObject& hud = engine.CreateObject("GrenadeButton");
  // Inactive until the fields are set, so that the handler starts with its widgets assigned and
  // the empty store switches the button off.
  hud.SetActive(false);
  auto* button = hud.AddComponent<Button>();
  auto* fill = engine.CreateObject("Fill").AddComponent<Image>();
  auto* label = engine.CreateObject("Count").AddComponent<Text>();
  GameObject& blocker = engine.CreateObject("Blocker");
  auto* handler = hud.AddComponent<GrenadeHandlerScript>();
  handler->btnGrenade = button;
  handler->filler = fill;
  handler->grenadeCounterTM = label;
  handler->grenadeBlocker = &blocker;
  hud.SetActive(true);
  ASSERT_FALSE(button->interactable);

  auto& gift = Gift<GrenadeGift>();
  engine.Step();
  // The handler's count, label, button, blocker and fill are checked without another frame, so the
  // gift has to update the running handler as well as the store.
  gift.OnTriggerEnter(Body());
  EXPECT_EQ(PlayerPrefs::GetInt("haveGrenades"), 1);
  EXPECT_EQ(handler->grenadeCounter, 1);
  EXPECT_EQ(label->text(), "1");
  EXPECT_TRUE(button->interactable);
  EXPECT_FALSE(blocker.activeSelf());
  // Unlike a kit gift, a grenade gift also fills the bar.
  EXPECT_EQ(fill->fillAmount(), 1);
  EXPECT_TRUE(Gone("Gift"));
}

TEST_F(Pickups, AKitGiftMakesTheButtonPressableAndLeavesItsFill) {
  PlayerPrefs::SetInt("haveHealthKit", 0);
  GameObject& hud = engine.CreateObject("KitButton");
  hud.SetActive(false);
  auto* button = hud.AddComponent<Button>();
  auto* fill = engine.CreateObject("Fill").AddComponent<Image>();
  auto* handler = hud.AddComponent<HealthKitHandlerScript>();
  handler->btnHealthKit = button;
  handler->filler = fill;
  hud.SetActive(true);

  auto& gift = Gift<MedkitGift>();
  engine.Step();
  gift.OnTriggerEnter(Stranger());
  EXPECT_EQ(handler->healthKitCounter, 0);
  gift.OnTriggerEnter(Body());
  EXPECT_EQ(PlayerPrefs::GetInt("haveHealthKit"), 1);
  EXPECT_EQ(handler->healthKitCounter, 1);
  EXPECT_TRUE(button->interactable);
  // Still the 0 from starting with an empty store: the button can be pressed although its bar
  // looks empty.
  EXPECT_EQ(fill->fillAmount(), 0);
  EXPECT_TRUE(Gone("Gift"));
}

TEST_F(Pickups, TheRemoteBombTriggerReactsOnce) {
  GameObject& effect = engine.CreateObject("Effect");
  GameObject& shown = engine.CreateObject("Shown");
  shown.SetActive(false);
  GameObject& hidden = engine.CreateObject("Hidden");
  GameObject& object = engine.CreateObject("BombTrigger");
  object.SetActive(false);
  auto* trigger = object.AddComponent<TriggerWeaponOnCollisionScript>();
  trigger->effect = &effect;
  trigger->objToEnable = {&shown};
  trigger->objToDisable = {&hidden};
  object.SetActive(true);
  auto& wrapper = *player->GetComponent<PlayerControllerWrapperScript>();

  // A touch by someone else must not use up the single reaction.
  trigger->OnTriggerEnter(Stranger());
  EXPECT_FALSE(trigger->done());
  trigger->OnTriggerEnter(Body());
  EXPECT_EQ(inventory->currentIndex(), 31);
  // The bomb is in hand as weapon 31, while the wrapper still names the previous weapon.
  EXPECT_EQ(wrapper.weaponToEquipID, 17);
  EXPECT_FALSE(effect.activeSelf());
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_FALSE(hidden.activeSelf());

  // Moves the state away from what the trigger set up. A second reaction would bring back 31 and
  // show the object again, so both checks below would catch it.
  inventory->SwitchWeapon(4);
  shown.SetActive(false);
  trigger->OnTriggerEnter(Body());
  EXPECT_EQ(inventory->currentIndex(), 4);
  EXPECT_FALSE(shown.activeSelf());
  // Unlike the gifts, the trigger stays in the scene after use.
  EXPECT_FALSE(Gone("BombTrigger"));
}

// Each appearance shows one model of a fresh draw; taking it holds the weapon for this mission.
TEST_F(Pickups, TheDroppedWeaponIsOneDrawnCandidateHeldForThisMissionOnly) {
  GameObject& root = engine.CreateObject("WeaponPickUp");
  // Inactive while the lists are filled, because a draw is made each time the object is switched
  // on.
  root.SetActive(false);
  auto* pickup = root.AddComponent<InGameWeaponPickupScript>();
  pickup->weaponOrgGameID = {4, 6, 11, 13, 14};
  // These are positions in the list above, not weapon numbers. A draw of 0 leads to position 1 and
  // weapon 6, a draw of 1 to weapon 11, a draw of 2 to position 4 and weapon 14.
  pickup->equipedWeaponID = {1, 2, 4};
  for (int i = 0; i < 3; ++i) {
    GameObject& model = engine.CreateObject("Model" + std::to_string(i));
    model.SetParent(&root);
    pickup->weaponModels.emplace_back(&model);
  }
  std::vector<int> drawn;
  for (int appearance = 0; appearance < 12; ++appearance) {
    root.SetActive(true);
    ASSERT_GE(pickup->weaponID, 0);
    ASSERT_LT(pickup->weaponID, 3);
    // Exactly the model at the drawn position may be visible; the ones left from earlier draws
    // have to be hidden again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pickup->weaponModels[std::size_t(i)]->activeSelf(), i == pickup->weaponID);
    drawn.push_back(pickup->weaponID);
    const int expected = pickup->weaponOrgGameID[std::size_t(pickup->equipedWeaponID[std::size_t(pickup->weaponID)])];
    pickup->OnTriggerEnter(Body());
    // Taking the pickup hides it and does not destroy it, which is what lets the loop switch it on
    // again.
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(inventory->currentIndex(), expected);
  }
  // With even draws, twelve equal results in a row have a chance of 3 x (1/3)^12, about 1 in
  // 177,000, so a failure points to a draw that does not vary.
  EXPECT_GT(std::set<int>(drawn.begin(), drawn.end()).size(), 1u);
  // The store must keep the old weapon and gain no ownership, in contrast to the weapon gifts.
  EXPECT_EQ(PlayerPrefs::GetInt("EquipedWeaponID"), 17);
  EXPECT_EQ(PlayerPrefs::GetInt("DoublePistol"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("thumper"), 0);
}

// A remote bomb armed on the spot where a soldier dropped his weapon: the pickup waits, or the
// bomb would be out of hand for good and its level could never end.
TEST_F(Pickups, TheDroppedWeaponWaitsWhileTheRemoteBombIsInHand) {
  GameObject& root = engine.CreateObject("WeaponPickUp");
  auto* pickup = root.AddComponent<InGameWeaponPickupScript>();
  // Weapon 4 is the one candidate, so a pickup that failed to wait would show up as 4 in hand.
  pickup->weaponOrgGameID = {4};
  pickup->equipedWeaponID = {0};
  inventory->SwitchWeapon(PlayerControllerWrapperScript::kRemoteBombIndex);
  pickup->OnTriggerEnter(Body());
  EXPECT_TRUE(root.activeSelf());
  EXPECT_EQ(inventory->currentIndex(), PlayerControllerWrapperScript::kRemoteBombIndex);
}

// Adds an item with its button, bar, effect and icon. The two hooks write into the fixture's
// vectors, so a test can see what was reported and how often.
class HoldToCollect : public Pickups {
 protected:
  void SetUp() override {
    Pickups::SetUp();
    PickupHooks& hooks = PickupHooks::Get();
    hooks.collectObjective = [this](int level) { objectives.push_back(level); };
    hooks.popUp = [this](const std::string& message) { popUps.push_back(message); };
    button = &engine.CreateObject("HoldButton");
    button->SetActive(false);
    GameObject& bar = engine.CreateObject("Filler");
    bar.SetActive(false);
    fill = bar.AddComponent<Image>();
    // Starts empty, so that any fill read later comes from holding.
    fill->SetFillAmount(0);
    effect = &engine.CreateObject("Effect");
    icon = &engine.CreateObject("BombIcon");
    icon->SetActive(false);
    picked = &engine.CreateObject("Bomb");
    picked->SetActive(false);
    GameObject& object = engine.CreateObject("Item");
    item = object.AddComponent<PlayerPickUpItemScript>();
    item->objToPick = picked;
    item->filler = fill;
    item->btnPressButton = button;
    item->effect = effect;
    item->bombIcon = icon;
    item->messageOnPickup = "Bomb collected";
  }

  // Frames of holding until the item is taken, at most `limit`.
  int HoldUntilTaken(int limit) {
    // Pressed once and not released, so the loop measures a single unbroken hold.
    item->OnButtonDown();
    for (int frame = 1; frame <= limit; ++frame) {
      engine.Step();
      if (item->complete()) return frame;
    }
    // Not a possible frame count, so running into the limit fails the caller's check on the time.
    return -1;
  }

  std::vector<int> objectives;
  std::vector<std::string> popUps;
  GameObject* button = nullptr;
  Image* fill = nullptr;
  GameObject* effect = nullptr;
  GameObject* icon = nullptr;
  GameObject* picked = nullptr;
  PlayerPickUpItemScript* item = nullptr;
};

TEST_F(HoldToCollect, WalkingUpShowsTheButtonAndLeavingEmptiesAndHidesIt) {
  item->OnTriggerEnter(Body());
  EXPECT_TRUE(button->activeSelf());
  EXPECT_TRUE(fill->gameObject().activeSelf());
  EXPECT_FALSE(effect->activeSelf());
  item->OnButtonDown();
  // Well short of the 2.2 s a full hold takes, so the item is still there to walk away from.
  engine.RunFor(1);
  item->OnButtonUp();
  // Read before the next frame: letting go does not clear the bar at once, while leaving the
  // trigger does.
  EXPECT_GT(fill->fillAmount(), 0);
  item->OnTriggerExit(Body());
  EXPECT_EQ(fill->fillAmount(), 0);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(fill->gameObject().activeSelf());
  EXPECT_TRUE(effect->activeSelf());
}

// The tasks pile up, one per frame of the hold: the bar speeds up, and at 60 frames a second the
// item is taken after about 2.2 s. Letting go empties the bar, and the next hold starts over.
TEST_F(HoldToCollect, HoldingFillsFasterAndFasterReleasingEmptiesTheBar) {
  item->OnTriggerEnter(Body());
  item->OnButtonDown();
  engine.RunFor(0.5);
  const float early = fill->fillAmount();
  engine.RunFor(0.5);
  const float later = fill->fillAmount() - early;
  // A steady rate would make both halves equal. With one more equal task every frame, the fill
  // grows with the square of the time: twice the time gives four times the fill, so the second
  // half adds about three times the first.
  EXPECT_GT(later, 2 * early);
  item->OnButtonUp();
  engine.Step();
  EXPECT_EQ(fill->fillAmount(), 0);
  // A further second shows that the tasks of the abandoned hold have stopped and do not fill the
  // bar again.
  engine.RunFor(1);
  EXPECT_EQ(fill->fillAmount(), 0);

  const int frames = HoldUntilTaken(600);
  // Accepts 1.9 to 2.5 s, or 114 to 150 frames, far below the limit of 600. A bar that had kept
  // some of the first hold would finish early.
  EXPECT_NEAR(frames / 60.0, 2.2, 0.3);
  EXPECT_EQ(objectives, std::vector<int>{6});
  EXPECT_EQ(popUps, std::vector<std::string>{"Bomb collected"});
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_FALSE(picked->activeSelf());
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(item->gameObject().activeSelf());
  engine.RunFor(1);
  // Many tasks were running when the bar filled up, yet the objective may be reported just once,
  // even a second later.
  EXPECT_EQ(objectives.size(), 1u);
}

}  // namespace
}  // namespace kestrel::testing
