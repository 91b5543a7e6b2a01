/*
 * Turns touch input into one move of the capsule mover per frame. Update refreshes the camera's
 * yaw axes, lets either Climb or Walk fill moveDirection, settles death, and after the single Move
 * looks for take-off and landing, regenerates and redraws the HUD. moveDirection is a velocity
 * whose vertical part carries over between frames, which is how jumps and gravity build up. speed,
 * airTime and prevGrounded carry over too, so several steps read what the previous frame left.
 * Harm comes in through Damage, which does not kill by itself; Update tests the hit points.
 */
#include "player/playercontroller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/SoundHandlerScript.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CharacterController.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TouchInput.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "platform/VirtualButtonInput.h"
#include "platform/kits/BodyTurnController.h"
#include "platform/kits/WeaponInventory.h"

namespace kestrel {

namespace {

constexpr float kCeilingRay = 2.2f;
constexpr float kMovingRatio = 0.1f;   // of the speed, below which the player counts as standing
constexpr float kWalkingForward = 0.5f;
constexpr float kLadderPullSlack = 0.05f;
constexpr float kCameraEase = 4;
constexpr float kAnimatorStep = 0.1f;
constexpr float kLandingSoundGap = 0.8f;
constexpr float kHealthPerPoint = 5;

// A unit vector, or zero for a vector too short to have a direction.
glm::vec3 Normalised(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.f);
}

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.f, 1.f); }

// The health number of the HUD: a fifth of the hit points, halves rounded to the even neighbour.
float HealthNumber(float hitpoints) {
  // 500 hit points give 100. 12.5 gives 2 and 17.5 gives 4, both being halves that go to the even
  // number.
  const float n = std::nearbyint(hitpoints / kHealthPerPoint);
  return n == 0 ? 0.f : n;  // no "-0"
}

Transform* MainCamera() {
  GameObject* camera = FindWithTag("MainCamera");
  return camera ? &camera->transform() : nullptr;
}

}  // namespace

void playercontroller::describe(TypeBuilder<playercontroller>& t) {
  t.Base<Behaviour>();
  t.Field("respondstoInput", &playercontroller::respondstoInput);
  t.Field("mycamera", &playercontroller::mycamera);
  t.Field("jumpHeight", &playercontroller::jumpHeight);
  t.Field("jumpinterval", &playercontroller::jumpinterval);
  t.Field("maxhitpoints", &playercontroller::maxhitpoints);
  t.Field("hitpoints", &playercontroller::hitpoints);
  t.Field("regen", &playercontroller::regen);
  t.Field("healthtext", &playercontroller::healthtext);
  t.Field("hurtsounds", &playercontroller::hurtsounds);
  t.Field("painflashtexture", &playercontroller::painflashtexture);
  t.Field("recoilCamera", &playercontroller::recoilCamera);
  t.Field("gravity", &playercontroller::gravity);
  t.Field("normalspeed", &playercontroller::normalspeed);
  t.Field("runspeed", &playercontroller::runspeed);
  t.Field("crouchspeed", &playercontroller::crouchspeed);
  t.Field("crouchHeight", &playercontroller::crouchHeight);
  t.Field("normalHeight", &playercontroller::normalHeight);
  t.Field("crouching", &playercontroller::crouching);
  t.Field("camerahighposition", &playercontroller::camerahighposition);
  t.Field("cameralowposition", &playercontroller::cameralowposition);
  t.Field("dampTime", &playercontroller::dampTime);
  t.Field("localvelocity", &playercontroller::localvelocity);
  t.Field("climbladder", &playercontroller::climbladder);
  t.Field("ladderposition", &playercontroller::ladderposition);
  t.Field("ladderforward", &playercontroller::ladderforward);
  t.Field("climbdirection", &playercontroller::climbdirection);
  t.Field("climbspeed", &playercontroller::climbspeed);
  t.Field("canclimb", &playercontroller::canclimb);
  t.Field("running", &playercontroller::running);
  t.Field("canrun", &playercontroller::canrun);
  t.Field("myAudioSource", &playercontroller::myAudioSource);
  t.Field("myAudioSource2", &playercontroller::myAudioSource2);
  t.Field("walkloop", &playercontroller::walkloop);
  t.Field("runloop", &playercontroller::runloop);
  t.Field("crouchloop", &playercontroller::crouchloop);
  t.Field("climbloop", &playercontroller::climbloop);
  t.Field("jumpclip", &playercontroller::jumpclip);
  t.Field("landclip", &playercontroller::landclip);
  t.Field("falldamage", &playercontroller::falldamage);
  t.Field("falltreshold", &playercontroller::falltreshold);
  t.Field("Deadplayer", &playercontroller::Deadplayer);
  t.Field("weaponroot", &playercontroller::weaponroot);
  t.Field("head", &playercontroller::head);
  t.Field("mask", &playercontroller::mask);
  t.Field("healthBar", &playercontroller::healthBar);
  t.Field("playerHealthDiveder", &playercontroller::playerHealthDiveder);
  t.Field("crossHair", &playercontroller::crossHair);
  t.Method("Damage", &playercontroller::Damage);
  t.Method("crouchcheck", &playercontroller::crouchcheck);
}

