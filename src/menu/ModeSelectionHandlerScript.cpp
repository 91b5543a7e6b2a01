#include "menu/ModeSelectionHandlerScript.h"

#include <string>

#include "core/MMStatsHolder.h"
#include "adverts/AdvertSeam.h"
#include "core/ListEntry.h"
#include "interface/SoundCue.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

KESTREL_REGISTER(ModeSelectionHandlerScript);

namespace {

constexpr int kStoryMode = 0;
constexpr float kHintDelaySeconds = 25;
constexpr int kSelectionPlacement = 2;

}  // namespace

void ModeSelectionHandlerScript::describe(TypeBuilder<ModeSelectionHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("modeIsSelected", &ModeSelectionHandlerScript::modeIsSelected);
  t.Field("modeSelectionT", &ModeSelectionHandlerScript::modeSelectionT);
  t.Method("OnModeSelectWithID", &ModeSelectionHandlerScript::OnModeSelectWithID);
  t.Method("EnableModeSelectionT", &ModeSelectionHandlerScript::EnableModeSelectionT);
}

void ModeSelectionHandlerScript::OnEnable() {
  OnModeSelectWithID(kStoryMode);
  Invoke("EnableModeSelectionT", kHintDelaySeconds);
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "On Menu ");
}

void ModeSelectionHandlerScript::OnDisable() {
  if (modeSelectionT) modeSelectionT->SetActive(false);
}

void ModeSelectionHandlerScript::OnModeSelectWithID(int modeID) {
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "Mode :  " + std::to_string(modeID) + "  Selected");
  AdvertSeam::ShowInterstitial(kSelectionPlacement);
  PlayCue(&SoundHandlerScript::BtnClickSFX, 0);
  for (const Ref<GameObject>& mark : modeIsSelected)
    if (mark) mark->SetActive(false);
  const Ref<GameObject>* mark = EntryAt(modeIsSelected, modeID, "modeIsSelected");
  if (mark && *mark) (*mark)->SetActive(true);
  if (MMStatsHolder* holder = MMStatsHolder::Instance.get()) holder->selectedMode = modeID;
}

void ModeSelectionHandlerScript::EnableModeSelectionT() {
  if (modeSelectionT) modeSelectionT->SetActive(true);
}

}  // namespace kestrel
