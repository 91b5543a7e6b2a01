#include "adverts/RewardedVideoClaim.h"

#include "platform/Behaviour.h"
#include "platform/Engine.h"

namespace kestrel {

RewardedVideoClaim& RewardedVideoClaim::Current() { return Engine::Current().Module<RewardedVideoClaim>(); }

void RewardedVideoClaim::Claim(Behaviour& screen) { claimant_ = &screen; }

bool RewardedVideoClaim::Take(Behaviour& screen) {
  if (!claimant_ || claimant_.get() != &screen) return false;
  claimant_ = nullptr;
  return true;
}

void RewardedVideoClaim::ReportPaid(const std::string& screen, int coins) const {
  if (onPaid) onPaid(screen, coins);
}

}  // namespace kestrel
