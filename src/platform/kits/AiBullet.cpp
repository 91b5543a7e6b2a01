/*
 * Moves a bullet by casting a ray over each physics step, and deals its damage on the first hit.
 * Launch must come first: it sets the direction, the shooter to ignore and the team that Strike
 * uses to tell friend from foe.
 */
#include "platform/kits/AiBullet.h"

#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/AiKitHooks.h"
#include "platform/kits/HitTarget.h"
#include "platform/kits/Hook.h"

namespace kestrel {

namespace {

GameObject* PlayerOf(GameObject& struck) {
  // The collider struck may sit on a child, so the tag is looked for up through the parents.
  for (GameObject* o = &struck; o; o = o->parent())
    if (o->CompareTag("Player")) return o;
  return nullptr;
}

}  // namespace

void AiBullet::describe(TypeBuilder<AiBullet>& t) {
  t.Base<Behaviour>();
  t.Field("speed", &AiBullet::speed);
  t.Field("damage", &AiBullet::damage);
  t.Field("lifetime", &AiBullet::lifetime);
  t.Field("shooterID", &AiBullet::shooterID);
}

void AiBullet::Launch(GameObject& shooter, const glm::vec3& direction, std::optional<int> team) {
  shooter_ = &shooter;
  // The direction must not be zero, as it could not be normalized.
  direction_ = glm::normalize(direction);
  team_ = team;
  Destroy(&gameObject(), lifetime);
}

void AiBullet::FixedUpdate() {
  if (spent_) return;
  const float step = speed * Time::fixedDeltaTime();
  const glm::vec3 from = transform().position();
  QueryFilter filter{hitMask, false, shooter_.get()};
  // The ray spans the whole step, 1.2 units at speed 60 and a 0.02 second step, so thin walls are
  // not skipped.
  auto hit = Engine::Current().Module<PhysicsWorld>().Raycast(from, direction_, step, filter);
  if (!hit) {
    transform().SetPosition(from + direction_ * step);
    return;
  }
  transform().SetPosition(hit->point);
  spent_ = true;
  if (hit->collider) Strike(hit->collider->gameObject());
  Destroy(&gameObject());
}

void AiBullet::Strike(GameObject& struck) {
  if (GameObject* player = PlayerOf(struck)) {
    // An empty team does not equal 0, so outside a team match the player is hurt.
    if (team_ == 0) return;  // a companion's shot spares its own side's player
    player->SendMessage("Damage", damage);
    Raise(AiKitHooks::Get().playerHit, *player);
    return;
  }
  HitTarget target = HitTarget::Of(struck);
  if (!team_ || !target.alive() || !target.team() || target.team() == team_) return;
  // The shooter is recorded before the damage, so that the attribution is in place if this hit
  // kills.
  if (target.zone)
    struck.SendMessage("RecordhitByEnemyID", shooterID);
  else if (target.health)
    target.health->RecordhitByEnemyID(shooterID);
  target.Damage(damage);
}

}  // namespace kestrel
