#include "app/AutoplayScene.h"

#include <algorithm>

#include "mission/BarrelExplotionHandlerScript.h"
#include "mission/CarExplotionHandler.h"
#include "mission/CartonExplosion.h"
#include "platform/CastCache.h"
#include "platform/Engine.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/CreatureDamage.h"
#include "player/GrenadeGift.h"
#include "player/MedkitGift.h"
#include "player/PlayerPickUpItemScript.h"
#include "player/TriggerWeaponOnCollisionScript.h"
#include "player/WeaponGift.h"

namespace kestrel {

// The objects of the kinds asked for before since the last walk are those found then.
const std::vector<GameObject*>& AutoplayScene::Find(unsigned kinds) {
  if (walkedAt_ != GameObject::hierarchyChanges()) Rewalk();
  auto answer = std::find_if(answers_.begin(), answers_.end(), [kinds](const Answer& a) { return a.kinds == kinds; });
  if (answer == answers_.end()) {
    answer = answers_.insert(answers_.end(), {kinds, {}});
    for (const Seen& seen : seen_)
      if (seen.kinds & kinds) answer->found.push_back(seen.object.get());
  }
  return answer->found;
}

// In the order of the engine's own walk over active objects. An object seen in the last walk,
// usually the next one in it, keeps what it was found to be.
void AutoplayScene::Rewalk() {
  walking_.clear();
  std::size_t next = 0;
  engine_.ForEachActive([&](GameObject& object) {
    const std::size_t components = object.components().size();
    std::size_t at = next;
    while (at < seen_.size() && !(seen_[at].object.get() == &object && seen_[at].components == components)) ++at;
    if (at < seen_.size()) {
      walking_.push_back(std::move(seen_[at]));
      next = at + 1;
    } else {
      walking_.push_back({Ref<GameObject>(&object), components, KindsOf(object)});
    }
    return true;
  });
  seen_.swap(walking_);
  answers_.clear();
  walkedAt_ = GameObject::hierarchyChanges();
}

// The components that make an object an enemy, a barrel or car, or a pickup to the bot's sight
// and its walks; the tags that make it the player or its view.
unsigned AutoplayScene::KindsOf(const GameObject& object) {
  unsigned kinds = 0;
  for (const auto& component : object.components()) kinds |= KindsOf(*component);
  if (object.CompareTag(kPlayerTag)) kinds |= Player;
  if (object.CompareTag(kViewTag)) kinds |= View;
  return kinds;
}

unsigned AutoplayScene::KindsOf(Component& component) {
  const auto [known, added] = typeKinds_.try_emplace(&typeid(component), 0u);
  if (!added) return known->second;
  Component* c = &component;
  unsigned& kinds = known->second;
  if (CastComponent<AiHealth>(c) || CastComponent<CreatureDamage>(c) || CastComponent<CartonExplosion>(c)) kinds |= Enemy;
  if (CastComponent<BarrelExplotionHandlerScript>(c) || CastComponent<CarExplotionHandler>(c)) kinds |= Explosive;
  if (CastComponent<TriggerWeaponOnCollisionScript>(c) || CastComponent<PlayerPickUpItemScript>(c) ||
      CastComponent<WeaponGift>(c) || CastComponent<GrenadeGift>(c) || CastComponent<MedkitGift>(c))
    kinds |= Pickup;
  return kinds;
}

}  // namespace kestrel
