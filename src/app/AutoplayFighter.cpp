#include "app/AutoplayFighter.h"

#include <algorithm>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "app/InputDriver.h"
#include "app/AutoplaySight.h"
#include "app/ObjectPath.h"
#include "app/Timeline.h"
#include "app/Wording.h"
#include "core/PrefKeys.h"
#include "mission/ObjToExplodeScript.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/kits/WeaponInventory.h"
#include "player/GrenadeGift.h"
#include "player/GrenadeHandlerScript.h"
#include "player/HealthKitHandlerScript.h"
#include "player/MedkitGift.h"
#include "player/PlayerControllerWrapperScript.h"
#include "player/PlayerPickUpItemScript.h"
#include "player/TriggerWeaponOnCollisionScript.h"
#include "player/WeaponGift.h"
#include "player/playercontroller.h"

namespace kestrel {

namespace {

// How close the view's line must pass to the point aimed at before the trigger is pulled.
constexpr float kOnTargetMetres = 0.15f;
// An enemy further than this is walked up to.
constexpr float kKeepDistance = 12;
// How fast the view turns, each frame, while looking round.
constexpr float kScanDegrees = 6;
// How long after losing sight of an enemy the walk to where it was seen begins.
constexpr double kSearchAfter = 1.5;
// How long with no enemy in sight before the walk through the enemies' ground begins anyway.
constexpr double kExploreAfter = 8;
constexpr float kArrivedMetres = 1.5f;
// How far past the ground the enemies came from the walk after a cleared level goes, and how
// far to the side each pass goes, in turn.
constexpr float kBeyondFront = 6;
constexpr float kPassOffsets[] = {0, 3, -3, 6, -6, 9, -9};
// A walk that comes no nearer in this time is over: the way is blocked.
constexpr double kWalkPatience = 3;
constexpr float kNearer = 0.25f;
// A walk that makes less than this in that time is blocked, and steps aside for a while.
constexpr double kWalkCheckSeconds = 1;
constexpr float kWalkProgress = 0.5f;
constexpr double kStrafeSeconds = 0.8;
// Facing this close to the way (the cosine of the angle) the stick is pushed.
constexpr float kFacingCosine = 0.9f;
// A kit is spent below this share of the maximum health.
constexpr float kLowHealth = 0.4f;
// A grenade goes at an enemy this far away with another within kGroupMetres of it.
constexpr float kGrenadeNearest = 6;
constexpr float kGrenadeFarthest = 18;
constexpr float kGroupMetres = 5;
// Gifts further than this are not seen.
constexpr float kPickupSightMetres = 25;
// How often the scene is searched for a group or a pickup.
constexpr long kLookFrames = 10;
// How long after a walk to an objective that came no nearer it is tried again.
constexpr double kObjectiveRetry = 4;

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0;
  return v;
}

// An enemy by its template's name, without the mark a copy's name gets.
std::string Named(const GameObject& enemy) {
  std::string name = enemy.name;
  const std::string copy = "(Clone)";
  if (name.size() > copy.size() && name.compare(name.size() - copy.size(), copy.size(), copy) == 0)
    name.resize(name.size() - copy.size());
  return name;
}

std::string Metres(float metres) {
  std::ostringstream out;
  out.precision(1);
  out << std::fixed << metres << " m";
  return out.str();
}

}  // namespace

AutoplayFighter::AutoplayFighter(Engine& engine, InputDriver& input, Timeline& timeline)
    : engine_(engine), input_(input), timeline_(timeline), sight_(engine), way_(engine) {}

double AutoplayFighter::Now() const { return engine_.clock().realtimeSinceStartup; }

void AutoplayFighter::Reset() {
  Rest();
  target_ = nullptr;
  targetName_.clear();
  watchingRig_ = false;
  start_.reset();
  lastSeen_.reset();
  met_.clear();
  firstSeen_.clear();
  outward_ = true;
  passes_ = 0;
  walkGoal_.reset();
  strafeUntil_ = 0;
  pickup_ = nullptr;
  unreachable_.clear();
  item_ = nullptr;
  if (holding_) input_.Release("Use");
  holding_ = false;
  gift_ = nullptr;
  watchingGift_ = false;
  objectivesAfter_ = 0;
  explosive_ = nullptr;
  consumed_ = {};
}

