#include "teammatch/PlayerStatsSetterScript.h"

#include <utility>

#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

void Show(const Ref<Text>& label, std::string text) {
  if (Text* t = label) t->SetText(std::move(text));
}

}  // namespace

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
  Show(playerIDText, std::to_string(playerID));
  Show(playerNameText, playerName);
  if (Image* flag = playerFlagImage) flag->sprite = std::move(playerFlagSprite);
  Show(playerKillText, std::to_string(playerKills));
}

}  // namespace kestrel
