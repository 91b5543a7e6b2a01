/*
 * Sets up the celebration's view once, on Awake: `cameraHandler` gets a random view set and
 * `playerCamScript` is disabled. The two steps are independent, and each is skipped when its
 * reference is missing.
 */
#include "extras/PlayerDanceManagerScript.h"

#include "extras/DancePlayerHandler.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/LookController.h"
#include "player/CameraSmoothTransitionScript.h"

namespace kestrel {

void PlayerDanceManagerScript::describe(TypeBuilder<PlayerDanceManagerScript>& t) {
  t.Base<Behaviour>();
  t.Field("viewHolder", &PlayerDanceManagerScript::viewHolder);
  t.Field("cameraHandler", &PlayerDanceManagerScript::cameraHandler);
  t.Field("playerCamScript", &PlayerDanceManagerScript::playerCamScript);
  t.Field("playerDanceHandler", &PlayerDanceManagerScript::playerDanceHandler);
}

// The camera reads its view set on its first frame, which comes after this.
void PlayerDanceManagerScript::Awake() {
  // An empty list has no entry to draw, so the camera then keeps the view set it already has.
  if (cameraHandler && !viewHolder.empty())
    cameraHandler->selectedViewHolder = viewHolder[std::size_t(Random::Range(0, int(viewHolder.size())))];
  if (playerCamScript) playerCamScript->SetEnabled(false);
}

}  // namespace kestrel
