/*
 * Sets all five fields of a rank entry at once; the constructor hands its arguments to FillInfo,
 * so both ways share the same assignments.
 */
#include "ranks/PlayerRankInfo.h"

#include <utility>

namespace kestrel {

PlayerRankInfo::PlayerRankInfo(int playerID, std::string playerName, int playerFlagID, int playerKills,
                               int playerHeadshots) {
  FillInfo(playerID, std::move(playerName), playerFlagID, playerKills, playerHeadshots);
}

void PlayerRankInfo::FillInfo(int playerID, std::string playerName, int playerFlagID, int playerKills,
                              int playerHeadshots) {
  // The parameters hide the fields, hence this->.
  this->playerID = playerID;
  this->playerName = std::move(playerName);
  this->playerFlagID = playerFlagID;
  this->playerKills = playerKills;
  this->playerHeadshots = playerHeadshots;
}

}  // namespace kestrel
