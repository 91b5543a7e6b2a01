/*
 * Fills one player's card with the id, name, flag and kills the caller passes in. Labels go
 * through ShowText, which skips one that is not set, and the flag has its own check, so the rest
 * is still shown. No value is kept, so a changed kill count needs another call.
 */
#include "teammatch/PlayerStatsSetterScript.h"

#include <utility>

#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "teammatch/PlayerRows.h"

namespace kestrel {

void PlayerStatsSetterScript::describe(TypeBuilder<PlayerStatsSetterScript>& t) {
  t.Base<Behaviour>();
  t.Field("playerIDText", &PlayerStatsSetterScript::playerIDText);
  t.Field("playerNameText", &PlayerStatsSetterScript::playerNameText);
  t.Field("playerKillText", &PlayerStatsSetterScript::playerKillText);
  t.Field("playerFlagImage", &PlayerStatsSetterScript::playerFlagImage);
  t.Field("icons", &PlayerStatsSetterScript::icons);
  t.Field("flairs", &PlayerStatsSetterScript::flairs);
}

void PlayerStatsSetterScript::SetPlayerData(int playerID, const std::string& playerName, SpriteRef playerFlagSprite,
                                            int playerKills) {
  ShowText(playerIDText, std::to_string(playerID));
  ShowText(playerNameText, playerName);
  // This sets the picture itself, not the override that a companion's label uses.
  if (Image* flag = playerFlagImage) flag->sprite = std::move(playerFlagSprite);
  ShowText(playerKillText, std::to_string(playerKills));
}

}  // namespace kestrel
