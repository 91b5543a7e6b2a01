#pragma once
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "teammatch/PlayerInfo.h"

namespace kestrel {

class GameObject;
class Image;
class MMStatsHolder;
class Text;

// The line-up screen of the main menu: draws team A (the player and one to three bots) and
// team B (four bots) from the bot pool, reveals the rows one by one while copying names and
// flags into the holder, and starts the match after a five-second count-down or at its start
// button.
class TDMPlayersHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<TDMPlayersHandlerScript>& t);

  // The player's place in team A, and the id of the player's own line-up record.
  static constexpr int kOwnPlayerPlace = 1;
  static constexpr int kOwnPlayerID = 56;
  static constexpr int kTeamBSize = 4;
  static constexpr float kTeamARowDelay = 0.7f;
  static constexpr float kTeamBRowDelay = 0.6f;

  bool isStartClick = false;  // not used
  int playerID = 0;           // not used
  std::vector<SpriteRef> flages;  // by flag id, as "SelectedFlagID"
  std::string ownPlayerName;
  SpriteRef ownPlayerFlagSprite;
  std::vector<PlayerInfo> BOTS;
  std::vector<PlayerInfo> TeamAPlayers;
  std::vector<PlayerInfo> TeamBPlayers;
  int playerInTeamA = 0;  // last index of team A
  int playerInTeamB = 0;
  std::vector<Ref<GameObject>> teamAPlayerDataHolder;
  std::vector<Ref<GameObject>> teamBPlayerDataHolder;
  std::vector<Ref<Image>> teamAPlayerFlags;
  std::vector<Ref<Image>> teamBPlayerFlags;
  std::vector<Ref<Text>> teamAPlayersName;
  std::vector<Ref<Text>> teamBPlayersName;
  std::vector<Ref<Text>> teamAPlayersKills;
  std::vector<Ref<Text>> teamBPlayersKills;
  std::vector<Ref<Text>> teamAPlayersDeaths;
  std::vector<Ref<Text>> teamBPlayersDeaths;
  Ref<GameObject> btnStart;
  Ref<Text> countDown;
  int counter = 5;
  Ref<MMStatsHolder> msh;

  void OnEnable() override;

  void BtnStartOnClick();
  // Bound to the confirmation of the match's environment: shows this screen.
  void ShowLineUp();
  Task AssigningTeamAData();
  Task AssigningTeamBData();
  Task StartCountDown();

 private:
  void DrawTeams();
  const PlayerInfo* RandomBot() const;
};

}  // namespace kestrel
