/*
 * Keeps the books of a mission: enemy total and kill counter, radio calls, volumes, headshots, the
 * weapon pick-up and the player's placing. Awake finds the sound objects and, for a story level,
 * reads the enemy total; OnEnable relies on both for the volumes, the counter and the first radio
 * call. totalKilledEnemies is only read here, so whoever raises it must then call SetEnemyCounter
 * and gamecalling for the change to show. Spawners take their templates from GetEnemyWithID.
 */
#include "mission/GameManagerScript.h"

#include "core/KeepFirstInstance.h"
#include "core/PrefKeys.h"
#include "core/SoundHandlerScript.h"
#include "core/StoredVolume.h"
#include "core/ListEntry.h"
#include "mission/EnemyContainer.h"
#include "mission/LevelPlacemenetManager.h"
#include "core/MissionSelection.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/PrefsStore.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/BodyTurnController.h"
#include "platform/kits/CombatTextOverlay.h"

namespace kestrel {

namespace {


// Null when no object has the tag or the tagged one has no audio source; ChangeVolume checks for
// that.
AudioSource* SourceTagged(const std::string& tag) {
  GameObject* holder = FindWithTag(tag);
  return holder ? holder->GetComponent<AudioSource>() : nullptr;
}

std::string Number(float value) { return FormatPrefValue(PrefValue(value)); }

// An in-game volume slider moved: remembered and heard at once.
void ChangeVolume(const char* key, AudioSource* source, float volume) {
  Log::Info("Slider Value " + Number(volume));
  // Stored even when there is no source to play through, so ApplyStoredVolumes finds the value at
  // the next enabling.
  PlayerPrefs::SetFloat(key, volume);
  if (source) source->SetVolume(volume);
}

}  // namespace

// Scene bindings and Invoke refer to members by these strings, so renaming a member means keeping
// its string or changing those references too.
void GameManagerScript::describe(TypeBuilder<GameManagerScript>& t) {
  t.Base<Behaviour>();
  t.Field("totalKilledEnemies", &GameManagerScript::totalKilledEnemies);
  t.Field("totalHeadshot", &GameManagerScript::totalHeadshot);
  t.Field("Enemies", &GameManagerScript::Enemies);
  t.Field("player", &GameManagerScript::player);
  t.Field("FPSPlayerData", &GameManagerScript::FPSPlayerData);
  t.Field("playerRotator", &GameManagerScript::playerRotator);
  t.Field("levelPlacementHolder", &GameManagerScript::levelPlacementHolder);
  t.Field("teamMatchSetUp", &GameManagerScript::teamMatchSetUp);
  t.Field("headshot", &GameManagerScript::headshot);
  t.Field("enemiesCounter", &GameManagerScript::enemiesCounter);
  t.Field("levelsCounters", &GameManagerScript::levelsCounters);
  t.Field("musicSlider", &GameManagerScript::musicSlider);
  t.Field("sfxSlider", &GameManagerScript::sfxSlider);
  t.Field("weaponPickHolder", &GameManagerScript::weaponPickHolder);
  t.Field("weaponPickUp", &GameManagerScript::weaponPickUp);
  t.Field("parentPopupTransform", &GameManagerScript::parentPopupTransform);
  t.Field("roggercalling", &GameManagerScript::roggercalling);
  t.Field("roggercallingtext", &GameManagerScript::roggercallingtext);
  t.Method("SetEnemyCounter", &GameManagerScript::SetEnemyCounter);
  t.Method("gamecalling", &GameManagerScript::gamecalling);
  t.Method("TriggerHeadshot", &GameManagerScript::TriggerHeadshot);
  t.Method("EnablingWeaponPickUp", &GameManagerScript::EnablingWeaponPickUp);
  t.Method("ToSetFpsController", &GameManagerScript::ToSetFpsController);
  t.Method("SwitchToFPSController", &GameManagerScript::SwitchToFPSController);
  t.Method("ResetPlayerFPSPosition", &GameManagerScript::ResetPlayerFPSPosition);
  t.Method("ToSetTouchSensitivity", &GameManagerScript::ToSetTouchSensitivity);
  t.Method("SetMusic", &GameManagerScript::SetMusic);
  t.Method("SetSound", &GameManagerScript::SetSound);
  t.Method("EnablingEnemies", &GameManagerScript::EnablingEnemies);
  t.Method("EnemyEnableWithDelay", &GameManagerScript::EnemyEnableWithDelay);
  t.Method("RollDamage", &GameManagerScript::RollDamage);
  t.Method("StopCameraPath", &GameManagerScript::StopCameraPath);
  t.Method("ResumeCameraPath", &GameManagerScript::ResumeCameraPath);
}

void GameManagerScript::Awake() {
  shs = FindObjectOfType<SoundHandlerScript>();
  bgSource = SourceTagged("BGSource");
  sfxSource = SourceTagged("SFXSource");
  const MissionSelection selection = MissionSelection::Current();
  if (selection.story())
    SetUpStoryLevel(selection);
  else if (selection.mode == GameMode::FreeForAll)
    Log::Info("Free For All Mode");
  else if (selection.mode == GameMode::TeamDeathmatch)
    SetActive(teamMatchSetUp, true);  // the match manager sets the match up
}

void GameManagerScript::ApplyStoredVolumes() {
  const float music = PlayerPrefs::GetFloat(PrefKeys::music);
  if (music > 0) Log::Info(Number(music) + " music ");
  ApplyStoredVolume(PrefKeys::music, bgSource, musicSlider);
  ApplyStoredVolume(PrefKeys::sound, sfxSource, sfxSlider);
}

// The layout table of the chosen environment registers itself while its holder is activated,
// so the level's enemy total can be read right after.
void GameManagerScript::SetUpStoryLevel(const MissionSelection& selection) {
  // The radio calls wait in game time, so a scale left at 0 by a pause would hold them up.
  Time::setTimeScale(1);
  SetEntryActive(levelPlacementHolder, selection.envID, true, "levelPlacementHolder");
  LevelPlacemenetManager* table = LevelPlacemenetManager::Instance.get();
  // levelID counts from 0 and the label from 1: for levelID 4, entry 4 is read and the player sees
  // level 5. Without a table or an entry the total becomes 0.
  const int* total = table ? EntryAt(table->EnemiesInLevel, selection.levelID, "EnemiesInLevel") : nullptr;
  totalInLevelEnemy = total ? *total : 0;
  if (levelsCounters)
    levelsCounters->SetText(Localization::Compose("hud.level", "Level : {0}", {std::to_string(selection.levelNumber())}));
}

// The music cue brings its own volume; the player's stored volumes are applied after it, so
// that they are what the mission is heard at. The mission-start call names the level's enemies,
// so only a story mission has one.
void GameManagerScript::OnEnable() {
  ClaimInstance(Instance, *this);
  if (SoundHandlerScript* sound = shs) sound->TriggerGameplay(0);
  ApplyStoredVolumes();
  const MissionSelection selection = MissionSelection::Current();
  levelvalue = selection.levelNumber();
  SetEnemyCounter();
  if (!selection.story()) return;
  const std::string total = std::to_string(totalInLevelEnemy);
  StartCoroutine(RadioCall(2,
                           IsAirDropLevel() ? Localization::Compose("radio.destroyDrops", "Destroy {0} Air Drops", {total})
                                            : Localization::Compose("radio.kill", "Kill {0} Terrorists", {total}),
                           &SoundHandlerScript::MissionStart));
}

void GameManagerScript::SetEnemyCounter() {
  Text* counter = enemiesCounter;
  if (!counter) return;
  counter->SetText(std::to_string(totalKilledEnemies) + "/" + std::to_string(totalInLevelEnemy));
  Animator* animator = counter->GetComponent<Animator>();
  // At 12/12 the counter turns green and its animation stops; at 11/12 it plays the isAdd
  // animation instead. 0/0 also counts as complete.
  if (totalKilledEnemies == totalInLevelEnemy) {
    if (animator) animator->SetEnabled(false);
    counter->color = Color::Green();
  } else if (animator) {
    animator->SetTrigger("isAdd");
  }
}

// A radio call on every second remaining enemy from 8 down to 2.
void GameManagerScript::gamecalling() {
  // With 10 enemies the calls come at 2, 4, 6 and 8 kills. The kill must already be counted when
  // this runs, and two runs at the same count start two calls.
  const int remaining = totalInLevelEnemy - totalKilledEnemies;
  if (remaining != 2 && remaining != 4 && remaining != 6 && remaining != 8) return;
  const std::string count = std::to_string(remaining);
  StartCoroutine(RadioCall(1.5,
                           IsAirDropLevel()
                               ? Localization::Compose("radio.destroyRemaining", "Good Work! Destroy the Remaining {0} Air Drops", {count})
                               : Localization::Compose("radio.killRemaining", "Good Work! Kill the Remaining {0} Terrorists", {count}),
                           &SoundHandlerScript::Wirelesscall));
}

// These are level numbers, counted from 1, so they mean levelIDs 4, 9 and 13. OnEnable fills
// levelvalue before it asks.
bool GameManagerScript::IsAirDropLevel() const { return levelvalue == 5 || levelvalue == 10 || levelvalue == 14; }

// Both radio calls share the panel: each shows its own text and hides the panel when it ends.
Task GameManagerScript::RadioCall(double delay, std::string text, void (SoundHandlerScript::*cue)()) {
  // The text is a parameter by value because the coroutine outlives the caller's string. With a
  // delay of 2 the panel appears at 2 seconds, WirelessStart is called at 3, the cue at 4, and the
  // panel goes at 7.
  co_await WaitForSeconds{delay};
  if (roggercalling) roggercalling->SetActive(true);
  if (roggercallingtext) roggercallingtext->SetText(text);
  co_await WaitForSeconds{1};
  if (SoundHandlerScript* sound = shs) sound->WirelessStart();
  co_await WaitForSeconds{1};
  if (SoundHandlerScript* sound = shs) (sound->*cue)();
  co_await WaitForSeconds{3};
  if (roggercalling) roggercalling->SetActive(false);
}

// While the indicator is up (it hides itself after a while) further headshots are not counted.
void GameManagerScript::TriggerHeadshot() {
  // Team deathmatch leaves headshots out altogether. Without an indicator object nothing holds the
  // count back, and each call adds one.
  if ((headshot && headshot->activeSelf()) || MissionSelection::Current().mode == GameMode::TeamDeathmatch) return;
  ++totalHeadshot;
  if (headshot) headshot->SetActive(true);
  if (SoundHandlerScript* sound = shs) sound->TriggerHeadShotSFX();
}

void GameManagerScript::TriggerFloatingDamage(GameObject& gamObj, int id) {
  // The number is rolled for display; no health changes here. An id of 1 is shown as critical and
  // 0 as an ordinary hit, while others show nothing.
  const int damage = RollDamage();
  if (id != 0 && id != 1) return;
  CombatTextOverlay::Get().Show(id == 1 ? CombatTextKind::Critical : CombatTextKind::Hit, gamObj,
                                parentPopupTransform.get(), std::to_string(damage));
}

// Only one pick-up exists at a time: it stays where it was first placed until collected.
void GameManagerScript::EnablingWeaponPickUp(Transform* pos) {
  Log::Info("In Pickup!");
  GameObject* pickUp = weaponPickUp;
  if (!pickUp || pickUp->activeSelf()) return;
  // The holder moves before the pick-up is shown, so that it appears at the new place. With a null
  // pos it shows wherever the holder last stood.
  if (weaponPickHolder && pos) weaponPickHolder->transform().SetPosition(pos->position());
  pickUp->SetActive(true);
}

// The id is the index in Enemies, numbered as in EnemySpawner's EnemyType. The result is the
// stored template, not a copy, so a change made through it reaches later copies; it is null for a
// missing entry.
GameObject* GameManagerScript::GetEnemyWithID(int enemiyID) const {
  const Ref<GameObject>* entry = EntryAt(Enemies, enemiyID, "Enemies");
  return entry ? entry->get() : nullptr;
}

// Control is taken away or given back by switching the listed player objects off or on together.
void GameManagerScript::ToSetFpsController(bool toSet) { SetAllActive(FPSPlayerData, toSet); }

void GameManagerScript::SwitchToFPSController() { ToSetFpsController(true); }

void GameManagerScript::ResetPlayerFPSPosition(Transform* playerPos) {
  if (GameObject* body = player) ResetPlayerModelPosition(&body->transform(), playerPos);
}

void GameManagerScript::ResetPlayerModelPosition(Transform* _object, Transform* toSetPos) {
  if (!_object || !toSetPos) return;
  _object->SetRotation(toSetPos->rotation());
  _object->SetPosition(toSetPos->position());
}

// Unlike the volumes, the value is not stored here, so it lasts no longer than the controller.
void GameManagerScript::ToSetTouchSensitivity(float amount) {
  if (BodyTurnController* rotator = playerRotator) rotator->normalSensitivity = amount;
}

void GameManagerScript::SetMusic(float value) { ChangeVolume(PrefKeys::music, bgSource, value); }

void GameManagerScript::SetSound(float value) { ChangeVolume(PrefKeys::sound, sfxSource, value); }

// The string must match the name registered in describe. The container is looked up only when the
// half second has passed, not at this call.
void GameManagerScript::EnablingEnemies() { Invoke("EnemyEnableWithDelay", 0.5f); }

void GameManagerScript::EnemyEnableWithDelay() { WakeEnemyContainer(); }

// The upper bound is excluded, so the result is 13 to 20.
int GameManagerScript::RollDamage() { return Random::Range(13, 21); }

void GameManagerScript::StopCameraPath() { Log::Info("Resuming Aim"); }

void GameManagerScript::ResumeCameraPath() {}

}  // namespace kestrel