void AutoplayFighter::Rest() {
  PullTrigger(false);
  input_.SetAxis("Vertical", 0);
  input_.SetAxis("Horizontal", 0);
}

namespace {

bool Holds(const Ref<GameObject>& found, const char* tag) {
  return found && found->activeInHierarchy() && found->CompareTag(tag);
}

GameObject* FirstTagged(const std::vector<GameObject*>& objects, const char* tag) {
  for (GameObject* o : objects)
    if (o->CompareTag(tag)) return o;
  return nullptr;
}

}  // namespace

// Each is looked for again only once the one found last is gone, switched off or retagged; both
// in one look at the scene. None of that happens, and the body's controller stays, while the
// hierarchy stands still.
void AutoplayFighter::FindPlayer() {
  if (playerFoundAt_ == GameObject::hierarchyChanges()) return;
  playerFoundAt_ = GameObject::hierarchyChanges();
  const bool playerLost = !Holds(player_, AutoplayScene::kPlayerTag);
  const bool viewLost = !Holds(view_, AutoplayScene::kViewTag);
  if (playerLost || viewLost) {
    const std::vector<GameObject*>& found =
        sight_.scene().Find((playerLost ? AutoplayScene::Player : 0u) | (viewLost ? AutoplayScene::View : 0u));
    if (playerLost) player_ = FirstTagged(found, AutoplayScene::kPlayerTag);
    if (viewLost) view_ = FirstTagged(found, AutoplayScene::kViewTag);
  }
  playerRig_ = player_ ? player_->GetComponent<playercontroller>() : nullptr;
}

void AutoplayFighter::Act(bool cleared) {
  FindPlayer();
  GameObject* player = player_.get();
  const playercontroller* rig = NoteDeath(playerRig_);
  GameObject* view = view_.get();
  if (!player || !view) {
    Rest();
    return;
  }
  if (!start_) start_ = player->transform().position();
  NoteKill();
  glm::vec3 eye = view->transform().position();
  std::optional<SeenEnemy> enemy = sight_.Nearest(eye, player);
  // The view stands where it stood unless a tap ran the game's code.
  const std::uint64_t glances = input_.glances();
  UseConsumables(rig, enemy ? &*enemy : nullptr);
  if (input_.glances() != glances) eye = view->transform().position();
  if (SetOffExplosive(*view, eye, *player)) return;
  if (enemy)
    Engage(*view, *enemy);
  else
    Search(*view, *player, cleared);
}

namespace {

// Another soldier alive near the one aimed at.
bool HasCompany(AutoplaySight& sight, const GameObject& enemy) {
  const glm::vec3 at = enemy.transform().position();
  for (GameObject* o : sight.scene().Find(AutoplayScene::Enemy))
    if (o != &enemy && !o->CompareTag(AutoplaySight::kCartonTag) && sight.Living(*o) &&
        glm::distance(o->transform().position(), at) < kGroupMetres)
      return true;
  return false;
}

}  // namespace

void AutoplayFighter::UseConsumables(const playercontroller* rig, const SeenEnemy* enemy) {
  if (rig && rig->hitpoints < kLowHealth * rig->maxhitpoints && TapReady(kitButton_, "HealthKitHandlerScript"))
    ++consumed_.kits;
  if (!enemy || enemy->distance < kGrenadeNearest || enemy->distance > kGrenadeFarthest ||
      engine_.clock().frameCount % kLookFrames != 0 || !enemy->body ||
      enemy->body->CompareTag(AutoplaySight::kCartonTag))
    return;
  if (!TapReady(grenadeButton_, nullptr)) return;
  if (!HasCompany(sight_, *enemy->body)) return;
  if (!input_.Tap(ObjectPath::Of(*grenadeButton_))) ++consumed_.grenades;
}

