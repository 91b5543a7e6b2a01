/*
 * Drives a spawned player through single engine frames and checks how the controller treats hit
 * points, jumps, stance, movement sounds and ladders. Spawn has to come before any use of pc,
 * because it is what sets the pointer; the tests then overwrite the controller's fields to reach
 * the state they need. Buttons and axes are set before a step, and the outcome is read afterwards
 * from the mover, the audio plays, the labels or the controller itself. Damage is the exception,
 * as its effects are checked without a frame in between. Regeneration is switched off where it
 * would blur a count of hit points.
 */
#include "player/playercontroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PlayerRigScene.h"
#include "core/SoundHandlerScript.h"
#include "platform/AudioSource.h"
#include "platform/CharacterController.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TouchInput.h"
#include "platform/VirtualButtonInput.h"
#include "platform/kits/BodyTurnController.h"
#include "platform/kits/LookController.h"
#include "platform/kits/WeaponInventory.h"
#include "player/LadderVolume.h"

namespace kestrel::testing {
namespace {

constexpr double kQuarter = 0.25;  // a frame time that sums exactly

class Player : public PlayerRigScene {
 protected:
  CharacterController& mover() { return *player->GetComponent<CharacterController>(); }
  AudioSource& movementSource() { return *player->FindChild("MovementAudio")->GetComponent<AudioSource>(); }

