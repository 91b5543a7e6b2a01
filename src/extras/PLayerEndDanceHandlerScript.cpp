/*
 * Places the dancing character and hands the screen over to it. OnEnable settles the spot from the
 * current mission's environment; ReposPlayer later only starts the delay, and RePosPlayerWithDelay
 * does the placing, hides the interface and switches off `objToDisable`.
 */
#include "extras/PLayerEndDanceHandlerScript.h"

#include "interface/UIManagerScript.h"
#include "core/ListEntry.h"
#include "core/MissionSelection.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

constexpr float kPlacingDelay = 2;

}  // namespace

void PLayerEndDanceHandlerScript::describe(TypeBuilder<PLayerEndDanceHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("env_1", &PLayerEndDanceHandlerScript::env_1);
  t.Field("env_2", &PLayerEndDanceHandlerScript::env_2);
  t.Field("env_3", &PLayerEndDanceHandlerScript::env_3);
  t.Field("env_4", &PLayerEndDanceHandlerScript::env_4);
  t.Field("player", &PLayerEndDanceHandlerScript::player);
  t.Field("reposPlayer", &PLayerEndDanceHandlerScript::reposPlayer);
  t.Field("objToDisable", &PLayerEndDanceHandlerScript::objToDisable);
  t.Method("ReposPlayer", &PLayerEndDanceHandlerScript::ReposPlayer);
  t.Method("RePosPlayerWithDelay", &PLayerEndDanceHandlerScript::RePosPlayerWithDelay);
}

// A spot of the environment, at random. Environments without a list, and a list with no
// spots or an empty entry, keep the spot of scene data.
void PLayerEndDanceHandlerScript::OnEnable() {
  const std::vector<Ref<Transform>>* spots = SpotsOf(MissionSelection::Current().envID);
  if (!spots || spots->empty()) return;
  // The upper bound is exclusive: three spots give an index of 0 to 2. An empty list has no valid
  // index and must be turned away before this.
  const Ref<Transform>& spot = (*spots)[std::size_t(Random::Range(0, int(spots->size())))];
  if (spot) reposPlayer = spot;
}

// Ids count from 0 and the lists from 1, so id 2 gives `env_3`.
const std::vector<Ref<Transform>>* PLayerEndDanceHandlerScript::SpotsOf(int envID) const {
  switch (envID) {
    case 0: return &env_1;
    case 1: return &env_2;
    case 2: return &env_3;
    case 3: return &env_4;
    default: return nullptr;
  }
}

// The delayed method is found by name, so this string has to match the one registered in describe.
void PLayerEndDanceHandlerScript::ReposPlayer() { Invoke("RePosPlayerWithDelay", kPlacingDelay); }

void PLayerEndDanceHandlerScript::RePosPlayerWithDelay() {
  if (player && reposPlayer) {
    // Moved before it is activated, so that it does not show at its old position first.
    player->transform().SetPosition(reposPlayer->position());
    player->transform().SetRotation(reposPlayer->rotation());
  }
  // Runs without a spot too; the character then appears where it already stands.
  if (player) player->SetActive(true);
  if (UIManagerScript* ui = UIManagerScript::Insatnce) ui->DisableUIOnDance();
  SetAllActive(objToDisable, false);
}

}  // namespace kestrel
