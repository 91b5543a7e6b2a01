/*
 * Resets the environment picker when it is enabled and then keeps the latest choice marked.
 * OnEnable raises the level counters, clears the marks, makes the buttons pressable and hides the
 * locks. SelectEnv uses one index for both mark lists, so their entries must stand in the same
 * order of environments.
 */
#include "menu/ModeSelectionByTovi.h"

#include "core/ListEntry.h"
#include "core/PrefKeys.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void ModeSelectionByTovi::describe(TypeBuilder<ModeSelectionByTovi>& t) {
  t.Base<Behaviour>();
  t.Field("Environment", &ModeSelectionByTovi::Environment);
  t.Field("SelectedEnvironment", &ModeSelectionByTovi::SelectedEnvironment);
  t.Field("isSelectbtn", &ModeSelectionByTovi::isSelectbtn);
  t.Field("Lockbtn", &ModeSelectionByTovi::Lockbtn);
  t.Field("nextbtn", &ModeSelectionByTovi::nextbtn);
  t.Field("envId", &ModeSelectionByTovi::envId);
  t.Method("SelectEnv", &ModeSelectionByTovi::SelectEnv);
}

void ModeSelectionByTovi::Start() {
  // There is nothing to continue with before a choice; SelectEnv brings the button back.
  SetActive(nextbtn, false);
}

void ModeSelectionByTovi::OnEnable() {
  OpenEnvironmentCounters();
  HideSelection();
  // Empty entries and objects without a Button are passed over.
  for (const Ref<GameObject>& environment : Environment)
    if (Button* button = environment ? environment->GetComponent<Button>() : nullptr) button->interactable = true;
  SetAllActive(Lockbtn, false);
}

// The level counters of the story environments after the first (the first starts at 1) are
// raised to 1, never lowered.
void ModeSelectionByTovi::OpenEnvironmentCounters() {
  for (int env = 1; env < PrefKeys::kMenuEnvironments; ++env) {
    const std::string key = EnvLevelCounterKey(env);
    // A stored 0 becomes 1, while a stored 7 stays 7, so progress survives reopening the picker.
    if (PlayerPrefs::GetInt(key) < 1) PlayerPrefs::SetInt(key, 1);
  }
}

void ModeSelectionByTovi::HideSelection() {
  SetAllActive(SelectedEnvironment, false);
  SetAllActive(isSelectbtn, false);
}

void ModeSelectionByTovi::SelectEnv(int env) {
  envId = env;
  // Clears the marks of the earlier choice, which would otherwise stay lit beside the new one.
  HideSelection();
  SetEntryActive(SelectedEnvironment, env, true, "SelectedEnvironment");
  SetEntryActive(isSelectbtn, env, true, "isSelectbtn");
  SetActive(nextbtn, true);
}

}  // namespace kestrel
