#pragma once
// A small team match built in code: the holder with both rosters (the player second in team
// A), a sound manager with one clip per match cue, the mission manager, a player, the match
// manager with its HUD labels and result screen object, and the scene set-up with two spawn
// points per team.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace kestrel {
class DTMManagerScript;
class GameManagerScript;
class MMStatsHolder;
class TDMGamePlayHnadlerScript;
class Text;
class Transform;
class playercontroller;
}  // namespace kestrel

namespace kestrel::testing {

struct TeamSetup {
  std::vector<std::string> teamA = {"Ava", "Me", "Cole"};
  std::vector<std::string> teamB = {"Rex", "Ivo", "Kai", "Lun"};
};

class TeamWorld {
 public:
  explicit TeamWorld(TeamSetup setup = {});

  // A bot template (under an inactive holder, as a prototype): a health of `health` and either the companion behaviour
  // (team A) or the team-B marker, with `companionID`.
  GameObject& BotTemplate(int team, int companionID, float health = 100);
  // A live bot made from a fresh template.
  GameObject& Bot(int team, int companionID, float health = 100);
  // Every clip heard so far, in order.
  std::vector<std::string> Heard();
  SpriteRef Flag(const std::string& name);

  Engine engine;
  MMStatsHolder* holder = nullptr;
  GameManagerScript* mission = nullptr;
  GameObject* player = nullptr;
  playercontroller* controller = nullptr;
  DTMManagerScript* manager = nullptr;
  TDMGamePlayHnadlerScript* setup = nullptr;
  Text* teamAT = nullptr;
  Text* teamBT = nullptr;
  GameObject* result = nullptr;
  std::vector<Transform*> teamAPoints;
  std::vector<Transform*> teamBPoints;

 private:
  void AddSoundManager();
  GameObject& Child(GameObject& parent, const std::string& name, bool active = true);

  GameObject* templates_ = nullptr;
};

}  // namespace kestrel::testing
