#pragma once
#include <string>
#include <vector>

#include "core/GuardedSceneLoad.h"
#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Canvas;
class GameObject;
class Image;
class Slider;
class Text;

// The heads-up display of a gameplay scene: the pause and result screens and the rule that no
// screen replaces the mission-failed one, the pause state, the HUD groups other behaviours
// switch, the pop-up, the in-play settings (sound, auto-fire, sensitivity), the crosshair's
// enemy highlight, and the buttons that leave the scene with a loading bar. While it is the
// registered instance, the weapon kit reads the pause and the aim through it and the enemy kit
// shows the blood overlay through it.
class UIManagerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<UIManagerScript>& t);

  static inline Ref<UIManagerScript> Insatnce;

  // Screens by index: 0 pause, 1 mission complete, 2 mission failed.
  static constexpr int kPauseScreen = 0;
  static constexpr int kMissionCompleteScreen = 1;
  static constexpr int kMissionFailedScreen = 2;

  std::vector<Ref<GameObject>> Screens;
  std::vector<Ref<GameObject>> TDMPlayerUI;
  std::vector<Ref<GameObject>> controllerUI;
  std::vector<Ref<GameObject>> otherUI;
  std::vector<Ref<GameObject>> soloModeUI;
  Ref<GameObject> popupDialog;
  Ref<Text> popupText;
  float popupStayTime = 3;  // seconds of scaled time
  Ref<GameObject> btnFire;
  Ref<Slider> sensitivityHandler;
  std::vector<SpriteRef> onOffSprites;     // [0] sound off, [1] sound on
  Ref<Image> btnIsMusic;
  std::vector<SpriteRef> autoFireSprites;  // [0] auto-fire off, [1] auto-fire on
  Ref<Image> btnAutoFireImage;
  Ref<Image> crossHair;  // carries the Animator with the bool "isFire"
  std::vector<Ref<Image>> crossHairImages;
  std::vector<Ref<GameObject>> onEnemyCrossHair;
  Ref<GameObject> loadingScreen;
  Ref<Image> progressionBar;
  std::string rateUsLink;
  Ref<GameObject> _bloodpanel;
  Ref<Canvas> touchControlsCanvas;  // switched with TDMPlayerUI

  // Run-time state that other behaviours read and (the in-game weapon screen) write.
  bool isGamePause = false;
  bool isdialogOpen = false;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  // Screens and pause.
  void TriggerScreen(int screenID, float time);
  void TriggerScreenWithoutDelay(int screenID);
  void BtnOnResumeClick();
  void ToSetTimeScle(bool toSet);

  // HUD groups.
  void ToSetPlayerUI(bool toSet);
  void ToSetOtherUI(bool toSet);
  void DisableUIOnDance();
  void DisableSoloModeOtherUI();
  void ToSetTDMPlayerUI(bool toSet);

  // Pop-up.
  void TriggerPopUpMessage(std::string message);
  void DisablingPopupDialogue();

  // Crosshair and auto-fire.
  void SetCrossHairOnEnemy(bool onEnemy);
  // The blood overlay of a hit on the player.
  void ShowBloodOverlay();
  void SetFireState();
  void OnAutoFireClick();
  void ToSetState();

  // Sound and sensitivity.
  void OnSoundClick(bool isOnClick);
  void ToSetSensitivity(Slider* slider);
  void ToSetTouchSensitivity(float value);

  // Leaving the scene.
  void LoadSceneWithName(std::string sceneName);
  void BtnOnMainClick(std::string sceneName);
  void BtnOnRestartClick();
  void BtnOnNextClick();
  void BtnOnRateUSClick();

  // Interface sounds for scene buttons.
  void TriggerIronSightSFX();
  void TriggerInventoryEnabler();
  void TriggerCoinAdOnClick();
  void TriggerBackOnClick();
  void TriggerNextOnClick();
  void TriggerNormalClick();

 private:

  Task TriggerInGameScreenWithDelay(int screenID, float time);
  bool FailedScreenShown() const;
  void Pause(bool paused);
  void ShowSoundState(bool soundOn);
  // Starts `LoadLevel`; false when a load already runs and this one is ignored.
  bool StartLoad(std::string sceneName);
  Task LoadLevel(std::string sceneName);

  GuardedSceneLoad sceneLoad_;
};

}  // namespace kestrel