void playercontroller::Awake() {
  reference = &Engine::Current().CreateObject("PlayerYawReference").transform();
  if (weaponroot) weaponanimator = weaponroot->GetComponent<Animator>();
  if (head) headanimator = head->GetComponent<Animator>();
  controller = GetComponent<CharacterController>();
  rotatescript = GetComponent<BodyTurnController>();
  inventory = GetComponent<WeaponInventory>();
}

void playercontroller::Start() {
  // Climb and MovementSound divide by speed, so it needs a value before the first frame.
  speed = normalspeed;
  if (painflashtexture) painflashtexture->color.a = 0;
  // Only a grounded step sets this later; a player who starts in the air would otherwise see the
  // camera sink towards 0.
  cameranextposition = camerahighposition;
}

void playercontroller::OnDestroy() {
  // The yaw reference is a scene object of its own; it goes with the player.
  if (reference) Destroy(&reference->gameObject());
}

void playercontroller::Update() {
  if (!controller) return;
  YawFrame();
  const float h = TouchInput::GetAxisRaw("Horizontal");
  const float v = TouchInput::GetButton("Run1") ? 1.f : TouchInput::GetAxisRaw("Vertical");
  // Move runs further down, so this is the velocity reached in the previous frame.
  localvelocity = transform().InverseTransformDirection(controller->velocity());
  if (crossHair) crossHair->SetBool("isWalk", localvelocity.z > kWalkingForward);
  // On the ground the player walks even inside a ladder volume; climbing begins once the feet
  // leave it, and only if the last grounded step found the player standing.
  if (climbladder && !controller->isGrounded() && canclimb)
    Climb(v);
  else
    Walk(h, v);
  if (hitpoints <= 0) Die();
  if (!gameObject().activeSelf()) return;  // kept for a team match's comeback
  Transform* camera = MainCamera();
  if (camera) EaseCamera(*camera);
  DriveAnimators();
  if (camera) PlaceCamera(*camera);
  controller->Move(moveDirection * Time::deltaTime());
  TakeOffAndLanding();
  Regenerate();
  DrawHud();
}

void playercontroller::YawFrame() {
  if (!mycamera || !reference) return;
  // Yaw alone keeps the axes level, so looking up or down does not slow the walk. A forward of (0,
  // 0, 1) gives a right of (1, 0, 0).
  reference->SetEulerAngles({0, mycamera->eulerAngles().y, 0});
  forward = reference->forward();
  right = {forward.z, 0, -forward.x};
}

void playercontroller::Climb(float v) {
  if (inventory) inventory->hideweapons = true;
  crouching = false;
  // Time on a ladder does not count as falling, so letting go starts a fresh count.
  airTime = 0;
  if (myAudioSource) {
    if (glm::length(localvelocity) / speed >= kMovingRatio)
      PlayLoop(climbloop);
    else
      myAudioSource->Stop();
  }
  const glm::vec3 d = ladderposition - transform().position();
  // The pull has length 1 at whatever distance and stops within the slack, where normalising a
  // zero offset would give NaN.
  addVector = glm::length(d) > kLadderPullSlack ? glm::normalize(d) : glm::vec3(0.f);
  if (rotatescript) {
    rotatescript->climbing = true;
    rotatescript->ladderforward = ladderforward;
  }
  targetDirection = Normalised(climbdirection * v) + addVector;
  // This replaces the vertical part too, so no falling speed builds up while climbing.
  moveDirection = targetDirection * climbspeed;
}

