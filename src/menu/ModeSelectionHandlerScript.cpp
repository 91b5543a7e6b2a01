/*
 * Keeps the chosen game mode in the selection holder and its mark on the screen. Enabling goes
 * through the same method as a choice by id, so it also sends the report, asks for an interstitial
 * and plays the click. The hint is shown by a delayed call and hidden when the screen is disabled.
 */
#include "menu/ModeSelectionHandlerScript.h"

#include <string>

#include "core/MMStatsHolder.h"
#include "adverts/AdsManager.h"
#include "core/ListEntry.h"
#include "core/SoundCue.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

constexpr float kHintDelaySeconds = 25;

}  // namespace

void ModeSelectionHandlerScript::describe(TypeBuilder<ModeSelectionHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("modeIsSelected", &ModeSelectionHandlerScript::modeIsSelected);
  t.Field("modeSelectionT", &ModeSelectionHandlerScript::modeSelectionT);
  t.Method("OnModeSelectWithID", &ModeSelectionHandlerScript::OnModeSelectWithID);
  t.Method("EnableModeSelectionT", &ModeSelectionHandlerScript::EnableModeSelectionT);
}

void ModeSelectionHandlerScript::OnEnable() {
  OnModeSelectWithID(int(GameMode::Story));
  // The string has to match the method name given in describe, so a rename must change both.
  Invoke("EnableModeSelectionT", kHintDelaySeconds);
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "On Menu ");
}

void ModeSelectionHandlerScript::OnDisable() {
  if (modeSelectionT) modeSelectionT->SetActive(false);
}

void ModeSelectionHandlerScript::OnModeSelectWithID(int modeID) {
  // The report goes out before the id is checked, so it carries the number as passed in: 1 gives
  // "Mode :  1  Selected".
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "Mode :  " + std::to_string(modeID) + "  Selected");
  if (AdsManager* ads = AdsManager::Instance) ads->ShowInterstitial(AdPlacement::Selection);
  PlayCue(&SoundHandlerScript::BtnClickSFX, 0);
  for (const Ref<GameObject>& mark : modeIsSelected)
    if (mark) mark->SetActive(false);
  const Ref<GameObject>* mark = EntryAt(modeIsSelected, modeID, "modeIsSelected");
  // Two tests, because the list may have no such entry or the entry itself may be empty.
  if (mark && *mark) (*mark)->SetActive(true);
  MMStatsHolder* holder = MMStatsHolder::Instance.get();
  // An id that is not a game mode leaves the holder's earlier mode in place.
  if (holder && IsGameMode(modeID)) holder->selectedMode = GameMode(modeID);
}

void ModeSelectionHandlerScript::EnableModeSelectionT() {
  if (modeSelectionT) modeSelectionT->SetActive(true);
}

}  // namespace kestrel
