#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class AudioSource;
class BodyTurnController;
class GameObject;
struct MissionSelection;
class Slider;
class SoundHandlerScript;
class Text;
class Transform;

// The mission manager of a gameplay scene: sets the chosen level up, keeps the kill and
// headshot totals with the HUD counter, plays the radio calls, places the single weapon
// pick-up, shows floating damage numbers and switches and places the first-person player.
// While it lives, the game's hooks of the weapon and enemy kits report to it.
class GameManagerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<GameManagerScript>& t);

  static inline Ref<GameManagerScript> Instance;

  int totalKilledEnemies = 0;
  int totalHeadshot = 0;
  std::vector<Ref<GameObject>> Enemies;  // enemy templates by enemy type id
  Ref<GameObject> player;
  std::vector<Ref<GameObject>> FPSPlayerData;  // switched on and off together
  Ref<BodyTurnController> playerRotator;
  std::vector<Ref<GameObject>> levelPlacementHolder;  // one layout holder per environment
  Ref<GameObject> teamMatchSetUp;  // the match and its arena, inactive until a team match starts
  Ref<GameObject> headshot;
  Ref<Text> enemiesCounter;  // carries an Animator too
  Ref<Text> levelsCounters;
  Ref<Slider> musicSlider;
  Ref<Slider> sfxSlider;
  Ref<GameObject> weaponPickHolder;
  Ref<GameObject> weaponPickUp;
  Ref<Transform> parentPopupTransform;
  Ref<GameObject> roggercalling;
  Ref<Text> roggercallingtext;

  void Awake() override;
  void OnEnable() override;

  void SetEnemyCounter();
  void gamecalling();
  void TriggerHeadshot();
  void TriggerFloatingDamage(GameObject& gamObj, int id);
  void EnablingWeaponPickUp(Transform* pos);
  // Entry `enemiyID` of `Enemies`; null (logged) outside the list.
  GameObject* GetEnemyWithID(int enemiyID) const;
  void ToSetFpsController(bool toSet);
  void SwitchToFPSController();
  void ResetPlayerFPSPosition(Transform* playerPos);
  void ResetPlayerModelPosition(Transform* _object, Transform* toSetPos);
  void ToSetTouchSensitivity(float amount);
  void SetMusic(float value);
  void SetSound(float value);
  void EnablingEnemies();
  void EnemyEnableWithDelay();
  int RollDamage();
  void StopCameraPath();
  void ResumeCameraPath();

  int totalInLevelEnemyCount() const { return totalInLevelEnemy; }

 private:
  void ApplyStoredVolumes();
  void SetUpStoryLevel(const MissionSelection& selection);
  bool IsAirDropLevel() const;
  Task RadioCall(double delay, std::string text, void (SoundHandlerScript::*cue)());

  Ref<SoundHandlerScript> shs;
  Ref<AudioSource> bgSource;
  Ref<AudioSource> sfxSource;
  int totalInLevelEnemy = 0;
  int levelvalue = 0;
};

}  // namespace kestrel