  // Steps until the mover is grounded again, then one frame more on the ground.
  void Settle() {
    // The wait is bounded at 240 frames, so a player that never lands cannot keep the test running
    // for ever.
    for (int i = 0; i < 240 && !mover().isGrounded(); ++i) engine.Step();
    engine.Step();
  }
};

struct FallCase {
  int airborneFrames;  // quarter seconds, the landing frame included
  float falldamage;
  float loss;
};
// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay in the same
// namespace as the case type. It makes a failed case readable.
void PrintTo(const FallCase& c, std::ostream* os) {
  *os << c.airborneFrames * kQuarter << " s airborne, falldamage " << c.falldamage;
}

class FallDamage : public Player, public ::testing::WithParamInterface<FallCase> {};

// The player hangs without gravity for whole quarter seconds, then drops onto the ground in one.
TEST_P(FallDamage, CostsAirTimeTimesTheFactorTwiceOnlyAboveTheThreshold) {
  Spawn({0, 10, 0});
  // Regeneration would give back part of the loss that is measured.
  pc->regen = 0;
  pc->gravity = 0;
  pc->falldamage = GetParam().falldamage;
  // Starts at 1 because the landing frame counts as air time too: 9 frames are 8 hanging ones and
  // the drop.
  for (int i = 1; i < GetParam().airborneFrames; ++i) engine.Step(kQuarter);
  ASSERT_FALSE(mover().isGrounded());
  // Strong enough to cover the 10 m in one frame: even half of 1000 * 0.25 * 0.25 is about 31 m.
  pc->gravity = 1000;
  engine.Step(kQuarter);
  ASSERT_TRUE(mover().isGrounded());
  EXPECT_FLOAT_EQ(pc->hitpoints, 500 - GetParam().loss);
}

// Eight quarters are exactly 2 s and still cost nothing, so the threshold itself is free. Nine are
// 2.25 s and cost 2.25 * 10 * 2 = 45: the whole air time counts, not just the part above 2 s.
INSTANTIATE_TEST_SUITE_P(AirTimes, FallDamage,
                         ::testing::Values(FallCase{4, 10, 0}, FallCase{8, 10, 0}, FallCase{9, 10, 45},
                                           FallCase{10, 10, 50}));

struct HudCase {
  float hitpoints;
  const char* text;
  float fill;
};
void PrintTo(const HudCase& c, std::ostream* os) { *os << c.hitpoints << " hit points"; }

class HealthHud : public Player, public ::testing::WithParamInterface<HudCase> {};

// The bar follows the rounded number, not the hit points: 12.5 / 5 = 2.5 rounds to 2 and fills
// 0.02, while 17.5 / 5 = 3.5 rounds to 4. Below zero the two part: -7.5 / 5 = -1.5 shows "-2" but
// the bar stays at 0. A result of -0.2 has to read "0", without a minus sign.
TEST_P(HealthHud, ShowsAFifthOfTheHitPointsRoundedHalfToEven) {
  Spawn();
  // Labels outside the rig, so that they outlive a player the case kills.
  Text& label = *engine.CreateObject("label").AddComponent<Text>();
  Image& bar = *engine.CreateObject("bar").AddComponent<Image>();
  pc->healthtext = &label;
  pc->healthBar = &bar;
  pc->regen = 0;
  pc->hitpoints = GetParam().hitpoints;
  engine.Step();
  EXPECT_EQ(label.text(), GetParam().text);
  EXPECT_FLOAT_EQ(bar.fillAmount(), GetParam().fill);
}

INSTANTIATE_TEST_SUITE_P(HitPoints, HealthHud,
                         ::testing::Values(HudCase{500, "100", 1}, HudCase{499.9f, "100", 1},
                                           HudCase{12.5f, "2", 0.02f}, HudCase{17.5f, "4", 0.04f},
                                           HudCase{-7.5f, "-2", 0}, HudCase{-1, "0", 0}));

// The label's text is kept between frames; it follows each change of the number, and a frame
// puts it back over whatever else wrote the label.
TEST_F(Player, HealthLabelFollowsTheNumberFrameAfterFrame) {
  Spawn();
  Text& label = *engine.CreateObject("label").AddComponent<Text>();
  pc->healthtext = &label;
  pc->regen = 0;
  // 499.9 rounds to the same 100 as 500, so the text has to stay. 2 hit points are 0.4 and show
  // "0" although the player is still alive, which lets the last entry go back up to 500.
  const std::pair<float, const char*> frames[] = {{500, "100"}, {499.9f, "100"}, {250, "50"}, {2, "0"}, {500, "100"}};
  for (const auto& [hitpoints, text] : frames) {
    pc->hitpoints = hitpoints;
    engine.Step();
    EXPECT_EQ(label.text(), text) << hitpoints << " hit points";
  }
  label.SetText("written elsewhere");
  engine.Step();
  EXPECT_EQ(label.text(), "100");
}

TEST_F(Player, HeldJumpStartsOnlyAfterTheIntervalSinceTheLastLanding) {
  Spawn();
  VirtualButtonInput::PressButton("Jump");
  std::vector<double> landings, takeOffs;
  // Six seconds leave room for at least two waits of 1.5 s with the jumps between them. Comparing
  // the ground state before and after each step catches the very frame of a landing or take-off.
  for (int i = 0; i < 60 * 6; ++i) {
    const bool before = mover().isGrounded();
    engine.Step();
    const bool after = mover().isGrounded();
    if (!before && after) landings.push_back(engine.clock().time);
    if (before && !after) takeOffs.push_back(engine.clock().time);
  }
  // Each take-off is paired with the landing of the same index, so there must be at least as many
  // landings; the player may end the run on the ground with one more.
  ASSERT_GE(takeOffs.size(), 2u);
  ASSERT_GE(landings.size(), takeOffs.size());
  for (std::size_t i = 0; i < takeOffs.size(); ++i) {
    // The first "landing" is the first frame: a new player counts as airborne until it moves.
    const double wait = takeOffs[i] - landings[i];
    // The button is read once a frame, so the jump can come up to one frame after the interval
    // ends but not before it. The 1e-3 absorbs rounding in the summed times.
    EXPECT_GT(wait, 1.5 - 1e-3) << "jump " << i;
    EXPECT_LE(wait, 1.5 + 1.0 / 60 + 1e-3) << "jump " << i;
  }
}

struct DeathCase {
  float hitpoints;
  bool dies;
};
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.hitpoints << " hit points"; }

class Death : public Player, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Death, AtZeroOrBelowPlaysTheDieCueAndLeavesADeadPlayerInItsPlace) {
  GameObject& sound = engine.CreateObject("SoundManager");
  auto* shs = sound.AddComponent<SoundHandlerScript>();
  shs->otherSource = sound.AddComponent<AudioSource>();
  // Keeps the source from starting by itself, so that the die cue is the only play expected on it.
  shs->otherSource->playOnAwake = false;
  shs->dieSFX = {Clip("die")};
  // A place and a turn away from the defaults, so that a dead player left at the origin or
  // unturned would fail.
  Spawn({3, 0, 4});
  player->transform().SetEulerAngles({0, 90, 0});
  pc->hitpoints = GetParam().hitpoints;  // regeneration on: death is checked before it
  // The Ref turns empty when the object is destroyed, whereas the raw player pointer would go on
  // holding its old address.
  Ref<GameObject> alive(player);
  engine.Step();

