#pragma once
#include "platform/RankSource.h"

namespace kestrel {

// The player's name, flag and lifetime totals as the store holds them.
RankTotals PlayerRankTotals();
// Sends them to the rank source (nothing happens while it is offline). A result that has been
// paid and a refresh of the rank boards call it.
void SubmitPlayerTotals();

}  // namespace kestrel
