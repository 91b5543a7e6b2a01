/*
 * Prepares the level buttons for an environment and carries the player's choice through to the
 * gameplay scene. Enabling the screen takes the environment from the selection holder and runs the
 * same path as a click on it: texts, scroll position and, in story mode, locks and a preselected
 * level. Both of the latter come from one stored counter per environment. A level click writes the
 * level to the holder and hands over to the menu's Play step, while TriggerGameplyaScene loads the
 * holder's scene from here. The holder is fetched on enabling, so the other methods rely on that
 * having happened.
 */
#include "menu/LevelSelectionHandler.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "core/PrefKeys.h"
#include "core/MMStatsHolder.h"
#include "core/ListEntry.h"
#include "menu/MMHandler.h"
#include "core/SoundCue.h"
#include "platform/Analytics.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

// Buttons past this index are never opened by a counter.
constexpr int kLastUnlockableButton = 48;
constexpr int kLockedLook = 0;
constexpr int kPlayableLook = 1;
// The environment level counter that opens the later environments' flags once past it.
constexpr int kEnvironmentsOpenAfter = 15;

// A button without an Image, or a look missing from the sprite list, keeps its present picture.
void SetLook(Button& button, const SpriteRef* picture) {
  Image* image = button.GetComponent<Image>();
  if (image && picture) image->sprite = *picture;
}

}  // namespace

void LevelSelectionHandler::describe(TypeBuilder<LevelSelectionHandler>& t) {
  t.Base<Behaviour>();
  t.Field("btnLevels", &LevelSelectionHandler::btnLevels);
  t.Field("btnLocks", &LevelSelectionHandler::btnLocks);
  t.Field("btnLevelSprites", &LevelSelectionHandler::btnLevelSprites);
  t.Field("levelDesText", &LevelSelectionHandler::levelDesText);
  t.Field("envName", &LevelSelectionHandler::envName);
  t.Field("envDescription", &LevelSelectionHandler::envDescription);
  t.Field("envText", &LevelSelectionHandler::envText);
  t.Field("SelectedEnv", &LevelSelectionHandler::SelectedEnv);
  t.Field("soloModeEnvTags", &LevelSelectionHandler::soloModeEnvTags);
  t.Field("levelHolderContent", &LevelSelectionHandler::levelHolderContent);
  t.Field("loadingScreen", &LevelSelectionHandler::loadingScreen);
  t.Field("loadingBar", &LevelSelectionHandler::loadingBar);
  t.Method("OnEnvClickByID", &LevelSelectionHandler::OnEnvClickByID);
  t.Method("BtnOnLevelClick", &LevelSelectionHandler::BtnOnLevelClick);
  t.Method("OnLevelClickHightLevelIcon", &LevelSelectionHandler::OnLevelClickHightLevelIcon);
  t.Method("HighlightedCurrentLevelIcon", &LevelSelectionHandler::HighlightedCurrentLevelIcon);
  t.Method("SetEnvStatus", &LevelSelectionHandler::SetEnvStatus);
  t.Method("TriggerGameplyaScene", &LevelSelectionHandler::TriggerGameplyaScene);
}

void LevelSelectionHandler::OnEnable() {
  msh = MMStatsHolder::Instance;
  if (!msh) {
    Log::Error("There is no selection holder; the level selection opens no environment");
    return;
  }
  SelectedEnv = msh->selectedEnvID;
  // Reopens the holder's environment exactly as a click would, including the click sound.
  OnEnvClickByID(SelectedEnv);
}

// The buttons stay closed until ApplyLevelLock opens them again from a counter.
void LevelSelectionHandler::OnDisable() { CloseAllLevels(); }

void LevelSelectionHandler::CloseAllLevels() {
  for (const Ref<Button>& button : btnLevels)
    if (button) button->interactable = false;
  for (const Ref<GameObject>& lock : btnLocks)
    if (lock) lock->SetActive(true);
}

void LevelSelectionHandler::OnEnvClickByID(int env_ID) {
  PlayCue(&SoundHandlerScript::BtnClickSFX, 1);
  ShowEnvironmentTexts(env_ID);
  if (msh) msh->selectedEnvID = env_ID;
  // The level list scrolls back to its start.
  if (levelHolderContent) levelHolderContent->localPosition = glm::vec3(0.f);
  // Other modes stop here, which leaves the buttons and the stored level as they are.
  if (!msh || msh->selectedMode != GameMode::Story) return;
  const std::string* counterKey = EntryAt(soloModeEnvTags, env_ID, "soloModeEnvTags");
  if (!counterKey) return;
  ApplyLevelLock(*counterKey);
  // Choosing an environment replaces the level stored on the holder, so a level picked earlier in
  // another environment does not carry over.
  msh->selectedLevelID = PreselectedLevel(PlayerPrefs::GetInt(*counterKey));
}