  EXPECT_EQ(!alive, GetParam().dies);
  GameObject* dead = engine.FindWithTag("DeadPlayer");
  EXPECT_EQ(dead != nullptr, GetParam().dies);
  EXPECT_EQ(ClipsOn("SoundManager"), GetParam().dies ? std::vector<std::string>{"die"} : std::vector<std::string>{});
  if (!dead) return;
  EXPECT_NEAR(dead->transform().position().x, 3, 1e-4);
  EXPECT_NEAR(dead->transform().position().z, 4, 1e-4);
  EXPECT_NEAR(dead->transform().eulerAngles().y, 90, 1e-3);
}

// Regeneration adds 100 a second, so if it ran first, 0 would rise by 100 / 60 = 1.67 and the
// player would live. 0.01 shows that the limit is zero itself.
INSTANTIATE_TEST_SUITE_P(HitPoints, Death,
                         ::testing::Values(DeathCase{0, true}, DeathCase{-3, true}, DeathCase{0.01f, false}));

TEST_F(Player, PainSoundsNeverRepeatAndSlotZeroHoldsTheOnePlayedLast) {
  Spawn();
  pc->regen = 0;
  engine.Step();
  pc->hurtsounds = {Clip("hurt0"), Clip("hurt1"), Clip("hurt2")};
  // Slot zero counts as played last even before the first pain, so hurt0 must not be the first
  // sound.
  std::string last = "hurt0";
  for (int i = 0; i < 20; ++i) {
    // No frame passes between the calls, so each one has to start its sound at once, whatever the
    // voice source is still playing.
    pc->Damage(1);
    const std::vector<std::string> played = ClipsOn("VoiceAudio");
    ASSERT_EQ(played.size(), std::size_t(i + 1));
    EXPECT_NE(played.back(), last);
    EXPECT_EQ(pc->hurtsounds[0]->name, played.back());
    last = played.back();
  }
  // Sorted, the list must still be the same three clips: bringing the played one to slot zero may
  // reorder the entries but not lose or double one.
  std::vector<std::string> kept;
  for (const ClipRef& c : pc->hurtsounds) kept.push_back(c->name);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"hurt0", "hurt1", "hurt2"}));
  EXPECT_FLOAT_EQ(pc->hitpoints, 480);
  EXPECT_LT(player->FindChild("Head/MainCamera")->GetComponent<LookController>()->pitch(), 0) << "kicked up";
}

TEST_F(Player, PainIsSilentWhileAMovementSoundPlaysOrWithFewerThanTwoClips) {
  Spawn();
  pc->regen = 0;
  engine.Step();
  // Each Damage call meets just one of the two conditions: first two clips while the movement
  // source plays, then one clip with it stopped. The hit points are lost either way, 500 - 10 - 10
  // = 480.
  pc->hurtsounds = {Clip("hurt0"), Clip("hurt1")};
  movementSource().clip = Clip("walk", 1);
  movementSource().loop = true;
  movementSource().Play();
  pc->Damage(10);
  movementSource().Stop();
  pc->hurtsounds = {Clip("hurt0")};
  pc->Damage(10);
  EXPECT_TRUE(ClipsOn("VoiceAudio").empty());
  EXPECT_FLOAT_EQ(pc->hitpoints, 480);
}

