/*
 * Turns one button into two steps, place and then detonate. `charge_` remembers the bomb between
 * the presses, and `used_` ends the weapon's work after the second.
 */
#include "platform/kits/RemoteBombWeapon.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/TouchInput.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/Hook.h"
#include "platform/kits/ThrownExplosive.h"
#include "platform/kits/WeaponKitHooks.h"

namespace kestrel {

void RemoteBombWeapon::describe(TypeBuilder<RemoteBombWeapon>& t) {
  t.Base<Behaviour>();
  t.Field("bomb", &RemoteBombWeapon::bomb);
  t.Field("viewCamera", &RemoteBombWeapon::viewCamera);
  t.Field("reach", &RemoteBombWeapon::reach);
  t.Field("hitMask", &RemoteBombWeapon::hitMask);
  t.Method("Trigger", &RemoteBombWeapon::Trigger);
}

void RemoteBombWeapon::Update() {
  if (WeaponKitHooks::Get().Paused()) return;
  if (TouchInput::GetButtonDown("Fire1")) Trigger();
}

// One charge per weapon: once it has gone off the weapon does nothing more.
void RemoteBombWeapon::Trigger() {
  if (used_) return;
  ThrownExplosive* charge = charge_;
  // An empty `charge_` means nothing is set yet. Without a template Place changes nothing, so a
  // later press tries again.
  if (!charge) {
    Place();
    return;
  }
  // Set before the charge goes off, so a Trigger call made during the blast or from the hook
  // returns at once.
  used_ = true;
  charge->Detonate();
  charge_ = {};
  Raise(WeaponKitHooks::Get().remoteBombDetonated);
}

void RemoteBombWeapon::Place() {
  GameObject* prototype = bomb;
  if (!prototype) return;
  const Transform& view = viewCamera ? *viewCamera : transform();
  QueryFilter filter{hitMask, false, nullptr};
  auto hit = Engine::Current().Module<PhysicsWorld>().Raycast(view.position(), view.forward(), reach, filter);
  const glm::vec3 at = hit ? hit->point : view.position() + view.forward() * reach;
  GameObject* set = Engine::Current().Instantiate(*prototype, at, glm::quat(1, 0, 0, 0));
  // The template must carry a ThrownExplosive: without one `charge_` stays empty, and the next
  // press places again instead of detonating.
  charge_ = set ? set->GetComponent<ThrownExplosive>() : nullptr;
  if (set) Raise(WeaponKitHooks::Get().remoteBombPlaced, *set);
}

}  // namespace kestrel
