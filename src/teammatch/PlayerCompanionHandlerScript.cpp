/*
 * Labels a companion with its name and flag, and asks for a replacement when it is destroyed. The
 * manager sets the id and both labels after spawning it; OnDestroy sends that id back, which
 * closes the respawn loop.
 */
#include "teammatch/PlayerCompanionHandlerScript.h"

#include <utility>

#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "teammatch/DTMManagerScript.h"

namespace kestrel {

void PlayerCompanionHandlerScript::describe(TypeBuilder<PlayerCompanionHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("companionID", &PlayerCompanionHandlerScript::companionID);
  t.Field("companionFlag", &PlayerCompanionHandlerScript::companionFlag);
  t.Field("companionName", &PlayerCompanionHandlerScript::companionName);
  t.Method("ToSetCompanionName", &PlayerCompanionHandlerScript::ToSetCompanionName);
}

void PlayerCompanionHandlerScript::OnDestroy() {
  // A companion can also be destroyed because its scene is going, and then no replacement may be
  // requested.
  DTMManagerScript* manager = DTMManagerScript::Instance;
  if (manager && manager->running()) manager->SpawnTeamACompanion(companionID);
}

void PlayerCompanionHandlerScript::ToSetCompanionName(std::string name) {
  if (Text* label = companionName) label->SetText(std::move(name));
}

void PlayerCompanionHandlerScript::ToSetCompanionFlag(SpriteRef flagSprite) {
  if (Image* flag = companionFlag) flag->overrideSprite = std::move(flagSprite);
}

}  // namespace kestrel
