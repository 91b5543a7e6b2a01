#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/AutoplaySight.h"
#include "app/AutoplayWay.h"
#include "platform/Ref.h"

namespace kestrel {

class Engine;
class GameObject;
class InputDriver;
class Timeline;
class playercontroller;

// The autoplay bot in a fight, one frame at a time, with the look pad, the stick and the
// trigger: it aims at the nearest enemy in sight, fires while the aim is on it and walks up to
// one that is far. With none in sight it looks round, and a while after losing one walks to
// where it was seen last. Once the HUD counts every enemy down and the mission goes on, it walks
// on through the ground the enemies came from and back, a little to the side on each pass. Its
// walks follow the level's navigation mesh round walls and cover; a walk that is blocked steps
// aside, and one that comes no nearer ends. It spends a health kit when its health runs low and
// throws a grenade at an enemy with another beside it; cartons are targets like enemies, and a
// barrel or car in sight that would burst among enemies is shot first. With no enemy in sight it
// walks to the item to hold, holding its button until it is taken, and on a cleared level to the
// remote bomb (which it then sets and sets off) and over the gifts it can see.
class AutoplayFighter {
 public:
  AutoplayFighter(Engine& engine, InputDriver& input, Timeline& timeline);

  // A new mission: what was seen in the last one is forgotten.
  void Reset();
  // This frame's inputs; `cleared` when the HUD counts every enemy of the level down.
  void Act(bool cleared);
  // Lets go of the trigger and the stick.
  void Rest();

  // What it spent and took in this mission.
  struct Consumed {
    int kits = 0;
    int grenades = 0;
    int gifts = 0;
    int explosives = 0;  // barrels and cars it set off
  };
  const Consumed& consumed() const { return consumed_; }

 private:
  void Engage(GameObject& view, const SeenEnemy& enemy);
  // Aims at the target, fires while the aim is on it and walks up to one that is far.
  void Shoot(GameObject& view, const SeenEnemy& target);
  // A barrel or car in sight, from the view standing at `eye`, with enemies beside it is shot
  // rather than them; true while there is one.
  bool SetOffExplosive(GameObject& view, const glm::vec3& eye, const GameObject& player);
  // Once the barrel or car shot last has burst: "set off Barrel at 9.3 m".
  void NoteBlast();
  void Search(GameObject& view, GameObject& player, bool cleared);
  // Walks the player towards the point on the ground; false once it is there, or when the
  // way there is blocked.
  bool WalkTo(GameObject& view, GameObject& player, const glm::vec3& goal);
  void Strafe(GameObject& player);
  void LookRound(GameObject& view);
  // The HUD's consumable buttons: a kit when the rig's health is low, a grenade at a group.
  void UseConsumables(const playercontroller* rig, const SeenEnemy* enemy);
  bool TapReady(Ref<GameObject>& button, const char* handlerType);
  // The level's pickups and objectives with no enemy in sight; true while one is under way.
  bool Collect(GameObject& view, GameObject& player, bool cleared);
  GameObject* NearestPickup(const GameObject& player, bool cleared);
  void PullTrigger(bool onTarget);
  void Remember(GameObject& enemy);
  // Once the enemy engaged last is dead: "killed Enemy_Rifle (headshot) at 12.3 m".
  void NoteKill();
  // Once the player's rig, seen in the fight, is gone: "the player died". The player's rig now.
  playercontroller* NoteDeath(playercontroller* rig);
  // The point beyond the ground the enemies came from, on the far side from the start.
  std::optional<glm::vec3> FrontGoal() const;
  double Now() const;
  // The player's body and its view.
  void FindPlayer();

  Engine& engine_;
  InputDriver& input_;
  Timeline& timeline_;
  AutoplaySight sight_;

  Ref<GameObject> player_;
  playercontroller* playerRig_ = nullptr;  // the body's controller
  std::optional<std::uint64_t> playerFoundAt_;  // the hierarchy's change count when they were looked for
  // The player's controller as last seen in the fight.
  Ref<playercontroller> rig_;
  bool watchingRig_ = false;
  Ref<GameObject> view_;
  bool firing_ = false;
  Ref<GameObject> target_;
  // The target's name and distance as last engaged, and the player's lifetime headshots then.
  std::string targetName_;
  float targetDistance_ = 0;
  int headshotsBefore_ = 0;
  std::optional<glm::vec3> start_;  // where the player stood when the fight began
  std::optional<glm::vec3> lastSeen_;
  double lastSeenAt_ = 0;
  // Where each enemy was first seen.
  std::vector<Ref<GameObject>> met_;
  std::vector<glm::vec3> firstSeen_;
  bool outward_ = true;  // the walk after the level is cleared: away from the start, or back
  int passes_ = 0;
  // The walk under way, its way round what stands between, and how near it has come.
  std::optional<glm::vec3> walkGoal_;
  AutoplayWay way_;
  float nearest_ = 0;
  double nearerAt_ = 0;
  // The check that a walk moves on.
  glm::vec3 walkCheckFrom_{0.f};
  double walkCheckAt_ = 0;
  double strafeUntil_ = 0;
  float strafeSide_ = 1;
  // The pickup walked to, those given up as out of reach, and the hold of an item's button.
  Ref<GameObject> pickup_;
  std::vector<Ref<GameObject>> unreachable_;
  Ref<GameObject> item_;  // the item whose button is held once shown
  bool holding_ = false;
  Ref<GameObject> gift_;  // the gift walked to last: taken once it is gone
  bool watchingGift_ = false;
  double objectivesAfter_ = 0;  // objectives are walked to again from then
  // The barrel or car shot last, and how far away.
  Ref<GameObject> explosive_;
  float explosiveDistance_ = 0;
  Ref<GameObject> kitButton_;
  Ref<GameObject> grenadeButton_;
  Consumed consumed_;
};

}  // namespace kestrel
