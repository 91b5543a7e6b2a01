#pragma once
#include <vector>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Animator;
class AudioSource;
class Collider;
class MMPlayerActionTriggererScript;
class MMPlayerWeaponHandler;
class Rigidbody;
class Transform;

// An enemy of the menu's cinematic: fires back at the character from its stop, faces it, dies
// 1.5 s later by an animation or as a rag-doll, and is made ready for the next pass of the
// loop when it is deactivated.
class MMEnemyHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<MMEnemyHandlerScript>& t);

  ClipRef fireSFX;
  std::vector<ClipRef> deathSFX;
  Ref<GameObject> enemyMuzzle;
  Ref<GameObject> playerMuzzle;
  Ref<GameObject> player;
  bool startLookAt = false;
  bool isRepos = false;
  Ref<Transform> playerRepos;
  std::vector<Ref<GameObject>> enableObjOnDisable;
  bool isHeadshot = false;
  bool isRagdollDie = false;
  Ref<MMPlayerActionTriggererScript> actionTriggerer;
  Ref<MMPlayerWeaponHandler> mPlayerWeaponHandler;

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;

  void StartFiring();
  // Each shot of the fire animation.
  void RePosPlayer();
  void IsDieEnemy();
  // The death animation's sound.
  void TriggerDeathSFX();
  void DisableEnemy();
  void DisableEnemy_();

 private:
  bool Muted() const;
  void MoveToReposPose();
  void HideMuzzles();
  void PlayOnce(const ClipRef& clip);
  // A rag-doll falls with its animation off, its bodies free and its colliders on; the reset
  // makes it a posed figure again.
  void SetRagdoll(bool falling);

  Ref<AudioSource> source_;
  Ref<Animator> animator_;
  std::vector<Ref<Rigidbody>> bodies_;
  std::vector<Ref<Collider>> colliders_;
};

}  // namespace kestrel
