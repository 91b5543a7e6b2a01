/*
 * Builds a playable mission in code and offers shortcuts for killing enemies and reading the
 * played clips. The constructor fixes the order: selection and stored volume first, then the sound
 * manager, the level layouts and last the manager, which is given the layouts and starts working
 * when it is activated. The objects live in the engine, and the members only point to them.
 */
#include "MissionWorld.h"

#include "core/MMStatsHolder.h"
#include "core/SoundHandlerScript.h"
#include "support/SoundManagerRig.h"
#include "mission/GameManagerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "platform/Animator.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/kits/AiHealth.h"

namespace kestrel::testing {

MissionWorld::MissionWorld(MissionSetup setup) {
  GameObject& holderObject = engine.CreateObject("MMStatsHolder");
  holder = holderObject.AddComponent<MMStatsHolder>();
  holder->selectedLevelID = setup.level;
  holder->selectedMode = GameMode(setup.mode);
  // Stored before the sound manager exists, so the value is already there when that starts.
  PlayerPrefs::SetFloat("music", setup.music);
  AddSoundManager();
  AddLayouts(setup);
  AddManager();
}

GameObject& MissionWorld::Child(GameObject& parent, const std::string& name, bool active) {
  GameObject& child = engine.CreateObject(name);
  child.SetParent(&parent);
  child.SetActive(active);
  return child;
}

void MissionWorld::AddSoundManager() {
  // The rig is a local helper and goes away at the end of this method; the sound manager and the
  // music source stay in the engine.
  SoundManagerRig rig(engine);
  SoundHandlerScript* sound = rig.sound;
  music = rig.music;
  // The lists get a single clip each, so whichever entry is picked, the name heard is known in
  // advance.
  sound->gameplayBG = {rig.Clip("music")};
  sound->atSoloStart = {rig.Clip("soloStart")};
  sound->atSoloEnemyKill = {rig.Clip("soloKill")};
  sound->dieSFX = {rig.Clip("die")};
  sound->headshotSFX = rig.Clip("headshot");
  sound->atWirelesstart = rig.Clip("radioStart");
  sound->atWirelesscallorder = {rig.Clip("radioCall")};
  sound->missionstartgo = {rig.Clip("missionStart")};
  sound->btnNormalSFX = rig.Clip("button");
}

void MissionWorld::AddLayouts(const MissionSetup& setup) {
  layouts = &engine.CreateObject("Env1_Layouts");
  layouts->SetActive(false);
  table = layouts->AddComponent<LevelPlacemenetManager>();
  // Fills the table up to and including the chosen level. Level 2 with 10 enemies gives the totals
  // 99, 99, 10, so a manager that reads the wrong row shows 99 in its counter.
  for (int i = 0; i <= setup.level; ++i) {
    table->levels.emplace_back(&Child(*layouts, "Level_" + std::to_string(i + 1), false));
    table->EnemiesInLevel.push_back(i == setup.level ? setup.enemies : 99);
    table->isKillBAse.push_back(false);
  }
}

void MissionWorld::AddManager() {
  GameObject& canvas = engine.CreateObject("Canvas");
  counter = Child(canvas, "EnemiesCounter").AddComponent<Text>();
  counter->gameObject().AddComponent<Animator>();
  radio = &Child(canvas, "Radio", false);
  radioText = Child(*radio, "RadioText").AddComponent<Text>();
  headshot = &Child(canvas, "Headshot", false);
  pickHolder = &Child(canvas, "WeaponPickHolder");
  pickUp = &Child(*pickHolder, "WeaponPickUp", false);

  GameObject& object = engine.CreateObject("GameManager");
  // Inactive until its fields are set; switching it on earlier would start the mission without
  // layouts or HUD.
  object.SetActive(false);
  manager = object.AddComponent<GameManagerScript>();
  manager->levelPlacementHolder = {layouts};
  manager->enemiesCounter = counter;
  manager->roggercalling = radio;
  manager->roggercallingtext = radioText;
  manager->headshot = headshot;
  manager->weaponPickHolder = pickHolder;
  manager->weaponPickUp = pickUp;
  object.SetActive(true);
}

AiHealth& MissionWorld::Soldier(float health, const glm::vec3& position) {
  GameObject& soldier = engine.CreateObject("soldier");
  soldier.transform().SetPosition(position);
  auto* component = soldier.AddComponent<AiHealth>();
  component->health = health;
  return *component;
}

// 50 damage against 10 health kills with one hit, so the kill is already counted when this
// returns.
void MissionWorld::KillOne(const glm::vec3& position) { Soldier(10, position).Damage(50); }

std::vector<std::string> MissionWorld::Heard() {
  std::vector<std::string> clips;
  // Copies the names, so a list taken earlier does not grow when more clips play.
  for (const AudioPlay& play : engine.Module<AudioOutput>().plays()) clips.push_back(play.clip);
  return clips;
}

}  // namespace kestrel::testing