struct CrouchCase {
  const char* name;
  bool ceiling;
  bool startCrouched;
  bool byJump;  // else by pressing "Crouch"
  bool endCrouched;
};
void PrintTo(const CrouchCase& c, std::ostream* os) { *os << c.name; }

class Crouch : public Player, public ::testing::WithParamInterface<CrouchCase> {};

TEST_P(Crouch, TogglesOnlyWhenNothingIsWithinTheRayUpward) {
  // Only 0.1 above a standing height of 2, so the player fits below it, yet the upward ray refuses
  // the change in both directions.
  if (GetParam().ceiling) Box({0, 2.6f, 0}, {4, 1, 4});  // underside at 2.1
  Spawn();
  pc->crouching = GetParam().startCrouched;
  engine.RunFor(1.6);  // past the first jump interval
  const char* button = GetParam().byJump ? "Jump" : "Crouch";
  // Held for a single frame, so that the stance is asked to change once.
  VirtualButtonInput::PressButton(button);
  engine.Step();
  VirtualButtonInput::ReleaseButton(button);
  if (GetParam().byJump) {
    EXPECT_FALSE(mover().isGrounded()) << "the jump happens either way";
  }
  Settle();
  EXPECT_EQ(pc->crouching, GetParam().endCrouched);
  EXPECT_FLOAT_EQ(mover().height, GetParam().endCrouched ? 1 : 2);
}

