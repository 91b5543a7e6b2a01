/*
 * Resolves a struck object to whatever takes its damage, so shooters need not tell enemies from
 * creatures. Of fills the pointers, and the other methods choose by which of them are set, health
 * before creature.
 */
#include "platform/kits/HitTarget.h"

#include "platform/GameObject.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/AiHitZone.h"
#include "platform/kits/AiKitHooks.h"
#include "platform/kits/CreatureDamage.h"

namespace kestrel {

HitTarget HitTarget::Of(GameObject& struck) {
  HitTarget t;
  t.zone = struck.GetComponent<AiHitZone>();
  // A zone names its health itself, so the parents are searched only without one.
  t.health = t.zone ? t.zone->healthComponent.get() : struck.GetComponentInParent<AiHealth>();
  if (!t.health) t.creature = struck.GetComponentInParent<CreatureDamage>();
  return t;
}

bool HitTarget::CarriedByBody(const GameObject& object) {
  // Starts at the parent, so an object that is itself a body does not count as carried.
  for (GameObject* o = object.parent(); o; o = o->parent()) {
    const HitTarget target = Of(*o);
    if (target.health || target.creature) return true;
  }
  return false;
}

bool HitTarget::alive() const {
  if (health) return !health->dead();
  return creature && !creature->iskillonce;
}

std::optional<int> HitTarget::team() const {
  if (!health) return std::nullopt;
  auto member = AiKitHooks::Get().MemberOf(health->gameObject());
  return member ? std::optional<int>(member->team) : std::nullopt;
}

void HitTarget::Damage(float amount) const {
  if (zone)
    zone->Hit(amount);
  else if (health)
    health->Damage(amount);
  else if (creature)
    creature->Damage(amount);
}

}  // namespace kestrel
