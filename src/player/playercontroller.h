#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/KeptText.h"
#include "platform/LayerMask.h"
#include "platform/Ref.h"

namespace kestrel {

class Animator;
class AudioSource;
class BodyTurnController;
class CharacterController;
class GameObject;
class Image;
class RawImage;
class Text;
class Transform;
class WeaponInventory;

// The player's soldier on foot: walking, running, crouching, jumping, ladders and gravity
// through the capsule mover, the movement sounds, the hit points with regeneration and fall
// damage, the health number and bar of the HUD, and the turn into a dead player.
class playercontroller : public Behaviour {
 public:
  static void describe(TypeBuilder<playercontroller>& t);

  bool respondstoInput = true;
  Ref<Transform> mycamera;  // only its yaw is used
  float jumpHeight = 2;     // upward speed at a jump
  float jumpinterval = 1.5f;
  float maxhitpoints = 1000;
  float hitpoints = 500;
  float regen = 100;  // per second while below maxhitpoints
  Ref<Text> healthtext;
  // Pain sounds; slot 0 always holds the clip played last.
  std::vector<ClipRef> hurtsounds;
  Ref<RawImage> painflashtexture;
  Ref<Transform> recoilCamera;  // carries the LookController kicked by damage
  float gravity = 20;
  float normalspeed = 4;
  float runspeed = 8;
  float crouchspeed = 1;
  float crouchHeight = 1;
  float normalHeight = 2;
  bool crouching = false;
  float camerahighposition = 1.75f;
  float cameralowposition = 0.9f;
  float dampTime = 2;
  glm::vec3 localvelocity{0.f};
  // Written by a ladder volume while the player is inside it.
  bool climbladder = false;
  glm::vec3 ladderposition{0.f};
  glm::vec3 ladderforward{0.f};
  glm::vec3 climbdirection{0.f};
  float climbspeed = 2;
  bool canclimb = true;
  bool running = false;
  bool canrun = true;
  // The first plays the movement loops and the jump clip; the second pain, take-off and landing.
  Ref<AudioSource> myAudioSource;
  Ref<AudioSource> myAudioSource2;
  ClipRef walkloop;
  ClipRef runloop;
  ClipRef crouchloop;
  ClipRef climbloop;
  ClipRef jumpclip;
  ClipRef landclip;
  float falldamage = 0;
  float falltreshold = 2;  // seconds of air time above which a landing hurts
  Ref<Transform> Deadplayer;  // template spawned at death
  Ref<Transform> weaponroot;
  Ref<Transform> head;
  int mask = LayerMask::Everything;  // what blocks standing up or crouching down
  Ref<Image> healthBar;
  float playerHealthDiveder = 100;
  Ref<Animator> crossHair;
  // Set by a team match: a death then keeps the player's object, deactivated, so that the match
  // can bring it back, and reports itself here. Without it the death step removes the object.
  std::function<void()> deathInTeamMatch;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The one entry for harm: kicks the view, maybe a pain sound, then the hit points drop.
  void Damage(float damage);
  // Toggles the crouch unless something of `mask` is within 2.2 units straight up.
  void crouchcheck();

 private:
  void YawFrame();
  void Climb(float v);
  void Walk(float h, float v);
  void GroundedStep();
  void Jump();
  void MovementSound();
  void AirborneStep();
  void ChooseSpeed();
  void Die();
  void EaseCamera(const Transform& camera);
  void PlaceCamera(Transform& camera);
  void DriveAnimators();
  void TakeOffAndLanding();
  void Regenerate();
  void DrawHud();
  void PlayPainSound();
  void PlayLoop(const ClipRef& loopClip);
  void SetJumpOnAnimators(bool jumping);

  Ref<Transform> reference;  // yaw-only frame of the camera
  float nextjump = 1.2f;
  float speed = 0;
  float cameranewpositionY = 0;
  glm::vec3 cameranewposition{0.f};
  float cameranextposition = 0;
  glm::vec3 forward{0, 0, 1};
  glm::vec3 right{0.f};
  glm::vec3 moveDirection{0.f};
  glm::vec3 targetDirection{0.f};
  glm::vec3 targetVelocity{0.f};
  glm::vec3 addVector{0.f};
  bool canrun2 = true;
  float airTime = 0;
  bool prevGrounded = false;
  Ref<Animator> weaponanimator;
  Ref<Animator> headanimator;
  Ref<CharacterController> controller;
  Ref<BodyTurnController> rotatescript;
  Ref<WeaponInventory> inventory;
  float nextcheck = 0;
  KeptText<float> healthText_;  // the HUD's health number, as text
};

}  // namespace kestrel
