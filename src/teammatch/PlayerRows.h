#pragma once
#include <vector>

#include "platform/Ref.h"
#include "teammatch/PlayerInfo.h"

namespace kestrel {

class GameObject;
class Image;
class Text;

// The rows of a list of players (the line-up's, the scoreboards'): a row object with a flag, a
// name, the kills and the deaths, by index. A list shorter than the team leaves the rest out.
struct PlayerRows {
  const std::vector<Ref<GameObject>>& rows;
  const std::vector<Ref<Image>>& flags;
  const std::vector<Ref<Text>>& names;
  const std::vector<Ref<Text>>& kills;
  const std::vector<Ref<Text>>& deaths;
};

// How a row's flag image shows the record's flag: as its override picture or as its picture.
enum class FlagAs { OverridePicture, Picture };

// Row `i` shows `record` and is shown.
void ShowPlayerRow(const PlayerRows& rows, std::size_t i, const PlayerInfo& record, FlagAs flagAs);
// The label's text, when there is a label.
void ShowText(Text* label, const std::string& text);

}  // namespace kestrel
