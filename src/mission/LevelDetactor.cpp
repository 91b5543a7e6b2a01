/*
 * Decides at scene start how play begins, from the level number alone. Start either plays a
 * cut-scene, or turns the gameplay spawner on with or without a paused briefing. After a
 * cut-scene, skipLevel takes over and reaches the same briefing through two timed calls, and
 * Startgame lets time run again. The spawner is turned on before the briefing on both routes.
 */
#include "mission/LevelDetactor.h"

#include "core/PrefKeys.h"
#include "core/SoundHandlerScript.h"
#include "core/ListEntry.h"
#include "core/MissionSelection.h"
#include "mission/LevelData.h"
#include "mission/LevelPlacemenetManager.h"
#include "platform/AudioListener.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

constexpr int kLastBriefedLevel = 20;

}  // namespace

void LevelDetactor::describe(TypeBuilder<LevelDetactor>& t) {
  t.Base<Behaviour>();
  t.Field("cutscene", &LevelDetactor::cutscene);
  t.Field("cutscenedialogue", &LevelDetactor::cutscenedialogue);
  t.Field("cutscenetext", &LevelDetactor::cutscenetext);
  t.Field("cutsceneCanvas", &LevelDetactor::cutsceneCanvas);
  t.Field("dialoguePanel", &LevelDetactor::dialoguePanel);
  t.Field("gameDataSpawner", &LevelDetactor::gameDataSpawner);
  t.Field("_loading", &LevelDetactor::_loading);
  // The names given to Invoke in skipLevel must match the ones registered here.
  t.Method("skipLevel", &LevelDetactor::skipLevel);
  t.Method("Loadingfalse", &LevelDetactor::Loadingfalse);
  t.Method("waitfordialogurpanel", &LevelDetactor::waitfordialogurpanel);
  t.Method("Startgame", &LevelDetactor::Startgame);
}

// The result indexes both `cutscene` and `cutscenedialogue`, so the two lists need the same order.
std::optional<int> LevelDetactor::CutsceneOf(int levelNumber) {
  if (levelNumber == 1) return 0;
  if (levelNumber == 2) return 1;
  if (levelNumber == 5 || levelNumber == 10 || levelNumber == 14) return 2;
  return std::nullopt;
}

void LevelDetactor::Start() {
  AudioListener::SetVolume(1);
  // Time scale is global and a briefing sets it to 0, so it is put back before this level chooses
  // its own opening.
  Time::setTimeScale(1);
  levelvalue = MissionSelection::Current().levelNumber();
  if (std::optional<int> index = CutsceneOf(levelvalue)) {
    PlayCutscene(*index);
  } else if (levelvalue > kLastBriefedLevel) {
    // Level 21 and later take this branch: the spawner comes on and time keeps running.
    SetActive(gameDataSpawner, true);
  } else {
    SetActive(gameDataSpawner, true);
    ShowBriefing();
  }
  PlayerPrefs::SetInt(PrefKeys::VisitGP, 1);
}

// The game keeps running; the spawner waits for skipLevel (the skip button or the end of the
// cut-scene).
void LevelDetactor::PlayCutscene(int index) {
  SetEntryActive(cutscene, index, true, "cutscene");
  SetActive(cutsceneCanvas, true);
  // A level file's own subtitle comes first; the list serves levels without one.
  const LevelData* level = LevelPlacemenetManager::CurrentLevelData();
  // The test reads the default-language text, while the label gets the translated one.
  if (level && !level->subtitle.empty()) {
    if (cutscenetext) cutscenetext->SetText(level->Subtitle());
    return;
  }
  const std::string* subtitle = EntryAt(cutscenedialogue, index, "cutscenedialogue");
  if (subtitle && cutscenetext) cutscenetext->SetText(*subtitle);
}

// The game stands still (time scale 0) until the player presses start.
void LevelDetactor::ShowBriefing() {
  SetActive(dialoguePanel, true);
  Time::setTimeScale(0);
}

// Covers the switch with the loading object, then works in two steps: after 0.5 s the spawner
// comes on and the cover goes, after 1 s the briefing stops time. Keep that order, as the briefing
// would otherwise pause the game before the content exists.
void LevelDetactor::skipLevel() {
  SetActive(_loading, true);
  // Worked out again from the stored level number, so it is the same entry that PlayCutscene
  // turned on.
  if (std::optional<int> index = CutsceneOf(levelvalue)) SetEntryActive(cutscene, *index, false, "cutscene");
  SetActive(cutsceneCanvas, false);
  Invoke("Loadingfalse", 0.5f);
  Invoke("waitfordialogurpanel", 1);
}

void LevelDetactor::Loadingfalse() {
  SetActive(gameDataSpawner, true);
  SetActive(_loading, false);
}

void LevelDetactor::waitfordialogurpanel() { ShowBriefing(); }

void LevelDetactor::Startgame() {
  Time::setTimeScale(1);
  SetActive(dialoguePanel, false);
  // The sound is optional; a scene without the handler starts all the same.
  if (SoundHandlerScript* sound = FindObjectOfType<SoundHandlerScript>()) sound->TriggerBtnNormalSFX();
}

}  // namespace kestrel
