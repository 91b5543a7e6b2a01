/*
 * Writes one player's record into the widgets of the row at a given index. Each widget is looked
 * up on its own, so a missing one is skipped and the others are still filled.
 */
#include "teammatch/PlayerRows.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace kestrel {

namespace {

template <class T>
T* At(const std::vector<Ref<T>>& list, std::size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

void ShowText(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void ShowPlayerRow(const PlayerRows& rows, std::size_t i, const PlayerInfo& record, FlagAs flagAs) {
  // The conditional picks which member is assigned; the other keeps its picture.
  if (Image* flag = At(rows.flags, i)) (flagAs == FlagAs::OverridePicture ? flag->overrideSprite : flag->sprite) = record.playerFlagSprite;
  ShowText(At(rows.names, i), record.playerName);
  ShowText(At(rows.kills, i), std::to_string(record.playerKills));
  ShowText(At(rows.deaths, i), std::to_string(record.playerDeaths));
  // Shown last, once its contents are in place.
  if (GameObject* row = At(rows.rows, i)) row->SetActive(true);
}

}  // namespace kestrel