// The consumable button, found once; whether it can be pressed now. The kit's is tapped here.
bool AutoplayFighter::TapReady(Ref<GameObject>& button, const char* handlerType) {
  if (!button) {
    Button* found = nullptr;
    if (handlerType) {
      if (HealthKitHandlerScript* kit = engine_.FindObjectOfType<HealthKitHandlerScript>()) found = kit->btnHealthKit;
    } else if (GrenadeHandlerScript* grenades = engine_.FindObjectOfType<GrenadeHandlerScript>()) {
      found = grenades->btnGrenade;
    }
    if (!found) return false;
    button = &found->gameObject();
  }
  const Button* control = button->GetComponent<Button>();
  if (!control || !control->interactable || !button->activeInHierarchy()) return false;
  return !handlerType || !input_.Tap(ObjectPath::Of(*button));
}

void AutoplayFighter::Engage(GameObject& view, const SeenEnemy& enemy) {
  GameObject& body = *enemy.body;
  if (target_.get() != &body)
    timeline_.Add(EventKind::Script, "autoplay: engages " + ObjectPath::Of(body) + " at " + Metres(enemy.distance));
  if (target_.get() != &body) headshotsBefore_ = engine_.prefs().GetInt(PrefKeys::PlayerHeadshots);
  target_ = &body;
  targetName_ = Named(body);
  targetDistance_ = enemy.distance;
  Remember(body);
  Shoot(view, enemy);
}

void AutoplayFighter::Shoot(GameObject& view, const SeenEnemy& target) {
  input_.AimAt(target.aimPoint);
  const glm::vec3 to = target.aimPoint - view.transform().position();
  const glm::vec3 forward = view.transform().forward();
  PullTrigger(glm::dot(forward, to) > 0 && glm::length(glm::cross(forward, to)) < kOnTargetMetres);
  input_.SetAxis("Vertical", target.distance > kKeepDistance ? 1.f : 0.f);
  input_.SetAxis("Horizontal", 0);
}

// Its blast takes every enemy beside it at once, for a few bullets.
bool AutoplayFighter::SetOffExplosive(GameObject& view, const glm::vec3& eye, const GameObject& player) {
  NoteBlast();
  std::optional<SeenExplosive> explosive = sight_.NearestExplosive(eye, &player);
  if (!explosive) return false;
  GameObject& body = *explosive->target.body;
  if (explosive_.get() != &body)
    timeline_.Add(EventKind::Script, "autoplay: shoots " + ObjectPath::Of(body) + " beside " +
                                         Counted(explosive->enemiesBeside, "enemy", "enemies") + " at " +
                                         Metres(explosive->target.distance));
  explosive_ = &body;
  explosiveDistance_ = explosive->target.distance;
  Shoot(view, explosive->target);
  return true;
}

void AutoplayFighter::NoteBlast() {
  if (!explosive_ || AutoplaySight::BlastRadius(*explosive_)) return;
  ++consumed_.explosives;
  timeline_.Note(EventKind::Script, "autoplay: set off " + Named(*explosive_) + " at " + Metres(explosiveDistance_));
  explosive_ = nullptr;
}

void AutoplayFighter::NoteKill() {
  if (targetName_.empty() || (target_ && sight_.Living(*target_))) return;
  const bool headshot = engine_.prefs().GetInt(PrefKeys::PlayerHeadshots) > headshotsBefore_;
  timeline_.Note(EventKind::Script, "autoplay: killed " + targetName_ + (headshot ? " (headshot)" : "") + " at " +
                                        Metres(targetDistance_));
  targetName_.clear();
  target_ = nullptr;
}

// A dying player's rig is destroyed (a dead player's body takes its place); in a fight nothing
// else destroys it, a won mission only hides it.
playercontroller* AutoplayFighter::NoteDeath(playercontroller* rig) {
  if (!rig_ && watchingRig_) timeline_.Note(EventKind::Script, "autoplay: the player died");
  watchingRig_ = false;
  if (rig) {
    if (rig_.get() != rig) rig_ = rig;
    watchingRig_ = true;
  }
  return rig;
}

void AutoplayFighter::Remember(GameObject& enemy) {
  lastSeen_ = enemy.transform().position();
  lastSeenAt_ = Now();
  for (const Ref<GameObject>& known : met_)
    if (known.get() == &enemy) return;
  met_.emplace_back(&enemy);
  firstSeen_.push_back(enemy.transform().position());
}

