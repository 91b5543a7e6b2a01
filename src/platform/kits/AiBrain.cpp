/*
 * Drives an enemy at two rates. Think runs at intervals: it picks a target, settles whether the
 * brain is alerted and in range, and steers the agent. Update runs between those looks and uses
 * the stored flags to turn, fire or search. Start must come first, as it fixes the home position,
 * the agent and the team that decides between hunting the player and hunting the nearest foe.
 * Alert and Kill are the ways in for damage and death.
 */
#include "platform/kits/AiBrain.h"

#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/NavMeshAgent.h"
#include "platform/PhysicsWorld.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/AiBullet.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/AiKitHooks.h"
#include "platform/kits/Aim.h"

namespace kestrel {

namespace {

constexpr float kArriveDistance = 1.0f;
constexpr float kCloseIn = 0.8f;

bool IsPartOf(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

// Ignores height, so a goal counts as reached even when its marker floats above or lies below the
// walker's position.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A target worth hunting: active and, if it has an enemy's health, not dead.
bool Huntable(const GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  const AiHealth* health = o.GetComponent<AiHealth>();
  return !health || !health->dead();
}

glm::vec3 AimPoint(const GameObject& target, float height) {
  return target.transform().position() + glm::vec3(0, height, 0);
}

}  // namespace

void AiBrain::describe(TypeBuilder<AiBrain>& t) {
  t.Base<Behaviour>();
  t.Field("idleBehaviour", &AiBrain::idleBehaviour);
  t.Field("sightRange", &AiBrain::sightRange);
  t.Field("viewAngle", &AiBrain::viewAngle);
  t.Field("fireRange", &AiBrain::fireRange);
  t.Field("fireInterval", &AiBrain::fireInterval);
  t.Field("inaccuracy", &AiBrain::inaccuracy);
  t.Field("eyeHeight", &AiBrain::eyeHeight);
  t.Field("aimHeight", &AiBrain::aimHeight);
  t.Field("thinkInterval", &AiBrain::thinkInterval);
  t.Field("turnSpeed", &AiBrain::turnSpeed);
  t.Field("searchTurnSpeed", &AiBrain::searchTurnSpeed);
  t.Field("wanderRadius", &AiBrain::wanderRadius);
  t.Field("followDistance", &AiBrain::followDistance);
  t.Field("sightMask", &AiBrain::sightMask);
  t.Field("bullet", &AiBrain::bullet);
  t.Field("muzzle", &AiBrain::muzzle);
  t.Field("patrolPoints", &AiBrain::patrolPoints);
  t.Method("Alert", &AiBrain::Alert);
  t.Method("Kill", &AiBrain::Kill);
}

void AiBrain::Start() {
  agent_ = GetComponent<NavMeshAgent>();
  home_ = transform().position();
  // Membership is read once here; the team stays empty outside a team match, and AcquireTarget
  // chooses its way of searching by that.
  if (auto member = AiKitHooks::Get().MemberOf(gameObject())) team_ = member->team;
  // Spread the looks of many enemies over the frames.
  nextThink_ = Time::Current().time + Random::Range(0.f, thinkInterval);
}

void AiBrain::Update() {
  if (dead_) return;
  const double now = Time::Current().time;
  if (now >= nextThink_) {
    // Counted from now and not from the time that was due, so a long frame leads to one look
    // instead of a burst of overdue ones.
    nextThink_ = now + thinkInterval;
    Think();
  }
  // Read after Think, which may have replaced or cleared the target.
  GameObject* target = target_;
  if (alerted_ && target && inRange_) {
    TurnTowards(transform(), target->transform().position() - transform().position(),
                turnSpeed * Time::deltaTime());
    // The first shot can come on the first frame in range, since nextFire_ starts at 0. Fire aims
    // from the target's position, so the turn need not be finished.
    if (now >= nextFire_) {
      nextFire_ = now + fireInterval;
      Fire();
    }
  } else if (!alerted_ && !leader_ && idleBehaviour == AiIdleBehaviour::Search) {
    transform().Rotate({0, searchTurnSpeed * Time::deltaTime(), 0}, true);
  }
}

void AiBrain::Alert() {
  if (dead_) return;
  alerted_ = true;
  // Only brings the next look forward: the hunt begins in the next Update, and Think clears the
  // alert again if it finds no target.
  nextThink_ = Time::Current().time;
}

void AiBrain::Engage(GameObject& target) {
  // In a team match the next look may replace this target with a nearer foe.
  target_ = &target;
  Alert();
}

void AiBrain::SetLeader(Transform* leader) { leader_ = leader; }

void AiBrain::Kill() {
  if (dead_) return;
  // The agent must be stopped here, since Update returns early once dead_ is set and no later look
  // would do it.
  Halt();
  dead_ = true;
  alerted_ = false;
  inRange_ = false;
  SetEnabled(false);
}

void AiBrain::Think() {
  GameObject* target = AcquireTarget();
  if (!target) {
    // Without a target the alert is lost, so the next one has to be noticed through the view cone
    // again.
    alerted_ = inRange_ = false;
    Idle();
    return;
  }
  const bool sees = Sees(*target);
  // Losing sight does not clear the alert: the brain keeps walking to the target's present
  // position until it sees it again.
  if (sees) alerted_ = true;
  if (!alerted_) {
    Idle();
    return;
  }
  // A walking soldier closes in a little inside its range before it stops, so that a target
  // that moves on does not at once take it out of range again.
  const glm::vec3 there = target->transform().position();
  // With a fireRange of 15, a walker stops at 12 or nearer, and one that has stopped keeps firing
  // up to 15.
  const float reach = inRange_ ? fireRange : fireRange * kCloseIn;
  inRange_ = sees && glm::distance(transform().position(), there) <= reach;
  if (inRange_)
    Halt();
  else
    MoveTo(there);
}

void AiBrain::Idle() {
  inRange_ = false;
  // A leader overrides the idle behaviour, and the brain stands still while within followDistance.
  if (Transform* leader = leader_) {
    if (FlatDistance(leader->position(), transform().position()) > followDistance)
      MoveTo(leader->position());
    else
      Halt();
    return;
  }
  switch (idleBehaviour) {
    case AiIdleBehaviour::Patrol:
      Patrol();
      break;
    case AiIdleBehaviour::Wander:
      Wander();
      break;
    default:
      // Search also stands still here; its turning is done in Update.
      Halt();
  }
}

void AiBrain::Patrol() {
  if (patrolPoints.empty()) {
    Halt();
    return;
  }
  // The modulo keeps the index valid if the list has shrunk since the last look.
  Transform* point = patrolPoints[patrolIndex_ % patrolPoints.size()];
  if (!point || FlatDistance(point->position(), transform().position()) < kArriveDistance) {
    // An empty entry is passed over like a reached point, one step per look. With three points,
    // index 2 wraps to (2 + 1) % 3 = 0.
    patrolIndex_ = (patrolIndex_ + 1) % patrolPoints.size();
    point = patrolPoints[patrolIndex_];
  }
  if (point)
    MoveTo(point->position());
  else
    Halt();
}

void AiBrain::Wander() {
  if (!wanderGoal_ || FlatDistance(*wanderGoal_, transform().position()) < kArriveDistance) {
    float angle = Random::Range(0.f, 6.2831853f);
    float reach = Random::Range(0.f, wanderRadius);
    // Goals are laid around the home position and not the current one, so repeated walks cannot
    // drift away. Each goal is kept until it is reached.
    wanderGoal_ = home_ + glm::vec3(std::sin(angle) * reach, 0, std::cos(angle) * reach);
  }
  MoveTo(*wanderGoal_);
}

void AiBrain::Fire() {
  GameObject* target = target_;
  if (!target) return;
  Transform* from = muzzle;
  const glm::vec3 start = from ? from->position() : Eye();
  const glm::vec3 toward = AimPoint(*target, aimHeight) - start;
  // Too short to give a direction, which Launch needs for its normalize. The interval has already
  // been used up by then.
  if (glm::length(toward) < 1e-3f) return;
  const glm::vec3 direction = ScatterDirection(toward, inaccuracy);
  GameObject* shot = bullet ? Instantiate(bullet.get(), start, transform().rotation())
                            : &Engine::Current().CreateObject("AiBullet");
  if (!shot) return;
  // A plain bullet made by CreateObject has not been given the start position yet.
  shot->transform().SetPosition(start);
  AiBullet* round = shot->GetComponent<AiBullet>();
  if (!round) round = shot->AddComponent<AiBullet>();
  round->hitMask = sightMask;  // what it sees past, its shots fly past
  // Outside a team match the bullet keeps the id it came with.
  if (auto member = AiKitHooks::Get().MemberOf(gameObject())) round->shooterID = member->index;
  round->Launch(gameObject(), direction, team_);
}

// Keeps a live target; in a team match the nearest foe is looked for at every look.
GameObject* AiBrain::AcquireTarget() {
  GameObject* current = target_;
  const bool keep = current && Huntable(*current);
  if (keep && !team_) return current;
  GameObject* found = team_ ? NearestFoe() : FindWithTag("Player");
  // If the search finds nobody, a target that is still huntable is kept.
  target_ = found ? found : (keep ? current : nullptr);
  return target_;
}

GameObject* AiBrain::NearestFoe() const {
  const glm::vec3 here = transform().position();
  GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  auto consider = [&](GameObject* o) {
    // Rejects the brain itself too, so that it can never be its own nearest foe.
    if (!o || o == &gameObject() || !Huntable(*o)) return;
    float d = glm::distance(here, o->transform().position());
    if (d < best) {
      best = d;
      nearest = o;
    }
  };
  // Needs team_ to be set. Team 0 is the player's own side, so only the other side hunts the
  // player.
  if (*team_ != 0) consider(FindWithTag("Player"));
  const AiKitHooks& hooks = AiKitHooks::Get();
  for (AiBrain* other : FindObjectsOfType<AiBrain>()) {
    auto member = hooks.MemberOf(other->gameObject());
    // Brains without a membership are left out.
    if (member && member->team != *team_) consider(&other->gameObject());
  }
  return nearest;
}

// Within sight range, inside the view cone (unless already hunting) and not behind anything.
bool AiBrain::Sees(GameObject& target) const {
  const glm::vec3 eye = Eye();
  const glm::vec3 aim = AimPoint(target, aimHeight);
  const glm::vec3 toward = aim - eye;
  const float distance = glm::length(toward);
  if (distance > sightRange) return false;
  // The eye is practically at the aim point; returning here avoids dividing by a length near zero.
  if (distance < 1e-3f) return true;
  const glm::vec3 direction = toward / distance;
  // The cone is halved to either side of forward: 120 degrees gives 60, whose cosine is 0.5, so a
  // dot product below 0.5 is outside.
  if (!alerted_ && glm::dot(direction, transform().forward()) < std::cos(glm::radians(viewAngle * 0.5f)))
    return false;
  QueryFilter filter{sightMask, false, &gameObject()};
  auto hit = Engine::Current().Module<PhysicsWorld>().Raycast(eye, direction, distance, filter);
  // The ray ends at the aim point, so no hit means a clear view. A hit on a child of the target
  // counts as seeing it.
  return !hit || !hit->collider || IsPartOf(hit->collider->gameObject(), target);
}

void AiBrain::MoveTo(const glm::vec3& destination) {
  if (NavMeshAgent* agent = agent_) {
    // Undoes an earlier Halt. Without an agent the brain stays where it is, but can still turn and
    // fire.
    agent->isStopped = false;
    agent->SetDestination(destination);
  }
}

void AiBrain::Halt() {
  if (NavMeshAgent* agent = agent_) agent->isStopped = true;
}

glm::vec3 AiBrain::Eye() const { return transform().position() + glm::vec3(0, eyeHeight, 0); }

}  // namespace kestrel
