#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class Text;

// The start-of-mission gate: levels 1, 2, 5, 10 and 14 play their cut-scene with the game
// running; the other levels up to 20 show the briefing with the game paused until the player
// starts; later levels start at once. The gameplay content spawner comes on when play begins.
class LevelDetactor : public Behaviour {
 public:
  static void describe(TypeBuilder<LevelDetactor>& t);

  std::vector<Ref<GameObject>> cutscene;  // 0: level 1, 1: level 2, 2: levels 5, 10 and 14
  std::vector<std::string> cutscenedialogue;  // subtitle of each cut-scene
  Ref<Text> cutscenetext;
  Ref<GameObject> cutsceneCanvas;  // overlay with the skip button
  Ref<GameObject> dialoguePanel;   // briefing with the start button
  Ref<GameObject> gameDataSpawner;
  Ref<GameObject> _loading;

  void Start() override;

  void skipLevel();
  void Loadingfalse();
  void waitfordialogurpanel();
  void Startgame();

  // The cut-scene of a level number, if it has one.
  static std::optional<int> CutsceneOf(int levelNumber);

 private:
  void PlayCutscene(int index);
  void ShowBriefing();

  int levelvalue = 0;
};

}  // namespace kestrel
