/*
 * Surveys the scene for living enemies and unbroken barrels and cars when ten frames have passed
 * since the last survey, and answers from those two lists in between. Nearest and NearestExplosive
 * start the survey when it is due, then check each listed object again, since it may have died,
 * burst or gone inactive meanwhile. Sight is a ray from the view, cast after the cheaper checks.
 * The components of an object are remembered until the hierarchy changes, while health and kill
 * flags are read afresh through the remembered pointers.
 */
#include "app/AutoplaySight.h"

#include <algorithm>
#include <vector>

#include "mission/BarrelExplotionHandlerScript.h"
#include "mission/CarExplotionHandler.h"
#include "mission/CartonExplosion.h"
#include "mission/explosionForce.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/AiKitHooks.h"
#include "platform/kits/CreatureDamage.h"

namespace kestrel {

namespace {

// The hit zone a shot in the head strikes.
constexpr const char* kHeadTag = "Headshot";
// Beyond the point looked at, so that a ray that reaches it is not cut short.
constexpr float kRayMargin = 0.5f;
// How far inside a blast's radius an enemy must stand to count as caught by it: it may walk a
// little while the barrel is shot.
constexpr float kBlastMargin = 1;

// Climbs from the object through its parents, the object itself included, so a hit on a limb's
// collider counts as a hit on the enemy above it.
bool IsWithin(const GameObject& object, const GameObject& tree) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == &tree) return true;
  return false;
}

GameObject* HeadOf(GameObject& enemy) {
  GameObject* head = nullptr;
  enemy.ForEachInTree([&head](GameObject& o) {
    // The walk goes on after a match; testing `head` first keeps the first active one found.
    if (!head && o.activeInHierarchy() && o.CompareTag(kHeadTag)) head = &o;
  });
  return head;
}

}  // namespace

// In a team match the bots of the player's own team are no enemies. A carton is one until it
// breaks (and is removed).
AutoplaySight::Parts AutoplaySight::PartsOf(const GameObject& object) {
  Parts parts{&object};
  parts.carton = object.CompareTag(kCartonTag);
  // The tag settles it: a carton's health or team is not looked up, and Alive tests in the same
  // order.
  if (parts.carton) {
    parts.cartonWhole = object.GetComponent<CartonExplosion>() != nullptr;
    return parts;
  }
  parts.health = object.GetComponent<AiHealth>();
  if (parts.health) {
    const std::optional<TeamMember> member = AiKitHooks::Get().MemberOf(object);
    // Team 0 is the player's own; an object without a team entry stays an enemy.
    parts.ownTeam = member && member->team == 0;
    return parts;
  }
  parts.dog = object.GetComponent<CreatureDamage>();
  return parts;
}

bool AutoplaySight::Alive(const Parts& parts) {
  if (parts.carton) return parts.cartonWhole;
  // Death is asked through the pointer on each call, so it shows without a hierarchy change; the
  // team is the remembered one.
  if (parts.health) return !parts.health->dead() && !parts.ownTeam;
  if (parts.dog) return !parts.dog->iskillonce;
  return false;
}

const AutoplaySight::Parts& AutoplaySight::KnownParts(const GameObject& object) {
  // The remembered pointers may dangle after a change, so they are dropped before any is read.
  if (partsAt_ != GameObject::hierarchyChanges()) {
    parts_.clear();
    partsAt_ = GameObject::hierarchyChanges();
  }
  for (const Parts& known : parts_)
    if (known.object == &object) return known;
  // Adding an entry can move the others, so the returned reference holds only until the next call.
  return parts_.emplace_back(PartsOf(object));
}

// The blast is the one the barrel or car leaves where it stands.
std::optional<float> AutoplaySight::BlastRadius(const GameObject& object) {
  const GameObject* blast = nullptr;
  if (const auto* barrel = object.GetComponent<BarrelExplotionHandlerScript>(); barrel && !barrel->broken())
    blast = barrel->explosion.get();
  else if (const auto* car = object.GetComponent<CarExplotionHandler>(); car && !car->broken())
    blast = car->explosion.get();
  const explosionForce* force = blast ? blast->GetComponent<explosionForce>() : nullptr;
  // A broken barrel or car, or a blast without an explosionForce, ends here with no radius.
  if (!force) return std::nullopt;
  return force->radius;
}

bool AutoplaySight::Living(const GameObject& object) { return Alive(KnownParts(object)); }

