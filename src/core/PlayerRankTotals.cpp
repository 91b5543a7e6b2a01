/*
 * Reads name, flag, kills and headshots from the store afresh for each submission, so what was
 * last written is what goes out.
 */
#include "core/PlayerRankTotals.h"

#include "core/PrefKeys.h"
#include "platform/PlayerPrefs.h"

namespace kestrel {

RankTotals PlayerRankTotals() {
  return RankTotals{PlayerPrefs::GetString(PrefKeys::PlayerName), PlayerPrefs::GetInt(PrefKeys::SelectedFlagID),
                    PlayerPrefs::GetInt(PrefKeys::PlayerKills), PlayerPrefs::GetInt(PrefKeys::PlayerHeadshots)};
}

void SubmitPlayerTotals() { RankSource::Current().Submit(PlayerRankTotals()); }

}  // namespace kestrel
