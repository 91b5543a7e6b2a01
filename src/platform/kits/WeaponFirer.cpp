/*
 * Drives the player's current weapon. Each Update casts along the view to learn whether an enemy
 * is aimed at, finishes a due reload, then fires if the button or auto fire asks for it. A shot
 * casts one ray per pellet and hands what it strikes to ApplyHit, plus Splash for weapons with a
 * radius. Shot and reload times are kept here, not per weapon, so they carry over when the player
 * switches.
 */
#include "platform/kits/WeaponFirer.h"

#include <algorithm>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/PlayerPrefs.h"
#include "platform/TouchInput.h"
#include "platform/VisualEffects.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/Aim.h"
#include "platform/kits/Hook.h"
#include "platform/kits/HitTarget.h"
#include "platform/kits/RemoteBombWeapon.h"
#include "platform/kits/WeaponInventory.h"
#include "platform/kits/WeaponKitHooks.h"
#include "platform/kits/WeaponStats.h"

namespace kestrel {

namespace {

// Replaces the weapon's damage on a counted headshot rather than adding to it.
constexpr float kHeadshotDamage = 1000;
constexpr float kHeadshotLatchSeconds = 1.5f;
// Where a shot's flash shows, in front of the view.
constexpr float kMuzzleDistance = 0.8f;
constexpr float kMuzzleRadius = 0.12f;

// Objects with these tags take no damage here; ApplyHit only tells the game's hook about them.
bool IsDestructible(const GameObject& o) {
  return o.CompareTag("Barrel") || o.CompareTag("Carton") || o.CompareTag("car");
}

// A body of the player's own team in a team match is no enemy.
bool IsHostile(const HitTarget& t) { return t.alive() && t.team() != 0; }

}  // namespace

void WeaponFirer::describe(TypeBuilder<WeaponFirer>& t) {
  t.Base<Behaviour>();
  t.Field("autoFire", &WeaponFirer::autoFire);
  t.Field("playerID", &WeaponFirer::playerID);
  t.Field("viewCamera", &WeaponFirer::viewCamera);
  t.Field("hitMask", &WeaponFirer::hitMask);
  t.Field("fireSource", &WeaponFirer::fireSource);
  t.Method("AutoIsOneHSDisabler", &WeaponFirer::AutoIsOneHSDisabler);
}

void WeaponFirer::Awake() { inventory_ = GetComponent<WeaponInventory>(); }

void WeaponFirer::Update() {
  const WeaponKitHooks& hooks = WeaponKitHooks::Get();
  if (hooks.Paused()) return;
  WeaponInventory* inventory = inventory_;
  // Hidden weapons count as none, which stops both aiming and firing.
  WeaponStats* weapon = inventory && !inventory->hideweapons ? inventory->current() : nullptr;
  GameObject* aimed = weapon ? Aim(View().forward(), weapon->range) : nullptr;
  onEnemy_ = aimed && (aimed->CompareTag("DemoEnemy") || IsHostile(HitTarget::Of(*aimed)));
  // Raised before the return below, so the game also hears "no enemy" without a weapon and still
  // gets the aim while the bomb is in hand.
  Raise(hooks.aimOnEnemy, onEnemy_);
  // The remote bomb takes the fire button for itself.
  if (!weapon || weapon->GetComponent<RemoteBombWeapon>()) return;
  // Comes before the firing check, so a weapon refilled in this frame can shoot in it.
  FinishReload(*weapon);
  if (WantsToFire(*weapon)) TryShoot(*weapon);
}

void WeaponFirer::OnDisable() {
  // The delayed call that clears the latch does not survive a deactivation.
  headshotLatch_ = false;
}

void WeaponFirer::AutoIsOneHSDisabler() { headshotLatch_ = false; }

// Finishes a reload that is due; switching weapons abandons it.
void WeaponFirer::FinishReload(WeaponStats& weapon) {
  if (!reloading_) return;
  if (reloadingWeapon_.get() != &weapon) {
    reloading_ = false;
    return;
  }
  if (Time::Current().time < reloadEnd_) return;
  weapon.Refill();
  reloading_ = false;
}

bool WeaponFirer::WantsToFire(const WeaponStats& weapon) const {
  bool pressed = weapon.automatic ? TouchInput::GetButton("Fire1") : TouchInput::GetButtonDown("Fire1");
  // Auto fire ignores the single-press rule: a weapon that is not automatic keeps shooting at its
  // interval while an enemy is in the sights.
  return pressed || (autoFire && onEnemy_);
}

void WeaponFirer::TryShoot(WeaponStats& weapon) {
  if (reloading_ || Time::Current().time < nextShot_) return;
  // Catches a weapon that is already empty, such as one whose reload was abandoned by switching
  // away.
  if (weapon.rounds() <= 0) {
    StartReload(weapon);
    return;
  }
  Shoot(weapon);
  // The last round starts the reload at once, without waiting for another press.
  if (weapon.rounds() <= 0) StartReload(weapon);
}

void WeaponFirer::Shoot(WeaponStats& weapon) {
  const double now = Time::Current().time;
  // While firing on, the rate follows the interval rather than whole frames; after a pause in
  // firing it counts from now.
  const bool onTime = now - nextShot_ <= Time::Current().deltaTime;
  // With an interval of 0.1, a shot due at 1.00 but fired at 1.01 in a 0.016 s frame sets the next
  // to 1.10, not 1.11, so lateness does not add up.
  nextShot_ = (onTime ? nextShot_ : now) + weapon.fireInterval;
  // One round per shot, however many pellets it has.
  weapon.Spend();
  AudioSource* source = fireSource ? fireSource.get() : weapon.GetComponent<AudioSource>();
  if (source && weapon.fireClip) source->PlayOneShot(weapon.fireClip, 1.f);
  const Transform& view = View();
  Engine::Current().Module<VisualEffects>().Add(EffectKind::MuzzleFlash,
                                                view.position() + view.forward() * kMuzzleDistance, kMuzzleRadius);
  // Zoom narrows the spread: 4 degrees at zoom 2 become 2. The floor of 1 keeps a smaller zoom
  // from widening it and a zoom of 0 from dividing by zero.
  const float spread = weapon.spread / std::max(weapon.zoom, 1.f);
  for (int pellet = 0; pellet < std::max(weapon.pellets, 1); ++pellet) {
    std::optional<RaycastHit> hit = Cast(ScatterDirection(view.forward(), spread), weapon.range);
    GameObject* struck = hit && hit->collider ? &hit->collider->gameObject() : nullptr;
    if (!struck) continue;
    // Each pellet deals the full damage, so three that strike the same body hurt it three times.
    ApplyHit(*struck, weapon.damage);
    if (weapon.splashRadius > 0) Splash(hit->point, weapon, *struck);
  }
}

// Every other living body within the splash radius of the point struck takes the shot's damage
// once, however many of its colliders lie inside.
void WeaponFirer::Splash(const glm::vec3& point, const WeaponStats& weapon, GameObject& struck) {
  const HitTarget first = HitTarget::Of(struck);
  // Starts with the body struck directly, which ApplyHit has already dealt with. Its null entries
  // do no harm, as colliders without a body are skipped before the search.
  std::vector<const void*> hurt = {first.health, first.creature};
  for (Collider* collider : Engine::Current().Module<PhysicsWorld>().OverlapSphere(point, weapon.splashRadius, hitMask)) {
    GameObject& body = collider->gameObject();
    const HitTarget target = HitTarget::Of(body);
    const void* who = target.health ? static_cast<const void*>(target.health) : target.creature;
    if (!who || !IsHostile(target) || std::find(hurt.begin(), hurt.end(), who) != hurt.end()) continue;
    hurt.push_back(who);
    // Set before the damage, so whatever a death sets off already finds the shooter.
    if (target.health) target.health->hitBy = playerID;
    target.Damage(weapon.damage);
  }
}

void WeaponFirer::ApplyHit(GameObject& struck, float damage) {
  const WeaponKitHooks& hooks = WeaponKitHooks::Get();
  if (IsDestructible(struck)) {
    Raise(hooks.destructibleHit, struck);
    return;
  }
  // Does not return: a target with this tag goes on to take damage like any other.
  if (struck.CompareTag("DemoEnemy")) Raise(hooks.tutorialHit, struck);
  HitTarget target = HitTarget::Of(struck);
  // Team 0 is the player's own. Outside a team match the team is empty, which does not equal 0, so
  // the hit goes on.
  if (target.team() == 0) return;
  // While the latch is up, a hit on the head deals the weapon's normal damage and is not counted.
  // Of several pellets striking the head in one shot, only the first therefore counts.
  bool headshot = struck.CompareTag("Headshot") && !headshotLatch_;
  if (headshot) {
    damage = kHeadshotDamage;
    CountHeadshot(struck);
  }
  if (target.health) target.health->hitBy = playerID;
  target.Damage(damage);
  // The last argument tells the kinds apart: 0 for a normal hit, 1 for the headshot raised in
  // CountHeadshot.
  if (target.zone && !headshot) Raise(hooks.floatingDamage, struck, 0);
}

void WeaponFirer::CountHeadshot(GameObject& struck) {
  const WeaponKitHooks& hooks = WeaponKitHooks::Get();
  // Latched before the hooks run; the delayed call below opens it again after 1.5 seconds.
  headshotLatch_ = true;
  Raise(hooks.headshot);
  Raise(hooks.floatingDamage, struck, 1);
  Invoke("AutoIsOneHSDisabler", kHeadshotLatchSeconds);
}

void WeaponFirer::StartReload(WeaponStats& weapon) {
  reloading_ = true;
  // Remembered so that FinishReload refills only the weapon the reload began with.
  reloadingWeapon_ = &weapon;
  reloadEnd_ = Time::Current().time + weapon.reloadTime;
  Raise(WeaponKitHooks::Get().reload);
}

GameObject* WeaponFirer::Aim(const glm::vec3& direction, float range) const {
  std::optional<RaycastHit> hit = Cast(direction, range);
  return hit && hit->collider ? &hit->collider->gameObject() : nullptr;
}

// Aim and the pellets share this ray's origin and mask, so the enemy check and the shots see the
// same things.
std::optional<RaycastHit> WeaponFirer::Cast(const glm::vec3& direction, float range) const {
  QueryFilter filter{hitMask, false, &gameObject()};
  return Engine::Current().Module<PhysicsWorld>().Raycast(View().position(), direction, range, filter);
}

Transform& WeaponFirer::View() const {
  Transform* view = viewCamera;
  return view ? *view : transform();
}

}  // namespace kestrel
