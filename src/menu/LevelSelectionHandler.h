#pragma once
#include <string>
#include <vector>

#include "menu/MenuSceneLoad.h"
#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Button;
class Image;
class MMStatsHolder;
class Text;
class Transform;

// The level selection of the menu: shows which levels of the chosen environment are playable
// (its level counter c opens levels 0 to c - 1), preselects the newest one, and loads the
// environment's gameplay scene. Level locks apply to story missions only.
class LevelSelectionHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<LevelSelectionHandler>& t);

  std::vector<Ref<Button>> btnLevels;  // button i is level i
  std::vector<Ref<GameObject>> btnLocks;
  std::vector<SpriteRef> btnLevelSprites;  // 0 locked look, 1 playable look
  std::vector<Ref<Text>> levelDesText;
  std::vector<std::string> envName;
  std::vector<std::string> envDescription;
  Ref<Text> envText;
  int SelectedEnv = 0;
  std::vector<std::string> soloModeEnvTags;  // level counter key of each environment
  Ref<Transform> levelHolderContent;
  Ref<GameObject> loadingScreen;
  Ref<Image> loadingBar;

  void OnEnable() override;
  void OnDisable() override;

  void OnEnvClickByID(int env_ID);
  void BtnOnLevelClick(int levelID);
  void OnLevelClickHightLevelIcon(int levelID);
  void HighlightedCurrentLevelIcon(int levelID);
  void SetEnvStatus();
  void TriggerGameplyaScene();

 private:
  void ShowEnvironmentTexts(int env_ID);
  // Every level button closed and its lock icon shown; the pictures stay.
  void CloseAllLevels();
  void ApplyLevelLock(const std::string& counterKey);
  // The level preselected for a counter value: the newest playable one, kept within the list.
  int PreselectedLevel(int counter) const;
  Task LoadLevel(std::string sceneName);

  Ref<MMStatsHolder> msh;
  MenuSceneLoad sceneLoad_;
};

}  // namespace kestrel