void playercontroller::Walk(float h, float v) {
  if (inventory) inventory->hideweapons = false;
  if (rotatescript) rotatescript->climbing = false;
  // Pushing both axes fully still gives length 1, not 1.41, so diagonals are no faster.
  targetDirection = Normalised(h * right + v * forward);
  targetVelocity = targetDirection;
  if (controller->isGrounded())
    GroundedStep();
  else
    AirborneStep();
  ChooseSpeed();
  // Without input only the horizontal motion stops; jumping, crouching and gravity were handled
  // above and go on.
  if (respondstoInput) {
    targetVelocity *= speed;
    moveDirection.x = targetVelocity.x;
    moveDirection.z = targetVelocity.z;
  } else {
    moveDirection.x = moveDirection.z = 0;
  }
}

void playercontroller::GroundedStep() {
  airTime = 0;
  if (VirtualButtonInput::GetButtonDown("Crouch")) crouchcheck();
  const float H = crouching ? crouchHeight : normalHeight;
  // The centre moves with the height so the feet stay put: a height of 2 centres at 1, a height of
  // 1 at 0.5.
  controller->center = {0, H * 0.5f, 0};
  controller->height = H;
  canrun = canrun2 = canclimb = !crouching;
  cameranextposition = crouching ? cameralowposition : camerahighposition;
  // Holding the button repeats the jump. AirborneStep keeps pushing nextjump ahead, so with the
  // default interval the next one comes 1.5 seconds after the last airborne frame.
  if (VirtualButtonInput::GetButton("Jump") && Time::time() > nextjump)
    Jump();
  else
    SetJumpOnAnimators(false);
  MovementSound();
}

void playercontroller::Jump() {
  moveDirection.y = jumpHeight;
  nextjump = Time::time() + jumpinterval;
  if (myAudioSource) myAudioSource->PlayOneShot(jumpclip);
  SetJumpOnAnimators(true);
  if (crouching) crouchcheck();  // stands up when there is room
}

// The loop follows the speed: a switch to running or crouching only from one of the other
// two ground loops, anything else walks.
void playercontroller::MovementSound() {
  if (!myAudioSource) return;
  // The negated test also catches NaN, as from 0 / 0 with a speed of 0, and treats it as standing
  // still.
  if (!(glm::length(localvelocity) / speed >= kMovingRatio)) {
    myAudioSource->Pause();
    return;
  }
  ClipRef chosen = myAudioSource->clip;
  // Exact comparison works because ChooseSpeed copies one of the three speed fields. The value is
  // the previous frame's, as ChooseSpeed runs after this.
  if (speed == runspeed) {
    if (chosen == walkloop || chosen == crouchloop) chosen = runloop;
  } else if (speed == crouchspeed) {
    if (chosen == walkloop || chosen == runloop) chosen = crouchloop;
  } else {
    chosen = walkloop;
  }
  PlayLoop(chosen);
}

void playercontroller::AirborneStep() {
  airTime += Time::deltaTime();
  moveDirection.y -= gravity * Time::deltaTime();
  nextjump = Time::time() + jumpinterval;  // the next jump waits for the landing
  if (myAudioSource) myAudioSource->Pause();
}

void playercontroller::ChooseSpeed() {
  // The forward speed is last frame's: from a standstill the first frame moves at normalspeed and
  // running follows once the player is really advancing, and a wall ends it.
  running = TouchInput::GetButton("Run1") && canrun && canrun2 && localvelocity.z > kWalkingForward;
  speed = running ? runspeed : crouching ? crouchspeed : normalspeed;
}

void playercontroller::Die() {
  if (SoundHandlerScript::Insatnce) SoundHandlerScript::Insatnce->TriggerDieSFX();
  if (Deadplayer) Instantiate(&Deadplayer->gameObject(), transform().position(), transform().rotation());
  if (!deathInTeamMatch) {
    Destroy(&gameObject());
    return;
  }
  // Deactivated before the report, so a match that revives the player inside the callback is not
  // undone here.
  gameObject().SetActive(false);
  deathInTeamMatch();
}

