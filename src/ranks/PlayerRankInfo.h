#pragma once
#include <string>

namespace kestrel {

// One entry of the rank boards: id, shown name, flag id and lifetime totals.
struct PlayerRankInfo {
  int playerID = 0;
  std::string playerName;
  int playerFlagID = 0;
  int playerKills = 0;
  int playerHeadshots = 0;

  PlayerRankInfo() = default;
  PlayerRankInfo(int playerID, std::string playerName, int playerFlagID, int playerKills, int playerHeadshots);
  void FillInfo(int playerID, std::string playerName, int playerFlagID, int playerKills, int playerHeadshots);
};

}  // namespace kestrel