void AutoplaySight::SurveyWhenDue() {
  // Surveyed at frame 100, the scene is next surveyed at the first call from frame 110 on.
  if (!surveyedAt_ || engine_.clock().frameCount - *surveyedAt_ >= kSurveyFrames) Survey();
}

void AutoplaySight::Survey() {
  enemies_.clear();
  explosives_.clear();
  for (GameObject* o : scene_.Find(AutoplayScene::Enemy | AutoplayScene::Explosive)) {
    if (Living(*o)) enemies_.emplace_back(o);
    if (BlastRadius(*o)) explosives_.emplace_back(o);
  }
  surveyedAt_ = engine_.clock().frameCount;
}

std::optional<SeenEnemy> AutoplaySight::Nearest(const glm::vec3& view, const GameObject* self) {
  SurveyWhenDue();
  std::vector<std::pair<float, GameObject*>>& enemies = byDistance_;
  enemies.clear();
  for (const Ref<GameObject>& enemy : enemies_)
    if (enemy && enemy->activeInHierarchy() && Living(*enemy))
      enemies.emplace_back(glm::distance(view, enemy->transform().position()), enemy.get());
  // Nearest first, so the rays stop at the first enemy in sight: with enemies at 5, 9 and 14 m and
  // the first hidden, the third is never tested.
  std::sort(enemies.begin(), enemies.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, enemy] : enemies)
    if (std::optional<glm::vec3> point = VisiblePoint(view, *enemy, self))
      return SeenEnemy{Ref<GameObject>(enemy), *point, distance};
  return std::nullopt;
}

std::optional<SeenExplosive> AutoplaySight::NearestExplosive(const glm::vec3& view, const GameObject* self) {
  SurveyWhenDue();
  std::optional<SeenExplosive> nearest;
  for (const Ref<GameObject>& explosive : explosives_) {
    if (!explosive || !explosive->activeInHierarchy()) continue;
    const std::optional<float> radius = BlastRadius(*explosive);
    if (!radius) continue;
    const glm::vec3 at = explosive->transform().position();
    const float distance = glm::distance(view, at);
    // One no nearer than the best so far is skipped before its enemies are counted or a ray is
    // cast; on a tie the earlier one stays.
    if (nearest && distance >= nearest->target.distance) continue;
    // With a radius of 5 an enemy must stand less than 4 away; a radius of 1 or less catches
    // nobody.
    const int beside = EnemiesWithin(at, *radius - kBlastMargin);
    if (beside == 0) continue;
    if (std::optional<glm::vec3> point = VisiblePoint(view, *explosive, self))
      nearest = SeenExplosive{SeenEnemy{explosive, *point, distance}, beside};
  }
  return nearest;
}

// Those the blast reaches: on the enemies' layer, so no carton.
int AutoplaySight::EnemiesWithin(const glm::vec3& at, float radius) {
  int count = 0;
  for (const Ref<GameObject>& enemy : enemies_)
    if (enemy && enemy->activeInHierarchy() && enemy->layer() == explosionForce::kEnemyLayer && Living(*enemy) &&
        glm::distance(enemy->transform().position(), at) < radius)
      ++count;
  return count;
}

std::optional<glm::vec3> AutoplaySight::VisiblePoint(const glm::vec3& view, GameObject& enemy,
                                                     const GameObject* self) const {
  if (GameObject* head = HeadOf(enemy)) {
    const glm::vec3 point = head->transform().position();
    if (Reaches(view, point, enemy, self)) return point;
  }
  const Collider* body = enemy.GetComponent<Collider>();
  // Without a collider on the object itself, its own position stands in for the middle of the
  // body.
  const glm::vec3 point = body ? body->bounds().center : enemy.transform().position();
  if (Reaches(view, point, enemy, self)) return point;
  return std::nullopt;
}

bool AutoplaySight::Reaches(const glm::vec3& view, const glm::vec3& point, const GameObject& enemy,
                            const GameObject* self) const {
  const glm::vec3 to = point - view;
  const float length = glm::length(to);
  // Too short to divide by; a view practically on the point counts as seeing it.
  if (length < 1e-4f) return true;
  QueryFilter filter{LayerMask::Everything, false, self};
  std::optional<RaycastHit> hit =
      engine_.Module<PhysicsWorld>().Raycast(view, to / length, length + kRayMargin, filter);
  // Hitting nothing is not sight: the first thing struck must belong to the enemy, so one without
  // colliders is not seen beyond that tiny distance.
  return hit && hit->collider && IsWithin(hit->collider->gameObject(), enemy);
}

}  // namespace kestrel