void playercontroller::EaseCamera(const Transform& camera) {
  // Covers a share of the remaining gap: at 0.02 seconds per frame 8 percent, so crouching from
  // 1.75 to 0.9 first drops the camera 0.068. Lerp clamps the share, so a frame longer than 0.25
  // seconds lands on the target without overshooting.
  cameranewpositionY = Lerp(camera.localPosition.y, cameranextposition, kCameraEase * Time::deltaTime());
}

void playercontroller::PlaceCamera(Transform& camera) {
  cameranewposition = {camera.localPosition.x, cameranewpositionY, camera.localPosition.z};
  camera.localPosition = cameranewposition;
}

void playercontroller::DriveAnimators() {
  for (Animator* animator : {weaponanimator.get(), headanimator.get()}) {
    if (!animator) continue;
    animator->SetBool("grounded", controller->isGrounded());
    animator->SetFloat("speed", glm::length(localvelocity), dampTime, kAnimatorStep);
  }
}

void playercontroller::SetJumpOnAnimators(bool jumping) {
  if (weaponanimator) weaponanimator->SetBool("jump", jumping);
  if (headanimator) headanimator->SetBool("jump", jumping);
}

void playercontroller::TakeOffAndLanding() {
  const bool grounded = controller->isGrounded();
  if (prevGrounded && !grounded && myAudioSource2) myAudioSource2->PlayOneShot(jumpclip);
  if (!prevGrounded && grounded) {
    // airTime still holds the whole fall, as GroundedStep clears it only in the next Update. With
    // falldamage 10 and the default threshold, 2.5 seconds cost 50 points and 2 seconds none.
    if (airTime > falltreshold) Damage(airTime * falldamage * 2);
    const bool quiet = !myAudioSource || !myAudioSource->isPlaying();
    if (quiet && Time::time() > nextcheck && myAudioSource2) myAudioSource2->PlayOneShot(landclip);
    nextcheck = Time::time() + kLandingSoundGap;
  }
  prevGrounded = grounded;
}

void playercontroller::Regenerate() {
  if (hitpoints < maxhitpoints) hitpoints += regen * Time::deltaTime();
}

void playercontroller::DrawHud() {
  const float n = HealthNumber(hitpoints);
  if (healthtext) healthtext->SetText(healthText_.For(n, [](float shown) { return FixedText(shown, 0); }));
  if (healthBar) healthBar->SetFillAmount(n / playerHealthDiveder);
}

void playercontroller::Damage(float damage) {
  if (recoilCamera) recoilCamera->gameObject().SendMessage("dorecoil", damage / 3);
  // A running movement loop mutes the pain sound, and the test uses the hit points before this
  // hit.
  if (myAudioSource && !myAudioSource->isPlaying() && hitpoints >= 0) PlayPainSound();
  hitpoints -= damage;
}

// A pain sound other than the one played last, which then takes slot 0.
void playercontroller::PlayPainSound() {
  if (hurtsounds.size() < 2 || !myAudioSource2) return;
  // Slot 0 is left out of the draw. From A, B, C a draw of 2 plays C and leaves C, B, A, so C
  // cannot come next.
  const int i = Random::Range(1, int(hurtsounds.size()));
  const ClipRef played = hurtsounds[std::size_t(i)];
  myAudioSource2->PlayOneShot(played);
  hurtsounds[std::size_t(i)] = hurtsounds[0];
  hurtsounds[0] = played;
}

void playercontroller::crouchcheck() {
  if (!Physics::Raycast(transform().position(), {0, 1, 0}, kCeilingRay, mask)) crouching = !crouching;
}

// Loops `loopClip` on the movement source; a new clip starts from its beginning.
void playercontroller::PlayLoop(const ClipRef& loopClip) {
  // Callers have checked myAudioSource. Being called each frame, this restarts nothing while the
  // right clip is already playing.
  if (myAudioSource->clip != loopClip) {
    myAudioSource->Stop();
    myAudioSource->clip = loopClip;
  }
  if (!myAudioSource->isPlaying()) {
    myAudioSource->loop = true;
    myAudioSource->Play();
  }
}

}  // namespace kestrel
