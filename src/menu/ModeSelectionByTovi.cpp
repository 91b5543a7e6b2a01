#include "menu/ModeSelectionByTovi.h"

#include "core/ListEntry.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

// The level counters of the story environments after the first; the first starts at 1.
constexpr const char* kLaterEnvironmentCounters[] = {"Env_2", "Env_3", "Env_4"};

void SetShown(const std::vector<Ref<GameObject>>& objects, bool shown) {
  for (const Ref<GameObject>& object : objects)
    if (object) object->SetActive(shown);
}

void ShowEntry(const std::vector<Ref<GameObject>>& objects, int index, const char* listName) {
  const Ref<GameObject>* entry = EntryAt(objects, index, listName);
  if (entry && *entry) (*entry)->SetActive(true);
}

}  // namespace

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
  if (nextbtn) nextbtn->SetActive(false);
}

void ModeSelectionByTovi::OnEnable() {
  OpenEnvironmentCounters();
  HideSelection();
  for (const Ref<GameObject>& environment : Environment)
    if (Button* button = environment ? environment->GetComponent<Button>() : nullptr) button->interactable = true;
  SetShown(Lockbtn, false);
}

// A counter is raised to 1, never lowered.
void ModeSelectionByTovi::OpenEnvironmentCounters() {
  for (const char* key : kLaterEnvironmentCounters)
    if (PlayerPrefs::GetInt(key) < 1) PlayerPrefs::SetInt(key, 1);
}

void ModeSelectionByTovi::HideSelection() {
  SetShown(SelectedEnvironment, false);
  SetShown(isSelectbtn, false);
}

void ModeSelectionByTovi::SelectEnv(int env) {
  envId = env;
  HideSelection();
  ShowEntry(SelectedEnvironment, env, "SelectedEnvironment");
  ShowEntry(isSelectbtn, env, "isSelectbtn");
  if (nextbtn) nextbtn->SetActive(true);
}

}  // namespace kestrel
