#pragma once
// A small story mission built in code: the selection holder, a sound manager with one clip per
// cue the mission plays, one environment whose layout table gives the level's enemy total, the
// HUD pieces, and the mission manager created last (its creation switches the layout on).
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace kestrel {
class AiHealth;
class AudioSource;
class GameManagerScript;
class LevelPlacemenetManager;
class MMStatsHolder;
class Text;
}  // namespace kestrel

namespace kestrel::testing {

struct MissionSetup {
  int level = 0;  // selectedLevelID
  int mode = 0;
  int enemies = 10;  // the level's enemy total
  float music = 0;   // the stored music volume
};

class MissionWorld {
 public:
  explicit MissionWorld(MissionSetup setup = {});

  // An enemy soldier with only a health component, standing at `position`.
  AiHealth& Soldier(float health, const glm::vec3& position = {0, 0, 0});
  // Damages a fresh soldier to death.
  void KillOne(const glm::vec3& position = {0, 0, 0});
  // Every clip heard so far, in order.
  std::vector<std::string> Heard();

  Engine engine;
  MMStatsHolder* holder = nullptr;
  AudioSource* music = nullptr;
  LevelPlacemenetManager* table = nullptr;
  GameManagerScript* manager = nullptr;
  GameObject* layouts = nullptr;
  Text* counter = nullptr;
  GameObject* radio = nullptr;
  Text* radioText = nullptr;
  GameObject* headshot = nullptr;
  GameObject* pickHolder = nullptr;
  GameObject* pickUp = nullptr;

 private:
  void AddSoundManager();
  void AddLayouts(const MissionSetup& setup);
  void AddManager();
  GameObject& Child(GameObject& parent, const std::string& name, bool active = true);
};

}  // namespace kestrel::testing
