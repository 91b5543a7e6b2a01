/*
 * Ends a level in two steps: the player's arrival takes control away and sets the closing scene
 * going, and a later outside call to TriggerMissionCompleteScreen requests the final screen. The
 * two steps share no state, so the second does not check that the first has happened.
 */
#include "mission/Env_1Level10EndDetectorScript.h"

#include "interface/UIManagerScript.h"
#include "mission/GameManagerScript.h"
#include "core/ListEntry.h"
#include "core/MissionSelection.h"
#include "platform/Log.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

constexpr float kMissionCompleteDelay = 5;

}  // namespace

void Env_1Level10EndDetectorScript::describe(TypeBuilder<Env_1Level10EndDetectorScript>& t) {
  t.Base<Behaviour>();
  t.Field("policeChiefAnimator", &Env_1Level10EndDetectorScript::policeChiefAnimator);
  t.Field("effect", &Env_1Level10EndDetectorScript::effect);
  t.Field("cutSceneData", &Env_1Level10EndDetectorScript::cutSceneData);
  t.Field("objToEnable", &Env_1Level10EndDetectorScript::objToEnable);
  t.Field("objToDisable", &Env_1Level10EndDetectorScript::objToDisable);
  t.Method("TriggerMissionCompleteScreen", &Env_1Level10EndDetectorScript::TriggerMissionCompleteScreen);
}

void Env_1Level10EndDetectorScript::OnTriggerEnter(Collider& other) {
  // The tag is read from the object that carries the collider itself, and isOnce stops later
  // entries from replaying the scene.
  if (isOnce || !other.gameObject().CompareTag("Player")) return;
  if (GameManagerScript* manager = GameManagerScript::Instance) manager->ToSetFpsController(false);
  if (effect) effect->SetActive(false);
  if (Animator* chief = policeChiefAnimator) chief->SetTrigger("isTalk");
  SetAllActive(cutSceneData, true);
  SetAllActive(objToEnable, true);
  // Disabling comes last, so an object that is also in one of the lists above ends up off.
  SetAllActive(objToDisable, false);
  isOnce = true;
}

void Env_1Level10EndDetectorScript::TriggerMissionCompleteScreen() {
  UIManagerScript* ui = UIManagerScript::Insatnce;
  if (!ui) {
    Log::Info("No UIManagerScript in the scene; the mission-complete screen is skipped");
    return;
  }
  ui->TriggerScreen(UIManagerScript::kMissionCompleteScreen, kMissionCompleteDelay);
}

}  // namespace kestrel
