/*
 * Chooses at scene start between asking for consent and going straight on. Both answers hide the
 * dialog and load the same next scene; they differ in that Yes stores the mark which lets later
 * starts skip the question.
 */
#include "core/ConsentScript.h"

#include "core/PrefKeys.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void ConsentScript::describe(TypeBuilder<ConsentScript>& t) {
  t.Base<Behaviour>();
  t.Field("nextSceneIndex", &ConsentScript::nextSceneIndex);
  t.Field("PrivacyPolicyLink", &ConsentScript::PrivacyPolicyLink);
  t.Field("TermConditionsLink", &ConsentScript::TermConditionsLink);
  t.Method("Yes", &ConsentScript::Yes);
  t.Method("No", &ConsentScript::No);
  t.Method("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy);
  t.Method("openTermPolicy", &ConsentScript::openTermPolicy);
}

// Consent given at an earlier start goes on at once, as a refusal would, without asking.
void ConsentScript::Start() {
  Analytics::Initialize();
  const auto& children = gameObject().children();
  // Must come before the branch below, because both of its paths switch the dialog through this
  // reference.
  if (!children.empty()) dialog = children.front().get();
  // The key reads against its name: Yes sets it to 1, so a nonzero value means the player has
  // already accepted.
  if (PlayerPrefs::GetInt(PrefKeys::IsFirstTime) != 0)
    No();
  else
    SetDialogShown(true);
}

void ConsentScript::Yes() {
  PlayerPrefs::SetInt(PrefKeys::IsFirstTime, 1);
  SetDialogShown(false);
  SceneManager::LoadScene(nextSceneIndex);
}

// Nothing is stored, so the dialog asks again at the next start.
void ConsentScript::No() {
  SetDialogShown(false);
  SceneManager::LoadScene(nextSceneIndex);
}

void ConsentScript::openPrivacyPolicy() { Device::OpenURL(PrivacyPolicyLink); }
void ConsentScript::openTermPolicy() { Device::OpenURL(TermConditionsLink); }

void ConsentScript::SetDialogShown(bool shown) {
  // Without a child object there is nothing to switch, and Yes and No still load the scene.
  if (dialog) dialog->SetActive(shown);
}

}  // namespace kestrel
