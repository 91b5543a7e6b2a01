#pragma once
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class Image;
class Text;

// One row of a player list: id, name, flag and kills, with the rank icons and flairs that the
// rank boards switch.
class PlayerStatsSetterScript : public Behaviour {
 public:
  static void describe(TypeBuilder<PlayerStatsSetterScript>& t);

  Ref<Text> playerIDText;
  Ref<Text> playerNameText;
  Ref<Text> playerKillText;
  Ref<Image> playerFlagImage;
  std::vector<Ref<GameObject>> icons;
  std::vector<Ref<GameObject>> flairs;

  void SetPlayerData(int playerID, const std::string& playerName, SpriteRef playerFlagSprite, int playerKills);
};

}  // namespace kestrel
