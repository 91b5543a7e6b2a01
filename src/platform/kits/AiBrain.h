#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Behaviour.h"
#include "platform/LayerMask.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class NavMeshAgent;
class Transform;

// What an enemy does before it has noticed its target.
enum class AiIdleBehaviour { None = 0, Search = 1, Patrol = 2, Wander = 3 };

// An enemy soldier's decisions. It notices its target (the object tagged "Player", or in a team
// match the nearest member of the other team) by distance, view cone and line of sight, walks
// to it with the NavMeshAgent on its object, stops at firing range and shoots AiBullets at an
// interval with some inaccuracy. Looks happen every `thinkInterval` seconds.
class AiBrain : public Behaviour {
 public:
  static void describe(TypeBuilder<AiBrain>& t);

  AiIdleBehaviour idleBehaviour = AiIdleBehaviour::Search;
  float sightRange = 30;
  float viewAngle = 120;  // degrees, the whole cone
  float fireRange = 15;
  float fireInterval = 1;  // seconds between shots
  float inaccuracy = 3;    // degrees off the aim, at most
  float eyeHeight = 1.6f;  // above the object's position
  float aimHeight = 1.0f;  // where on a target it looks and aims, above the target's position
  float thinkInterval = 0.25f;
  float turnSpeed = 360;       // degrees per second while facing a target
  float searchTurnSpeed = 30;  // degrees per second while searching
  float wanderRadius = 8;
  float followDistance = 4;  // how near a squad leader it keeps
  int sightMask = LayerMask::Everything;  // what blocks its view and stops its bullets
  Ref<GameObject> bullet;  // bullet template (with an AiBullet); a plain bullet when empty
  Ref<Transform> muzzle;   // where bullets leave; the eye when empty
  std::vector<Ref<Transform>> patrolPoints;

  void Start() override;
  void Update() override;

  // Makes it hunt its target at once (it was hit).
  void Alert();
  // Hunts this target at once (a squad member's).
  void Engage(GameObject& target);
  // Keeps near `leader` while idle (a squad); null lets it idle on its own.
  void SetLeader(Transform* leader);
  // Stops it for good (the enemy died).
  void Kill();

  GameObject* target() const { return target_; }
  bool alerted() const { return alerted_; }
  bool dead() const { return dead_; }

 private:
  void Think();
  void Idle();
  void Patrol();
  void Wander();
  void Fire();
  GameObject* AcquireTarget();
  GameObject* NearestFoe() const;
  bool Sees(GameObject& target) const;
  void MoveTo(const glm::vec3& destination);
  void Halt();
  glm::vec3 Eye() const;

  Ref<GameObject> target_;
  Ref<Transform> leader_;
  Ref<NavMeshAgent> agent_;
  std::optional<int> team_;
  std::optional<glm::vec3> wanderGoal_;
  glm::vec3 home_{0.f};
  double nextThink_ = 0;
  double nextFire_ = 0;
  std::size_t patrolIndex_ = 0;
  bool alerted_ = false;
  bool inRange_ = false;
  bool dead_ = false;
};

}  // namespace kestrel
