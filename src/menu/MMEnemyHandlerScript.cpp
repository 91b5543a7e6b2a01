/*
 * Runs one enemy of the cinematic from its first shot to its reset. StartFiring sets the fire
 * animation going and schedules IsDieEnemy, which releases the character through the action
 * manager and then splits into two deaths. The rag-doll death handles sound and removal itself,
 * while the animated one leaves them to TriggerDeathSFX. Both end by deactivating the object, and
 * OnDisable then restores the pose, the listed objects and the body for another pass.
 */
#include "menu/MMEnemyHandlerScript.h"

#include <glm/gtc/quaternion.hpp>

#include "core/ListEntry.h"
#include "core/SoundCue.h"
#include "menu/MMActionManagerScript.h"
#include "menu/MMPlayerActionTriggererScript.h"
#include "menu/MMPlayerWeaponHandler.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
constexpr float kDieAfterSeconds = 1.5f;
constexpr float kAnimatedBodySeconds = 2;
constexpr float kRagdollBodySeconds = 4;
constexpr float kFaceFactor = 0.1f;

// The components of the enemy's body parts, below its own object.
template <class T>
std::vector<Ref<T>> InChildren(const GameObject& enemy) {
  std::vector<Ref<T>> found;
  // The search also returns components on the enemy's own object. They are left out, so that
  // SetRagdoll does not switch the enemy's own collider or body along with the limbs.
  for (T* c : enemy.GetComponentsInChildren<T>(true))
    if (&c->gameObject() != &enemy) found.emplace_back(c);
  return found;
}
}  // namespace

void MMEnemyHandlerScript::describe(TypeBuilder<MMEnemyHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("fireSFX", &MMEnemyHandlerScript::fireSFX);
  t.Field("deathSFX", &MMEnemyHandlerScript::deathSFX);
  t.Field("enemyMuzzle", &MMEnemyHandlerScript::enemyMuzzle);
  t.Field("playerMuzzle", &MMEnemyHandlerScript::playerMuzzle);
  t.Field("player", &MMEnemyHandlerScript::player);
  t.Field("startLookAt", &MMEnemyHandlerScript::startLookAt);
  t.Field("isRepos", &MMEnemyHandlerScript::isRepos);
  t.Field("playerRepos", &MMEnemyHandlerScript::playerRepos);
  t.Field("enableObjOnDisable", &MMEnemyHandlerScript::enableObjOnDisable);
  t.Field("isHeadshot", &MMEnemyHandlerScript::isHeadshot);
  t.Field("isRagdollDie", &MMEnemyHandlerScript::isRagdollDie);
  t.Field("actionTriggerer", &MMEnemyHandlerScript::actionTriggerer);
  t.Field("mPlayerWeaponHandler", &MMEnemyHandlerScript::mPlayerWeaponHandler);
  t.Method("StartFiring", &MMEnemyHandlerScript::StartFiring);
  t.Method("RePosPlayer", &MMEnemyHandlerScript::RePosPlayer);
  t.Method("IsDieEnemy", &MMEnemyHandlerScript::IsDieEnemy);
  t.Method("TriggerDeathSFX", &MMEnemyHandlerScript::TriggerDeathSFX);
  t.Method("DisableEnemy", &MMEnemyHandlerScript::DisableEnemy);
  t.Method("DisableEnemy_", &MMEnemyHandlerScript::DisableEnemy_);
}

void MMEnemyHandlerScript::Awake() {
  source_ = GetComponent<AudioSource>();
  animator_ = GetComponent<Animator>();
  bodies_ = InChildren<Rigidbody>(gameObject());
  colliders_ = InChildren<Collider>(gameObject());
}

// Turns about the vertical axis only, towards the character.
void MMEnemyHandlerScript::FixedUpdate() {
  if (!startLookAt || !player) return;
  glm::vec3 direction = player->transform().position() - transform().position();
  // Dropping the height difference keeps the enemy upright when the character stands higher or
  // lower.
  direction.y = 0;
  // A character directly above or below leaves no horizontal direction to normalise, so the
  // rotation stays.
  if (glm::length(direction) < 1e-6f) return;
  const glm::quat look = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
  // A tenth of the remaining angle per physics step gives a gradual turn: 90 percent is left after
  // one step, 81 percent after two.
  transform().SetRotation(glm::slerp(transform().rotation(), look, kFaceFactor));
}

