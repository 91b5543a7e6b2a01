#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class MMStatsHolder;
class Transform;

// The set-up of a team-match scene: the two teams' spawn points, the player placed at a
// team-A point, and 0.3 seconds after the start team A's companions and team B's bots created
// from the holder's rosters.
class TDMGamePlayHnadlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<TDMGamePlayHnadlerScript>& t);

  static constexpr float kFirstSpawnDelay = 0.3f;

  std::vector<Ref<Transform>> teamAPlayerPos;
  std::vector<Ref<GameObject>> playerCompanion;  // companion templates, in roster order
  int companionTeamA = 0;
  std::vector<Ref<Transform>> teamBPlayerPos;
  std::vector<Ref<GameObject>> teamBCompanion;  // team-B bot templates
  int teamBBots = 0;
  std::vector<Ref<GameObject>> objDisableOnStart;
  std::vector<Ref<GameObject>> objEnableOnStart;
  Ref<MMStatsHolder> msh;

  void Start() override;

  void SpawnMainPlayer();
  // One companion fewer than team-A names: the player takes the remaining place.
  void SpawnPlayerCompanions(int companionCount);
  void SpawnTeamBCompanions(int companionCount);
  Task SpawnEnemyWithDelay();

 private:
  GameObject* SpawnAtRandomPoint(const std::vector<Ref<GameObject>>& templates, int index,
                                 const std::vector<Ref<Transform>>& points);
};

// A uniformly drawn entry of a list of spawn points; null for an empty list.
Transform* RandomSpawnPoint(const std::vector<Ref<Transform>>& points);

}  // namespace kestrel
