#pragma once
#include <string>
#include <vector>

#include "core/GuardedSceneLoad.h"
#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "teammatch/PlayerInfo.h"

namespace kestrel {

class DTMManagerScript;
class GameObject;
class Image;
class Text;
struct PlayerRows;

// The outcome of a match from the two teams' totals.
enum class MatchOutcome { Victory = 0, Defeat = 1, Draw = 2 };

// The result screen of a team match: freezes the game, counts the match, shows both teams
// ordered by kills, pays for victory, defeat or draw, and after 30 seconds of real time (or at
// the next button) goes back to the menu, which opens on the environment picker.
class TDMVictoryDefeatScript : public Behaviour {
 public:
  static void describe(TypeBuilder<TDMVictoryDefeatScript>& t);

  static constexpr int kVictoryCoins = 5000;
  static constexpr int kDefeatCoins = 2500;
  static constexpr int kDrawCoins = 3500;
  static constexpr float kCountDownStep = 3;
  static constexpr float kNextPointerDelay = 5;

  std::vector<SpriteRef> flags;  // not used
  bool isWin = false;            // not used
  Ref<Image> taG;
  std::vector<SpriteRef> tagsSprites;  // 0 victory, 1 defeat, 2 draw
  Ref<DTMManagerScript> dtmManager;
  std::vector<Ref<GameObject>> TeamAListHolder;
  std::vector<Ref<GameObject>> TeamBListHolder;
  Ref<Text> teamAtotalKills;
  Ref<Text> teamBtotalKills;
  Ref<GameObject> tBtnNext;
  std::vector<PlayerInfo> TeamAPlayers;
  std::vector<PlayerInfo> TeamBPlayers;
  std::vector<Ref<Text>> teamAPlayersName;
  std::vector<Ref<Text>> teamAPlayerskill;
  std::vector<Ref<Text>> teamAPlayersDeaths;
  std::vector<Ref<Image>> TeamAPlayerFlags;
  std::vector<Ref<Text>> teamBPlayersName;
  std::vector<Ref<Text>> teamBPlayerskill;
  std::vector<Ref<Text>> teamBPlayersDeaths;
  std::vector<Ref<Image>> TeamBPlayerFlags;
  std::vector<Ref<GameObject>> objToDisable;
  Ref<Text> timer;
  int counter = 10;
  Ref<GameObject> loadingScreen;
  Ref<Image> loadingBar;

  void OnEnable() override;

  void BtnNextTDMMatch();
  void TriggerAdsByID(int adsID);
  void EnableNextT();
  void TriggerTDMSlam();
  void TriggerTDMSlide();
  Task CountDown();
  Task LoadLevel(std::string sceneName);

  static MatchOutcome Decide(int teamAKills, int teamBKills);
  // Highest kills first; equal kills keep their roster order.
  static std::vector<PlayerInfo> OrderedByKills(std::vector<PlayerInfo> team);
  // The coins paid so far by this screen; a match pays once.
  int paidCoins() const { return paidCoins_; }

 private:
  static void ShowBoard(const PlayerRows& board, const std::vector<PlayerInfo>& team);
  void PayOutcome(int teamAKills, int teamBKills);

  GuardedSceneLoad sceneLoad_;
  bool opened_ = false;
  int paidCoins_ = 0;
};

}  // namespace kestrel
