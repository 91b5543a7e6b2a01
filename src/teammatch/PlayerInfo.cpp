/*
 * Builds and refills the record of one player, lists its fields by name and finds a record by its
 * id.
 */
#include "teammatch/PlayerInfo.h"

#include <algorithm>
#include <utility>

namespace kestrel {

PlayerInfo::PlayerInfo(int playerID, std::string playerName, SpriteRef playerFlagSprite)
    : playerID(playerID), playerName(std::move(playerName)), playerFlagSprite(std::move(playerFlagSprite)) {}

void PlayerInfo::FillInfo(int playerID_, std::string playerName_, SpriteRef playerFlagSprite_, int playerKills_,
                          int playerDeaths_) {
  playerID = playerID_;
  playerName = std::move(playerName_);
  playerFlagSprite = std::move(playerFlagSprite_);
  // Refilling replaces the counters too, while the constructor leaves them at 0.
  playerKills = playerKills_;
  playerDeaths = playerDeaths_;
}

const std::vector<StructField<PlayerInfo>>& PlayerInfo::Fields() {
  // Built on the first call and then shared, so the returned reference stays valid.
  static const std::vector<StructField<PlayerInfo>> fields = {
      MakeStructField("playerID", &PlayerInfo::playerID),
      MakeStructField("playerName", &PlayerInfo::playerName),
      MakeStructField("playerFlagSprite", &PlayerInfo::playerFlagSprite),
      MakeStructField("playerKills", &PlayerInfo::playerKills),
      MakeStructField("playerDeaths", &PlayerInfo::playerDeaths),
  };
  return fields;
}

PlayerInfo* FindPlayer(std::vector<PlayerInfo>& team, int playerID) {
  auto found = std::find_if(team.begin(), team.end(), [playerID](const PlayerInfo& p) { return p.playerID == playerID; });
  // This points into the vector itself, so adding or removing records can make it dangle; use it
  // at once, as the manager's counters do.
  return found == team.end() ? nullptr : &*found;
}

}  // namespace kestrel