// With no enemy in sight: a while after losing one, to where it was seen last; on a cleared
// level that goes on, or long after the last one was seen, through the enemies' ground and back;
// else a look round. The enemy lost from sight stays the target until it dies, so that its
// death, and not its going out of sight, is noted as a kill.
void AutoplayFighter::Search(GameObject& view, GameObject& player, bool cleared) {
  if (Collect(view, player, cleared)) return;
  PullTrigger(false);
  if (lastSeen_ && Now() - lastSeenAt_ > kSearchAfter) {
    if (WalkTo(view, player, *lastSeen_)) return;
    lastSeen_.reset();
  }
  // An enemy that stays out of sight is looked for the same way.
  if ((cleared || Now() - lastSeenAt_ > kExploreAfter) && start_) {
    std::optional<glm::vec3> front = FrontGoal();
    if (front && WalkTo(view, player, outward_ ? *front : *start_)) return;
    if (!outward_) ++passes_;
    outward_ = !outward_;
  }
  LookRound(view);
}

// The remote bomb in hand, on a level with its target, is set and set off at once; an item's hold button, once shown, is held
// until the item is taken; else the bot walks to the nearest pickup in reach.
bool AutoplayFighter::Collect(GameObject& view, GameObject& player, bool cleared) {
  const WeaponInventory* inventory = player.GetComponent<WeaponInventory>();
  if (inventory && inventory->currentIndex() == PlayerControllerWrapperScript::kRemoteBombIndex &&
      engine_.FindObjectOfType<ObjToExplodeScript>()) {
    input_.SetAxis("Vertical", 0);
    input_.SetAxis("Horizontal", 0);
    PullTrigger(true);
    return true;
  }
  PullTrigger(false);
  if (watchingGift_ && !gift_) ++consumed_.gifts;
  watchingGift_ = static_cast<bool>(gift_);
  const PlayerPickUpItemScript* item = item_ ? item_->GetComponent<PlayerPickUpItemScript>() : nullptr;
  const bool holdShown = item && !item->complete() && item->btnPressButton && item->btnPressButton->activeInHierarchy();
  if (holding_ != holdShown) {
    if (holdShown)
      input_.Press("Use");
    else
      input_.Release("Use");
    holding_ = holdShown;
  }
  if (holding_) {
    input_.SetAxis("Vertical", 0);
    input_.SetAxis("Horizontal", 0);
    return true;
  }
  if (!pickup_ && engine_.clock().frameCount % kLookFrames == 0) pickup_ = NearestPickup(player, cleared);
  if (!pickup_) return false;
  if (pickup_->GetComponent<PlayerPickUpItemScript>()) item_ = pickup_;
  if (pickup_->GetComponent<WeaponGift>() || pickup_->GetComponent<GrenadeGift>() || pickup_->GetComponent<MedkitGift>())
    gift_ = pickup_;
  if (WalkTo(view, player, pickup_->transform().position())) return true;
  // There, or no nearer: a gift there is taken and gone, one still there is out of reach; an
  // objective is tried again after a while of looking round from elsewhere.
  if (gift_.get() == pickup_.get())
    unreachable_.push_back(pickup_);
  else
    objectivesAfter_ = Now() + kObjectiveRetry;
  pickup_ = nullptr;
  return false;
}

// Objectives come first: the remote bomb once the level is cleared, the item to hold; then, on a
// cleared level (the fight comes first), the nearest gift in sight.
GameObject* AutoplayFighter::NearestPickup(const GameObject& player, bool cleared) {
  GameObject* objective = nullptr;
  GameObject* nearest = nullptr;
  float best = kPickupSightMetres;
  const glm::vec3 from = Flat(player.transform().position());
  for (GameObject* o : sight_.scene().Find(AutoplayScene::Pickup)) {
    if (std::find(unreachable_.begin(), unreachable_.end(), Ref<GameObject>(o)) != unreachable_.end()) continue;
    const auto* bomb = o->GetComponent<TriggerWeaponOnCollisionScript>();
    const auto* item = o->GetComponent<PlayerPickUpItemScript>();
    if (((bomb && !bomb->done() && cleared) || (item && !item->complete())) && Now() >= objectivesAfter_) objective = o;
    const bool gift = o->GetComponent<WeaponGift>() || o->GetComponent<GrenadeGift>() || o->GetComponent<MedkitGift>();
    const float distance = glm::distance(Flat(o->transform().position()), from);
    if (gift && cleared && distance < best) {
      best = distance;
      nearest = o;
    }
  }
  return objective ? objective : nearest;
}

