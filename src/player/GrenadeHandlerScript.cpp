/*
 * Keeps the grenade button, the count in memory and the stored count in step. Awake loads the
 * store, and a click lowers both counts, blocks the button and then plays the sound and throws as
 * the game mode allows. The refill starts only while grenades remain, so after the last one the
 * button stays blocked until a pickup makes it ready.
 */
#include "player/GrenadeHandlerScript.h"

#include "core/MissionSelection.h"
#include "core/PrefKeys.h"
#include "core/SoundCue.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/GrenadeThrower.h"

namespace kestrel {

void GrenadeHandlerScript::describe(TypeBuilder<GrenadeHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("grenadeCounter", &GrenadeHandlerScript::grenadeCounter);
  t.Field("btnGrenade", &GrenadeHandlerScript::btnGrenade);
  t.Field("filler", &GrenadeHandlerScript::filler);
  t.Field("grenadeCounterTM", &GrenadeHandlerScript::grenadeCounterTM);
  t.Field("grenadeBlocker", &GrenadeHandlerScript::grenadeBlocker);
  t.Field("thrower", &GrenadeHandlerScript::thrower);
  t.Method("OnGrenadeClick", &GrenadeHandlerScript::OnGrenadeClick);
}

void GrenadeHandlerScript::Awake() {
  grenadeCounter = PlayerPrefs::GetInt(PrefKeys::haveGrenades);
  if (grenadeCounter == 0) button().Block();
  ShowCount(grenadeCounterTM, grenadeCounter);
}

// Every grenade spent, the last one too, leaves the store.
void GrenadeHandlerScript::OnGrenadeClick() {
  if (grenadeCounter <= 0) return;
  --grenadeCounter;
  // This sets the fill to 0, from which the refill counts up; with the fill still at 1 the refill
  // loop would end at once.
  button().Block();
  SpendStored(PrefKeys::haveGrenades);
  if (grenadeCounter >= 1) {
    StartCoroutine(GrenadeProgression());
    Log::Info("THROW");
  }
  ShowCount(grenadeCounterTM, grenadeCounter);
  const GameMode mode = MissionSelection::Current().mode;
  if (mode == GameMode::Story) PlayCue(&SoundHandlerScript::AtSoloGrenadeThrow);
  if (mode != GameMode::FreeForAll) Throw();
}

Task GrenadeHandlerScript::GrenadeProgression() { return Refill(button()); }

// Story missions and team matches throw; the free-for-all has no grenades in play.
void GrenadeHandlerScript::Throw() {
  // A thrower found here is kept in the field, so later throws need no search.
  if (!thrower) thrower = FindObjectOfType<GrenadeThrower>();
  if (GrenadeThrower* t = thrower) t->Throw();
}

}  // namespace kestrel