void LevelSelectionHandler::ShowEnvironmentTexts(int env_ID) {
  const std::string* description = EntryAt(envDescription, env_ID, "envDescription");
  if (description && envText) envText->SetText(Localization::Translate(*description));
  const std::string* name = EntryAt(envName, env_ID, "envName");
  if (!name) return;
  for (const Ref<Text>& label : levelDesText)
    if (label) label->SetText(Localization::Translate(*name));
}

// A counter c opens buttons 0 to c - 1, up to the last button that a counter may open.
void LevelSelectionHandler::ApplyLevelLock(const std::string& counterKey) {
  // Everything is closed first, since the previous environment may have opened more buttons than
  // this counter allows.
  CloseAllLevels();
  const SpriteRef* locked = EntryAt(btnLevelSprites, kLockedLook, "btnLevelSprites");
  // CloseAllLevels does not touch the pictures, so the locked look is put back here before the
  // playable ones are set.
  for (const Ref<Button>& button : btnLevels)
    if (button) SetLook(*button, locked);
  const SpriteRef* playable = EntryAt(btnLevelSprites, kPlayableLook, "btnLevelSprites");
  const int counter = PlayerPrefs::GetInt(counterKey);
  // The shorter of the two limits wins. With 40 buttons last is 39, and a counter of 3 opens
  // buttons 0, 1 and 2; with 60 buttons even a counter of 100 stops after button 48. An empty list
  // gives -1, and the loop does not run.
  const int last = std::min(kLastUnlockableButton, static_cast<int>(btnLevels.size()) - 1);
  for (int i = 0; i < counter && i <= last; ++i) {
    const std::size_t index = static_cast<std::size_t>(i);
    if (Button* button = btnLevels[index].get()) {
      button->interactable = true;
      SetLook(*button, playable);
    }
    if (index < btnLocks.size() && btnLocks[index]) btnLocks[index]->SetActive(false);
  }
}

// The newest playable level is c - 1. After the last level is won the counter is one past the
// list (49 for 48 levels), which preselects the last level; a counter of 0 preselects the first.
int LevelSelectionHandler::PreselectedLevel(int counter) const {
  // An empty list would give -1 as the upper bound, below the lower bound of 0, which std::clamp
  // does not permit; the result is then 0. With 48 buttons, a counter of 5 preselects level 4.
  const int lastLevel = std::max(static_cast<int>(btnLevels.size()) - 1, 0);
  return std::clamp(counter - 1, 0, lastLevel);
}

void LevelSelectionHandler::BtnOnLevelClick(int levelID) {
  if (!msh) {
    Log::Error("There is no selection holder; level " + std::to_string(levelID) + " is not started");
    return;
  }
  // Written before the Play step at the end, which may already load the scene for this level.
  msh->selectedLevelID = levelID;
  OnLevelClickHightLevelIcon(levelID);
  // The report numbers levels from one and environments from zero: level 0 of environment 0 is
  // sent as "Env 0 Level 1 Start".
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "Env " + std::to_string(msh->selectedEnvID) + " Level " +
                                                               std::to_string(levelID + 1) + " Start");
  // With the level screen shown, the Play step loads the gameplay scene.
  if (MMHandler* menu = MMHandler::instance.get()) menu->OnBtnPlayClick();
}

void LevelSelectionHandler::OnLevelClickHightLevelIcon(int /*levelID*/) {
  PlayCue(&SoundHandlerScript::BtnClickSFX, 2);
}

// The argument is read as a counter rather than an index, so 3 selects level 2 and 0 selects level
// 0.
void LevelSelectionHandler::HighlightedCurrentLevelIcon(int levelID) {
  if (msh) msh->selectedLevelID = PreselectedLevel(levelID);
}

void LevelSelectionHandler::SetEnvStatus() {
  // Environment 0's counter decides for the rest: 15 still leaves the flags alone, 16 sets them.
  // Flags are set here and not cleared, so a repeated call is harmless.
  if (PlayerPrefs::GetInt(EnvLevelCounterKey(0)) <= kEnvironmentsOpenAfter) return;
  for (int env = 1; env < PrefKeys::kMenuEnvironments; ++env) PlayerPrefs::SetInt(EnvOpenFlagKey(env), 1);
}

void LevelSelectionHandler::TriggerGameplyaScene() {
  // When no scene name comes back for the selection, no load is started.
  if (const std::string* scene = MenuSceneLoad::SelectedGameplayScene(msh.get())) StartCoroutine(LoadLevel(*scene));
}

// The name is taken by value because the coroutine keeps running after its caller has returned,
// and a reference could outlive the string.
Task LevelSelectionHandler::LoadLevel(std::string sceneName) {
  co_await sceneLoad_.Run(std::move(sceneName), loadingScreen, loadingBar);
}

}  // namespace kestrel
