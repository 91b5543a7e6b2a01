#pragma once
#include <vector>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "teammatch/PlayerInfo.h"

namespace kestrel {

class GameObject;
class MMStatsHolder;
class SoundHandlerScript;
class Text;
class Transform;

// The match manager of a team-deathmatch scene: builds both teams' records from the holder's
// rosters, readies the scene and the player, keeps the kill totals with the lead-change cues,
// ends the match at 45 kills, counts deaths, brings every destroyed bot back 10 seconds later
// (team B a little tougher each time) and the player 5 seconds after a death.
class DTMManagerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<DTMManagerScript>& t);

  static inline Ref<DTMManagerScript> Instance;

  // A team whose total goes above this has won.
  static constexpr int kLastKillBeforeTarget = 44;
  static constexpr float kResultDelay = 2;
  static constexpr float kBotRespawnDelay = 10;
  static constexpr float kPlayerRespawnDelay = 5;

  Ref<GameObject> OwnPlayer;  // carries the first-person controller
  float playerHealth = 100;
  float healthDivider = 10;
  std::vector<SpriteRef> flags;  // not used
  std::vector<Ref<GameObject>> objToDisable;
  std::vector<Ref<GameObject>> objToEnable;
  Ref<MMStatsHolder> msh;
  std::vector<Ref<GameObject>> TDMEnemies;  // team-B bot templates by companion id
  std::vector<PlayerInfo> teamAplayersData;
  std::vector<Ref<Transform>> teamAPos;
  int TeamAKills = 0;
  std::vector<PlayerInfo> teamBplayersData;
  std::vector<Ref<Transform>> teamBPos;
  std::vector<Ref<GameObject>> companionMembers;  // team-A companion templates by companion id
  int TeamBKills = 0;
  Ref<Text> teamAT;
  Ref<Text> teamBT;
  float healthIncrementAmount = 10;
  Ref<GameObject> TDMCompletaionScreen;
  // Shown when the player dies: the respawn count-down panel.
  Ref<GameObject> respawnPanel;

  void Awake() override;
  void Start() override;

  void DoIncrementInTeamAKills();
  void DoIncrementInTeamBKills();
  void IncreamntInTeamAKillsCounter(int id);
  void IncreamntInTeamBKillsCounter(int id);
  void IncreamntInTeamADeathsCounter(int id);
  void IncreamntInTeamBDeathsCounter(int id);
  void SpawnTeamACompanion(int companionID);
  void SpawnTeamBCompanion(int companionID);
  Task SpawnObject(Ref<GameObject> obj, Ref<Transform> pos, int teamID, int companionID);
  void RespawnPlayer();
  void RePosMainPlayer();
  void EnableResultScreen();

  // The player's own kills and deaths go to the line-up's record of the player.
  void CountPlayerDeath();
  // Whether the match still runs (it stops when its scene goes).
  bool running() const;

 private:
  static std::vector<PlayerInfo> Records(const std::vector<std::string>& names, const std::vector<SpriteRef>& pictures);
  void ListenForPlayerDeath();
  void ReadyPlayer();
  // Adds a kill to `kills` and ends the match at the target; true when the totals were equal.
  bool Score(int& kills, int otherKills, const Ref<Text>& label, const char* logLine);
  void GrowBotHealth();
};

}  // namespace kestrel
