#pragma once
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/FieldCodec.h"

namespace kestrel {

// One player of a team match: the line-up's rows, the match's two lists and the scoreboards.
// Records of the line-up's bot pool come from scene data.
struct PlayerInfo {
  int playerID = 0;
  std::string playerName;
  SpriteRef playerFlagSprite;
  int playerKills = 0;
  int playerDeaths = 0;

  PlayerInfo() = default;
  PlayerInfo(int playerID, std::string playerName, SpriteRef playerFlagSprite);
  void FillInfo(int playerID, std::string playerName, SpriteRef playerFlagSprite, int playerKills, int playerDeaths);

  static const std::vector<StructField<PlayerInfo>>& Fields();
};

// The first record of `team` with that player id; null when none has it.
PlayerInfo* FindPlayer(std::vector<PlayerInfo>& team, int playerID);

}  // namespace kestrel
