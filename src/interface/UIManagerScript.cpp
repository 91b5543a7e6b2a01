#include "interface/UIManagerScript.h"

#include <glm/glm.hpp>

#include "core/PrefKeys.h"
#include "core/MMStatsHolder.h"
#include "core/SoundHandlerScript.h"
#include "adverts/AdsManager.h"
#include "core/KeepFirstInstance.h"
#include "core/ListEntry.h"
#include "core/SoundCue.h"
#include "mission/GameManagerScript.h"
#include "core/MissionSelection.h"
#include "platform/Animator.h"
#include "platform/AudioListener.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TouchInput.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/WeaponFirer.h"

namespace kestrel {

namespace {

// Not 0, so that work on scaled time still creeps on behind a screen.
constexpr float kPausedTimeScale = 0.00001f;
constexpr float kRunningTimeScale = 1;
constexpr float kOnEnemyScale = 2.1f;
constexpr float kOffEnemyScale = 1.8f;
constexpr float kToSetStateDelay = 1;
// Both result screens ask for the interstitial of a mission's success.
void RequestResultInterstitial() {
  if (AdsManager* ads = AdsManager::Instance) ads->ShowInterstitial(AdPlacement::MissionSuccess);
}

// Entry `index` of a two-picture list on `image`; a missing image or entry skips the step.
void ShowSprite(Image* image, const std::vector<SpriteRef>& sprites, int index, const char* listName) {
  if (!image) return;
  if (const SpriteRef* sprite = EntryAt(sprites, index, listName)) image->sprite = *sprite;
}

bool StoredAutoFire() { return PlayerPrefs::GetInt(PrefKeys::isAutoFire) == 1; }

// The mission manager makes it the body-turn controller's sensitivity; without one it is skipped.
void PassSensitivityToMission(float value) {
  if (GameManagerScript* manager = GameManagerScript::Instance) manager->ToSetTouchSensitivity(value);
}

}  // namespace

void UIManagerScript::describe(TypeBuilder<UIManagerScript>& t) {
  t.Base<Behaviour>();
  t.Field("Screens", &UIManagerScript::Screens);
  t.Field("TDMPlayerUI", &UIManagerScript::TDMPlayerUI);
  t.Field("controllerUI", &UIManagerScript::controllerUI);
  t.Field("otherUI", &UIManagerScript::otherUI);
  t.Field("soloModeUI", &UIManagerScript::soloModeUI);
  t.Field("popupDialog", &UIManagerScript::popupDialog);
  t.Field("popupText", &UIManagerScript::popupText);
  t.Field("popupStayTime", &UIManagerScript::popupStayTime);
  t.Field("btnFire", &UIManagerScript::btnFire);
  t.Field("sensitivityHandler", &UIManagerScript::sensitivityHandler);
  t.Field("onOffSprites", &UIManagerScript::onOffSprites);
  t.Field("btnIsMusic", &UIManagerScript::btnIsMusic);
  t.Field("autoFireSprites", &UIManagerScript::autoFireSprites);
  t.Field("btnAutoFireImage", &UIManagerScript::btnAutoFireImage);
  t.Field("crossHair", &UIManagerScript::crossHair);
  t.Field("crossHairImages", &UIManagerScript::crossHairImages);
  t.Field("onEnemyCrossHair", &UIManagerScript::onEnemyCrossHair);
  t.Field("loadingScreen", &UIManagerScript::loadingScreen);
  t.Field("progressionBar", &UIManagerScript::progressionBar);
  t.Field("rateUsLink", &UIManagerScript::rateUsLink);
  t.Field("_bloodpanel", &UIManagerScript::_bloodpanel);
  t.Field("touchControlsCanvas", &UIManagerScript::touchControlsCanvas);
  t.Method("TriggerScreenWithoutDelay", &UIManagerScript::TriggerScreenWithoutDelay);
  t.Method("BtnOnResumeClick", &UIManagerScript::BtnOnResumeClick);
  t.Method("ToSetTimeScle", &UIManagerScript::ToSetTimeScle);
  t.Method("ToSetPlayerUI", &UIManagerScript::ToSetPlayerUI);
  t.Method("ToSetOtherUI", &UIManagerScript::ToSetOtherUI);
  t.Method("DisableUIOnDance", &UIManagerScript::DisableUIOnDance);
  t.Method("DisableSoloModeOtherUI", &UIManagerScript::DisableSoloModeOtherUI);
  t.Method("ToSetTDMPlayerUI", &UIManagerScript::ToSetTDMPlayerUI);
  t.Method("TriggerPopUpMessage", &UIManagerScript::TriggerPopUpMessage);
  t.Method("DisablingPopupDialogue", &UIManagerScript::DisablingPopupDialogue);
  t.Method("SetCrossHairOnEnemy", &UIManagerScript::SetCrossHairOnEnemy);
  t.Method("SetFireState", &UIManagerScript::SetFireState);
  t.Method("OnAutoFireClick", &UIManagerScript::OnAutoFireClick);
  t.Method("ToSetState", &UIManagerScript::ToSetState);
  t.Method("OnSoundClick", &UIManagerScript::OnSoundClick);
  t.Method("ToSetSensitivity", &UIManagerScript::ToSetSensitivity);
  t.Method("ToSetTouchSensitivity", &UIManagerScript::ToSetTouchSensitivity);
  t.Method("LoadSceneWithName", &UIManagerScript::LoadSceneWithName);
  t.Method("BtnOnMainClick", &UIManagerScript::BtnOnMainClick);
  t.Method("BtnOnRestartClick", &UIManagerScript::BtnOnRestartClick);
  t.Method("BtnOnNextClick", &UIManagerScript::BtnOnNextClick);
  t.Method("BtnOnRateUSClick", &UIManagerScript::BtnOnRateUSClick);
  t.Method("TriggerIronSightSFX", &UIManagerScript::TriggerIronSightSFX);
  t.Method("TriggerInventoryEnabler", &UIManagerScript::TriggerInventoryEnabler);
  t.Method("TriggerCoinAdOnClick", &UIManagerScript::TriggerCoinAdOnClick);
  t.Method("TriggerBackOnClick", &UIManagerScript::TriggerBackOnClick);
  t.Method("TriggerNextOnClick", &UIManagerScript::TriggerNextOnClick);
  t.Method("TriggerNormalClick", &UIManagerScript::TriggerNormalClick);
}

void UIManagerScript::Awake() {
  ClaimInstance(Insatnce, *this);
  AudioListener::SetVolume(1);
  SetFireState();
  Invoke("ToSetState", kToSetStateDelay);
}

void UIManagerScript::OnEnable() {
  OnSoundClick(false);
  if (sensitivityHandler) sensitivityHandler->SetValueWithoutNotify(PlayerPrefs::GetFloat(PrefKeys::sensitivity));
}

// The stored sensitivity reaches the player's turn once the whole scene is awake; an unset one
// (0) would leave the player unable to turn, so the scene's own value stays then.
void UIManagerScript::Start() {
  const float stored = PlayerPrefs::GetFloat(PrefKeys::sensitivity);
  if (stored > 0) PassSensitivityToMission(stored);
}

void UIManagerScript::Update() {
  Animator* animator = crossHair ? crossHair->GetComponent<Animator>() : nullptr;
  if (!animator) return;
  if (TouchInput::GetButtonDown("Fire1"))
    animator->SetBool("isFire", true);
  else if (TouchInput::GetButtonUp("Fire1"))
    animator->SetBool("isFire", false);
}

// The overlay hides itself again half a second later.
void UIManagerScript::ShowBloodOverlay() { SetActive(_bloodpanel, true); }

// The sound goes at once; the screen follows after `time` seconds of real time.
void UIManagerScript::TriggerScreen(int screenID, float time) {
  AudioListener::SetVolume(0);
  StartCoroutine(TriggerInGameScreenWithDelay(screenID, time));
}

// Once the mission has failed, no pause or completion screen can replace that screen.
Task UIManagerScript::TriggerInGameScreenWithDelay(int screenID, float time) {
  co_await WaitForSecondsRealtime{time};
  if (FailedScreenShown()) co_return;
  const Ref<GameObject>* screen = EntryAt(Screens, screenID, "Screens");
  if (!screen || !*screen) co_return;
  (*screen)->SetActive(true);
  Pause(true);
  ToSetOtherUI(false);
  if (screenID == kMissionCompleteScreen || screenID == kMissionFailedScreen) RequestResultInterstitial();
}

bool UIManagerScript::FailedScreenShown() const {
  const auto index = static_cast<std::size_t>(kMissionFailedScreen);
  return index < Screens.size() && Screens[index] && Screens[index]->activeSelf();
}

void UIManagerScript::Pause(bool paused) {
  Time::setTimeScale(paused ? kPausedTimeScale : kRunningTimeScale);
  isGamePause = paused;
}

void UIManagerScript::TriggerScreenWithoutDelay(int screenID) {
  if (screenID == kPauseScreen) {
    PlayCue(&SoundHandlerScript::TriggerBtnPauseSfx);
    isdialogOpen = true;
  }
  TriggerScreen(screenID, 0);
}

void UIManagerScript::BtnOnResumeClick() {
  SetEntryActive(Screens, kPauseScreen, false, "Screens");
  Pause(false);
  ToSetOtherUI(true);
  isdialogOpen = false;
  AudioListener::SetVolume(1);
}

void UIManagerScript::ToSetTimeScle(bool toSet) { Pause(!toSet); }

void UIManagerScript::ToSetPlayerUI(bool toSet) { SetAllActive(controllerUI, toSet); }
void UIManagerScript::ToSetOtherUI(bool toSet) { SetAllActive(otherUI, toSet); }
void UIManagerScript::DisableUIOnDance() { ToSetOtherUI(false); }
void UIManagerScript::DisableSoloModeOtherUI() { SetAllActive(soloModeUI, false); }

void UIManagerScript::ToSetTDMPlayerUI(bool toSet) {
  SetAllActive(TDMPlayerUI, toSet);
  if (touchControlsCanvas) touchControlsCanvas->SetEnabled(toSet);
}

// A later message does not cancel the hide already scheduled for an earlier one.
void UIManagerScript::TriggerPopUpMessage(std::string message) {
  if (popupText) {
    popupText->SetText("");
    popupText->SetText(Localization::Translate(message));
  }
  if (popupDialog) popupDialog->SetActive(true);
  Invoke("DisablingPopupDialogue", popupStayTime);
}

void UIManagerScript::DisablingPopupDialogue() {
  if (popupDialog) popupDialog->SetActive(false);
}

void UIManagerScript::SetCrossHairOnEnemy(bool onEnemy) {
  const Color colour = onEnemy ? Color::Red() : Color::White();
  if (crossHair) {
    crossHair->color = colour;
    crossHair->transform().localScale = glm::vec3(onEnemy ? kOnEnemyScale : kOffEnemyScale);
  }
  for (const Ref<Image>& image : crossHairImages)
    if (image) image->color = colour;
  SetAllActive(onEnemyCrossHair, onEnemy);
}

void UIManagerScript::SetFireState() {
  const bool autoFire = StoredAutoFire();
  if (!autoFire && Insatnce) Insatnce->SetCrossHairOnEnemy(false);
  ShowSprite(btnAutoFireImage, autoFireSprites, autoFire ? 1 : 0, "autoFireSprites");
  ToSetState();
}

// A stored value other than 0 or 1 counts as off, so the next click turns auto-fire on.
void UIManagerScript::OnAutoFireClick() {
  PlayerPrefs::SetInt(PrefKeys::isAutoFire, StoredAutoFire() ? 0 : 1);
  SetFireState();
}

// Also run a second after creation, for a shooter that appears after the UI manager.
void UIManagerScript::ToSetState() {
  if (WeaponFirer* firer = FindObjectOfType<WeaponFirer>()) firer->autoFire = StoredAutoFire();
}

// Any non-zero "isSound" means the player switched the sound off.
void UIManagerScript::OnSoundClick(bool isOnClick) {
  bool soundOn = PlayerPrefs::GetInt(PrefKeys::isSound) == 0;
  if (isOnClick) {
    soundOn = !soundOn;
    PlayerPrefs::SetInt(PrefKeys::isSound, soundOn ? 0 : 1);
  }
  ShowSoundState(soundOn);
}

// The button's picture and the listener always agree, so a scene opened with the sound switched
// off is silent, as its button shows.
void UIManagerScript::ShowSoundState(bool soundOn) {
  ShowSprite(btnIsMusic, onOffSprites, soundOn ? 1 : 0, "onOffSprites");
  if (AudioListener* listener = FindObjectOfType<AudioListener>()) listener->SetEnabled(soundOn);
}

void UIManagerScript::ToSetSensitivity(Slider* slider) {
  if (slider) ToSetTouchSensitivity(slider->value());
}

void UIManagerScript::ToSetTouchSensitivity(float value) {
  PassSensitivityToMission(value);
  PlayerPrefs::SetFloat(PrefKeys::sensitivity, value);
}

void UIManagerScript::LoadSceneWithName(std::string sceneName) {
  isdialogOpen = false;
  StartLoad(std::move(sceneName));
}

void UIManagerScript::BtnOnMainClick(std::string sceneName) { StartLoad(std::move(sceneName)); }

void UIManagerScript::BtnOnRestartClick() {
  isdialogOpen = false;
  StartLoad(SceneManager::GetActiveSceneName());
}

// The level rises once the reload has started and before the reloaded scene sets itself up, so
// that scene plays the next level; a press while a load runs raises nothing.
void UIManagerScript::BtnOnNextClick() {
  isdialogOpen = false;
  if (!StartLoad(SceneManager::GetActiveSceneName())) return;
  if (MMStatsHolder* holder = MMStatsHolder::Instance) ++holder->selectedLevelID;
}

void UIManagerScript::BtnOnRateUSClick() { Device::OpenURL(rateUsLink); }

void UIManagerScript::TriggerIronSightSFX() { PlayCue(&SoundHandlerScript::TriggerIronSightSFX); }
void UIManagerScript::TriggerInventoryEnabler() { PlayCue(&SoundHandlerScript::TriggerShowInventorySFX); }
void UIManagerScript::TriggerCoinAdOnClick() { PlayCue(&SoundHandlerScript::TriggerCoinAdOnSFX); }
void UIManagerScript::TriggerBackOnClick() { PlayCue(&SoundHandlerScript::TriggerBackSFX); }
void UIManagerScript::TriggerNextOnClick() { PlayCue(&SoundHandlerScript::TriggerForwardSFX); }
void UIManagerScript::TriggerNormalClick() { PlayCue(&SoundHandlerScript::TriggerBtnNormalSFX); }

bool UIManagerScript::StartLoad(std::string sceneName) {
  const bool idle = !sceneLoad_.running();
  StartCoroutine(LoadLevel(std::move(sceneName)));
  return idle && sceneLoad_.running();
}

Task UIManagerScript::LoadLevel(std::string sceneName) {
  co_await sceneLoad_.Run(std::move(sceneName), loadingScreen, progressionBar);
}

}  // namespace kestrel
