/*
 * Leads from a finished sequence back into the mission by way of a short loading screen and a
 * paused panel. HelidropContainer starts the chain and sets two delayed calls, Loadingfalse and
 * waitfordialoguepanel, which are found by name and so must stay registered in describe.
 */
#include "mission/Completed.h"

#include "core/ListEntry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

constexpr float kLoadingSeconds = 0.5f;
constexpr float kObjectivePanelSeconds = 2;

}  // namespace

void Completed::describe(TypeBuilder<Completed>& t) {
  t.Base<Behaviour>();
  t.Field("dialoguePanel", &Completed::dialoguePanel);
  t.Field("currentgameobject", &Completed::currentgameobject);
  t.Field("skip", &Completed::skip);
  t.Field("dataSpawner", &Completed::dataSpawner);
  t.Field("_loading", &Completed::_loading);
  t.Method("HelidropContainer", &Completed::HelidropContainer);
  t.Method("HeliGirlDrop", &Completed::HeliGirlDrop);
  t.Method("Loadingfalse", &Completed::Loadingfalse);
  t.Method("waitfordialoguepanel", &Completed::waitfordialoguepanel);
}

void Completed::HelidropContainer() {
  SetActive(currentgameobject, false);
  SetActive(skip, false);
  SetActive(_loading, true);
  // Both delays count from this moment: loading ends after 0.5 seconds and the panel opens at 2,
  // which leaves 1.5 seconds of running game between them.
  Invoke("Loadingfalse", kLoadingSeconds);
  Invoke("waitfordialoguepanel", kObjectivePanelSeconds);
}

void Completed::HeliGirlDrop() { HelidropContainer(); }

void Completed::Loadingfalse() {
  // The spawner starts while the loading screen is still up, so its first work stays covered.
  SetActive(dataSpawner, true);
  SetActive(_loading, false);
}

// The objective panel's own button sets the game going again.
void Completed::waitfordialoguepanel() {
  SetActive(dialoguePanel, true);
  // The freeze belongs to the last delayed call; set earlier, it would hold back calls that wait
  // on game time.
  Time::setTimeScale(0);
}

}  // namespace kestrel