// The enemy's reset, ready for the next pass of the loop.
void MMEnemyHandlerScript::OnDisable() {
  startLookAt = false;
  MoveToReposPose();
  SetAllActive(enableObjOnDisable, true);
  // An enemy that died by animation had its limbs left alone, so just the rag-doll kind needs
  // posing again.
  if (isRagdollDie) SetRagdoll(false);
}

void MMEnemyHandlerScript::StartFiring() {
  if (animator_) animator_->SetBool("isFire", true);
  // Death is set by this timer and not by hits; the shots in between are for show.
  Invoke("IsDieEnemy", kDieAfterSeconds);
}

void MMEnemyHandlerScript::RePosPlayer() {
  // The muzzle stays on between shots until HideMuzzles switches it off at death.
  if (enemyMuzzle && !enemyMuzzle->activeSelf()) enemyMuzzle->SetActive(true);
  if (!Muted()) PlayOnce(fireSFX);
  if (isRepos) MoveToReposPose();
}

void MMEnemyHandlerScript::IsDieEnemy() {
  // A dying enemy stops firing, so that its fire animation calls no more shots and starts again
  // on the next pass of the loop.
  if (animator_) animator_->SetBool("isFire", false);
  // This also advances the action manager's kill count, so it has to run once per death.
  if (MMActionManagerScript::Instance) MMActionManagerScript::Instance->StartPlayer();
  if (actionTriggerer) actionTriggerer->StopPlayerFiring();
  if (isHeadshot && !Muted()) PlayCue(&SoundHandlerScript::TriggerHeadShotSFX);
  // The animated death stops here; muzzles, death sound and removal wait for TriggerDeathSFX.
  if (!isRagdollDie) {
    if (animator_) animator_->SetTrigger("isDie");
    return;
  }
  HideMuzzles();
  if (!Muted()) PlayCue(&SoundHandlerScript::TriggerDieSFX);
  // A rag-doll gets 4 seconds to fall and lie, against 2 seconds after the death sound for an
  // animated body.
  Invoke("DisableEnemy_", kRagdollBodySeconds);
  SetRagdoll(true);
}

void MMEnemyHandlerScript::TriggerDeathSFX() {
  HideMuzzles();
  // An empty clip list is skipped because there would be no index to draw; with 3 clips the draw
  // has to give 0, 1 or 2.
  if (!Muted() && !deathSFX.empty())
    PlayOnce(deathSFX[static_cast<std::size_t>(Random::Range(0, static_cast<int>(deathSFX.size())))]);
  Invoke("DisableEnemy", kAnimatedBodySeconds);
}

// Deactivating the object is what runs the reset in OnDisable.
void MMEnemyHandlerScript::DisableEnemy() { gameObject().SetActive(false); }
void MMEnemyHandlerScript::DisableEnemy_() { gameObject().SetActive(false); }

// Without a repos transform the enemy stays where it is, both on a shot and on the reset.
void MMEnemyHandlerScript::MoveToReposPose() {
  if (!playerRepos) return;
  transform().SetPosition(playerRepos->position());
  transform().SetRotation(playerRepos->rotation());
}

// An enemy with no weapon handler assigned counts as audible.
bool MMEnemyHandlerScript::Muted() const { return mPlayerWeaponHandler && mPlayerWeaponHandler->isMuteSFX; }

void MMEnemyHandlerScript::HideMuzzles() {
  SetActive(enemyMuzzle, false);
  SetActive(playerMuzzle, false);
}

void MMEnemyHandlerScript::PlayOnce(const ClipRef& clip) {
  if (source_ && clip) source_->PlayOneShot(clip);
}

void MMEnemyHandlerScript::SetRagdoll(bool falling) {
  // The animator is switched off for the fall, since a running one would keep writing the limb
  // poses over the physics. On the reset the same three switches are reversed.
  if (animator_) animator_->SetEnabled(!falling);
  for (const Ref<Rigidbody>& body : bodies_)
    if (body) body->SetIsKinematic(!falling);
  for (const Ref<Collider>& collider : colliders_)
    if (collider) collider->SetEnabled(falling);
}

}  // namespace kestrel
