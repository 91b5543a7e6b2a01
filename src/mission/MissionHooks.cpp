#include "mission/MissionHooks.h"

#include "core/PrefKeys.h"
#include "core/SoundHandlerScript.h"
#include "core/MissionSelection.h"
#include "core/SoundCue.h"
#include "interface/TutorialHandlerScript.h"
#include "interface/UIManagerScript.h"
#include "mission/DestructibleHit.h"
#include "mission/EnemyWrapperScript.h"
#include "mission/GameManagerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "mission/ObjToExplodeScript.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/AiKitHooks.h"
#include "platform/kits/CreatureDamage.h"
#include "platform/kits/WeaponKitHooks.h"
#include "player/PickupHooks.h"
#include "player/PlayerControllerWrapperScript.h"
#include "player/WeaponScreenHooks.h"

namespace kestrel {

namespace {

bool Even(int n) { return n % 2 == 0; }

constexpr float kRemoteBombEndSeconds = 8;

}  // namespace

void MissionHooks::Install(Engine& engine) {
  AiKitHooks& ai = engine.Module<AiKitHooks>();
  ai.hit = &MissionHooks::OnEnemyHit;
  ai.death = &MissionHooks::OnEnemyDeath;
  ai.creatureDeath = &MissionHooks::OnCreatureDeath;
  ai.playerHit = [](GameObject&) {
    if (UIManagerScript* ui = UIManagerScript::Insatnce) ui->ShowBloodOverlay();
  };
  WeaponKitHooks& weapons = engine.Module<WeaponKitHooks>();
  weapons.headshot = &MissionHooks::OnHeadshot;
  weapons.floatingDamage = [](GameObject& hit, int id) {
    if (GameManagerScript* manager = GameManagerScript::Instance) manager->TriggerFloatingDamage(hit, id);
  };
  weapons.isGamePaused = [] { return UIManagerScript::Insatnce && UIManagerScript::Insatnce->isGamePause; };
  weapons.aimOnEnemy = [](bool onEnemy) {
    if (UIManagerScript* ui = UIManagerScript::Insatnce) ui->SetCrossHairOnEnemy(onEnemy);
  };
  weapons.destructibleHit = &HitDestructible;
  weapons.remoteBombPlaced = [](GameObject&) {
    if (UIManagerScript* ui = UIManagerScript::Insatnce) ui->TriggerPopUpMessage("Bomb planted! Fire again to detonate");
  };
  weapons.remoteBombDetonated = &MissionHooks::OnRemoteBombDetonated;
  PickupHooks& pickups = engine.Module<PickupHooks>();
  pickups.collectObjective = [](int levelID) {
    if (LevelPlacemenetManager* table = LevelPlacemenetManager::Instance) table->SetKIllBAseInLevel(levelID);
  };
  pickups.popUp = [](const std::string& message) {
    if (UIManagerScript* ui = UIManagerScript::Insatnce) ui->TriggerPopUpMessage(message);
  };
  engine.Module<WeaponScreenHooks>().setGamePause = [](bool paused) {
    if (UIManagerScript* ui = UIManagerScript::Insatnce) ui->isGamePause = paused;
  };
  // The gameplay tutorial, while its sequencer is active in the scene: a hit on the demonstration
  // enemy leads to the weapon-switch step; a weapon chosen on the weapon screen (or the screen put
  // away) brings the controls back and completes the weapon step.
  weapons.tutorialHit = [](GameObject&) {
    if (TutorialHandlerScript* tutorial = FindObjectOfType<TutorialHandlerScript>()) tutorial->TriggerWeaponSwitcherTutorial();
  };
  engine.Module<WeaponScreenHooks>().tutorialWeaponStep = [] {
    TutorialHandlerScript* tutorial = FindObjectOfType<TutorialHandlerScript>();
    if (!tutorial) return;
    if (UIManagerScript* ui = UIManagerScript::Insatnce) ui->ToSetPlayerUI(true);
    tutorial->TriggerMissionTutorialComplete();
  };
}

// Every damage an enemy takes. Once it has none left it dies here, and its death is counted
// the first time only, however often the body is hit afterwards. Without a mission manager the
// kit's own death step runs.
void MissionHooks::OnEnemyHit(AiHealth& health) {
  if (!GameManagerScript::Instance) return;
  EnemyWrapperScript* wrapper = health.GetComponent<EnemyWrapperScript>();
  if (wrapper && wrapper->HBCanvas && !wrapper->barShown()) wrapper->EnablingPlayerHBCanvas();
  if (health.health > 0) return;
  health.Die();
  if (wrapper && wrapper->HBCanvas) wrapper->HBCanvas->SetActive(false);
  if (health.isOnceKill) return;
  const bool story = MissionSelection::Current().story();
  const std::optional<int> killed = CountKill(health.gameObject(), true);
  if (!story)
    PlayCue(&SoundHandlerScript::TriggerDieSFX);
  else if (killed)
    PlayCue(Even(*killed) ? &SoundHandlerScript::AtSoloEnemyKill : &SoundHandlerScript::TriggerDieSFX);
  health.isOnceKill = true;
}

// A bot of a team match turns its death into the kill slide once, after the killing hit has
// been recorded on it.
void MissionHooks::OnEnemyDeath(AiHealth& health) {
  if (AiKitHooks::Get().MemberOf(health.gameObject())) health.ShowKillSlide(health.killByTeamID, health.hitBy, health.killPerson);
  if (!GameManagerScript::Instance) return;
  if (EnemyWrapperScript* wrapper = health.GetComponent<EnemyWrapperScript>()) wrapper->DropEnemyGun();
}

// The kit guards the dog's death to once, then leaves its death template and removes it.
void MissionHooks::OnCreatureDeath(CreatureDamage& dog) {
  if (!GameManagerScript::Instance) return;
  const std::optional<int> killed = CountKill(dog.gameObject(), false);
  if (MissionSelection::Current().story() && killed && Even(*killed)) PlayCue(&SoundHandlerScript::AtSoloEnemyKill);
}

// The lifetime total of the rank board counts every headshot the weapon kit reports.
void MissionHooks::OnHeadshot() {
  if (GameManagerScript* manager = GameManagerScript::Instance) manager->TriggerHeadshot();
  PlayerPrefs::SetInt(PrefKeys::PlayerHeadshots, PlayerPrefs::GetInt(PrefKeys::PlayerHeadshots) + 1);
}

// The player holds the weapon from before the bomb again. On a level with a target the bomb ends
// the level: the target is told, the player's controls and fire button go, and the
// mission-complete screen comes 8 s later. Elsewhere it is only a blast.
void MissionHooks::OnRemoteBombDetonated() {
  if (PlayerControllerWrapperScript* wrapper = FindObjectOfType<PlayerControllerWrapperScript>())
    wrapper->EquipWeapon(wrapper->weaponToEquipID);
  ObjToExplodeScript* target = FindObjectOfType<ObjToExplodeScript>();
  UIManagerScript* ui = UIManagerScript::Insatnce;
  if (!target || !ui) return;
  target->ExplodeObjMesh();
  if (GameObject* fire = ui->btnFire) fire->SetActive(false);
  ui->ToSetPlayerUI(false);
  ui->TriggerPopUpMessage("Target destroyed");
  ui->TriggerScreen(UIManagerScript::kMissionCompleteScreen, kRemoteBombEndSeconds);
}

std::optional<int> MissionHooks::CountKill(GameObject& body, bool radioCall) {
  GameManagerScript* manager = FindObjectOfType<GameManagerScript>();
  if (MissionSelection::Current().story()) {
    PlayerPrefs::SetInt(PrefKeys::PlayerKills, PlayerPrefs::GetInt(PrefKeys::PlayerKills) + 1);
    if (manager) manager->EnablingWeaponPickUp(&body.transform());
  }
  if (!manager) return std::nullopt;
  ++manager->totalKilledEnemies;
  manager->SetEnemyCounter();
  if (radioCall) manager->gamecalling();
  return manager->totalKilledEnemies;
}

}  // namespace kestrel
