#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Text;

// The gameplay tutorial's sequencer: teaches looking, the joystick, firing at the demonstration
// enemy and switching weapons, then lets the mission's enemies in. Each step starts from an event
// of the game or from a delayed call of its own, on scaled time; the state is which hints are
// shown. While it is active in the scene, other parts of the game know that a tutorial runs.
class TutorialHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<TutorialHandlerScript>& t);

  // [0] look, [1] joystick, [2] fire, [3] weapon switch, [4] mission.
  std::vector<std::string> tutorialText;
  Ref<GameObject> tutorialDialogue;
  Ref<Text> desTM;
  std::vector<Ref<GameObject>> btnFire;
  Ref<GameObject> lookAreaTutorial;
  Ref<GameObject> joystickTutorial;
  Ref<GameObject> fireTriggerer;
  Ref<GameObject> weaponSwitcherTutorial;
  Ref<GameObject> SwitcherT;
  Ref<GameObject> demoEnemy;
  Ref<GameObject> blocker;
  Ref<GameObject> enemies;

  void Start() override;

  void TriggerLookAreaWithDelay();
  void TriggerLookAreaT();
  void TriggerJoyStickTutorialWithDelay();
  void TriggerJoyStickTutorial();
  void TriggerFireTutorial();
  void TriggerWeaponSwitcherTutorial();
  void DisablingAnimDemoEnemy();
  void DisableEnemyDemo();
  void TriggerSwitchTutorialWithDelay();
  void TriggerMissionTutorialComplete();
  void AutoDisableDes();

 private:
  // Shows the instruction panel with text `index`.
  void Instruct(int index);
};

}  // namespace kestrel