// GoogleTest accepts only letters, digits and underscores in these names, and each has to be
// unique in the suite.
INSTANTIATE_TEST_SUITE_P(Cases, Crouch,
                         ::testing::Values(CrouchCase{"CrouchesInTheOpen", false, false, false, true},
                                           CrouchCase{"StandsInTheOpen", false, true, false, false},
                                           CrouchCase{"StaysCrouchedUnderALowCeiling", true, true, false, true},
                                           CrouchCase{"CannotCrouchUnderALowCeiling", true, false, false, false},
                                           CrouchCase{"JumpStandsUpInTheOpen", false, true, true, false},
                                           CrouchCase{"JumpUnderALowCeilingStaysCrouched", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RegenCase {
  float start;
  float after;
};
void PrintTo(const RegenCase& c, std::ostream* os) { *os << c.start << " hit points"; }

class Regeneration : public Player, public ::testing::WithParamInterface<RegenCase> {};

TEST_P(Regeneration, AddsRegenPerSecondWhileBelowTheMaximumWithoutClamping) {
  Spawn();
  pc->hitpoints = GetParam().start;
  engine.Step(kQuarter);
  EXPECT_FLOAT_EQ(pc->hitpoints, GetParam().after);
}

// A quarter second adds 25. 990 is still below the maximum of 1000 and gets the full step to 1015;
// from 1000 upwards nothing is added, and an excess is not taken away.
INSTANTIATE_TEST_SUITE_P(HitPoints, Regeneration,
                         ::testing::Values(RegenCase{900, 925}, RegenCase{990, 1015}, RegenCase{1000, 1000},
                                           RegenCase{1015, 1015}));

struct RunCase {
  bool crouched;
  float speed;
  const char* loop;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << (c.crouched ? "crouched" : "standing"); }

class RunButton : public Player, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunButton, WalksForwardAtTheSpeedOfTheStanceWithItsLoop) {
  Spawn();
  pc->walkloop = Clip("walk");
  pc->runloop = Clip("run");
  pc->crouchloop = Clip("crouch");
  // The source starts on the walk loop, which neither case expects, so the loop found at the end
  // was put there by the controller.
  movementSource().clip = pc->walkloop;
  pc->crouching = GetParam().crouched;
  TouchInput::PressButton("Run1");
  engine.StepFrames(60);
  EXPECT_NEAR(mover().velocity().z, GetParam().speed, 0.05);
  EXPECT_NEAR(mover().velocity().x, 0, 1e-3);
  // While crouched the same button still moves the player, but at the crouch speed of 1 and
  // without setting running.
  EXPECT_EQ(pc->running, !GetParam().crouched);
  ASSERT_TRUE(movementSource().isPlaying());
  EXPECT_EQ(movementSource().clip->name, GetParam().loop);
}

INSTANTIATE_TEST_SUITE_P(Stances, RunButton,
                         ::testing::Values(RunCase{false, 8, "run"}, RunCase{true, 1, "crouch"}));

TEST_F(Player, OnALadderClimbsWithWeaponsHiddenAndLeavesItWhenReleased) {
  Spawn({0, 1, 0});  // the ladder needs an airborne player
  // No ladder volume stands here; the test sets by hand the fields that such a volume would keep
  // up to date.
  pc->climbladder = true;
  pc->climbdirection = {0, 1, 0};
  pc->ladderposition = {0, 1, 0};
  pc->ladderforward = {1, 0, 0};
  TouchInput::SetAxis("Vertical", 1);
  engine.Step();
  EXPECT_NEAR(player->transform().position().y, 1 + 2.0 / 60, 1e-4) << "climbspeed 2, no gravity";
  EXPECT_TRUE(player->GetComponent<WeaponInventory>()->hideweapons);
  auto* turn = player->GetComponent<BodyTurnController>();
  EXPECT_TRUE(turn->climbing);
  EXPECT_EQ(turn->ladderforward, glm::vec3(1, 0, 0));

  pc->climbladder = false;
  engine.Step();
  EXPECT_FALSE(player->GetComponent<WeaponInventory>()->hideweapons);
  EXPECT_FALSE(turn->climbing);
}

// A ladder of the level: a trigger volume facing +x, 6 m high. Jumping into it the player climbs
// up its line while forward is held, and walks again once out of it.
TEST_F(Player, ALadderVolumeLetsThePlayerClimbToItsTopAndGoesWhenLeft) {
  GameObject& ladder = engine.CreateObject("Ladder");
  ladder.transform().SetPosition({2, 3, 0});
  // A yaw of 90 degrees turns the volume's forward from +z to +x, which is the ladderforward
  // expected below.
  ladder.transform().SetEulerAngles({0, 90, 0});
  auto* volume = ladder.AddComponent<BoxCollider>();
  volume->isTrigger = true;
  // Centred at height 3, it reaches from the ground to 6 m, and across from x = 1.25 to 2.75, so a
  // player at 2.3 stands inside.
  volume->size = {1.5f, 6, 1.5f};
  ladder.AddComponent<LadderVolume>();
  Spawn({2.3f, 0, 0});
  engine.Step();
  engine.Step();
  ASSERT_TRUE(pc->climbladder) << "the player stands in the volume";
  EXPECT_NEAR(glm::distance(pc->ladderforward, glm::vec3(1, 0, 0)), 0, 1e-4);
  VirtualButtonInput::PressButton("Jump");
  // Up to two seconds, because a held jump starts only 1.5 s after the last landing. The jump is
  // needed since climbing begins in the air.
  for (int i = 0; i < 120 && mover().isGrounded(); ++i) engine.Step();
  VirtualButtonInput::ReleaseButton("Jump");
  ASSERT_FALSE(mover().isGrounded());
  TouchInput::SetAxis("Vertical", 1);
  float highest = 0;
  // Five seconds at a climb speed of 2 would cover 10 m, enough to leave a 6 m volume.
  for (int i = 0; i < 300 && pc->climbladder; ++i) {
    engine.Step();
    highest = std::max(highest, player->transform().position().y);
    // Asked again after the step, which may have carried the player out of the volume; the ladder
    // position is compared only while the climb lasts.
    if (pc->climbladder) {
      EXPECT_NEAR(pc->ladderposition.y, player->transform().position().y, 1e-4) << "pulled across, never down";
    }
  }
  EXPECT_GT(highest, 5.f) << "climbed to the top of the ladder";
  EXPECT_FALSE(pc->climbladder) << "out of the volume at its top";
}

}  // namespace
}  // namespace kestrel::testing