std::optional<glm::vec3> AutoplayFighter::FrontGoal() const {
  if (firstSeen_.empty()) return std::nullopt;
  glm::vec3 centre(0.f);
  for (const glm::vec3& p : firstSeen_) centre += p;
  centre /= static_cast<float>(firstSeen_.size());
  const glm::vec3 way = Flat(centre - *start_);
  if (glm::length(way) < 1e-3f) return centre;
  const glm::vec3 ahead = glm::normalize(way);
  const glm::vec3 side(ahead.z, 0, -ahead.x);
  const std::size_t pass = passes_ % std::size(kPassOffsets);
  return centre + ahead * kBeyondFront + side * kPassOffsets[pass];
}

bool AutoplayFighter::WalkTo(GameObject& view, GameObject& player, const glm::vec3& goal) {
  const glm::vec3 feet = player.transform().position();
  const bool newGoal = !walkGoal_ || glm::distance(*walkGoal_, goal) > kArrivedMetres;
  if (newGoal || engine_.clock().frameCount % kLookFrames == 0) way_.Plan(feet, goal);
  const glm::vec3 next = way_.Next(feet);
  const float distance = way_.Left(feet);
  if (newGoal) {
    walkGoal_ = goal;
    nearest_ = distance;
    nearerAt_ = Now();
  } else if (distance < nearest_ - kNearer) {
    nearest_ = distance;
    nearerAt_ = Now();
  }
  if (distance < kArrivedMetres || Now() - nearerAt_ > kWalkPatience) {
    walkGoal_.reset();
    input_.SetAxis("Vertical", 0);
    input_.SetAxis("Horizontal", 0);
    return false;
  }
  const glm::vec3 eye = view.transform().position();
  const glm::vec3 to = Flat(next - eye);
  input_.AimAt(eye + to);
  const glm::vec3 facing = Flat(view.transform().forward());
  const bool onWay =
      glm::length(facing) > 1e-3f && glm::dot(glm::normalize(facing), glm::normalize(to)) > kFacingCosine;
  input_.SetAxis("Vertical", onWay ? 1.f : 0.f);
  Strafe(player);
  return true;
}

// Steps aside, the other way each time, when the last second of walking made no way.
void AutoplayFighter::Strafe(GameObject& player) {
  const double now = Now();
  const glm::vec3 at = player.transform().position();
  if (now < strafeUntil_) {
    input_.SetAxis("Horizontal", strafeSide_);
    return;
  }
  input_.SetAxis("Horizontal", 0);
  if (now - walkCheckAt_ < kWalkCheckSeconds) return;
  if (now - walkCheckAt_ < 2 * kWalkCheckSeconds && glm::distance(Flat(at), Flat(walkCheckFrom_)) < kWalkProgress) {
    strafeSide_ = -strafeSide_;
    strafeUntil_ = now + kStrafeSeconds;
  }
  walkCheckFrom_ = at;
  walkCheckAt_ = now;
}

void AutoplayFighter::LookRound(GameObject& view) {
  input_.SetAxis("Vertical", 0);
  input_.SetAxis("Horizontal", 0);
  const glm::vec3 eye = view.transform().position();
  glm::vec3 ahead = Flat(view.transform().forward());
  ahead = glm::length(ahead) < 1e-3f ? glm::vec3(0, 0, 1) : glm::normalize(ahead);
  input_.AimAt(eye + glm::angleAxis(glm::radians(kScanDegrees), glm::vec3(0, 1, 0)) * ahead);
}

// Pressed and released on alternate frames while on target, so that a weapon that fires once
// per press fires as often as one that fires while held.
void AutoplayFighter::PullTrigger(bool onTarget) {
  const bool press = onTarget && !firing_;
  if (press == firing_) return;
  if (press)
    input_.Press("Fire1");
  else
    input_.Release("Fire1");
  firing_ = press;
}

}  // namespace kestrel
