/*
 * Links a press of a watch button to the completion notice that follows, through one claim per
 * engine. Screens call Offer, then Claim, then Pay.
 */
#include "adverts/RewardedVideoClaim.h"

#include "core/MMStatsHolder.h"
#include "platform/AdService.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Text.h"

namespace kestrel {

RewardedVideoClaim& RewardedVideoClaim::Current() { return Engine::Current().Module<RewardedVideoClaim>(); }

std::optional<bool> RewardedVideoClaim::Offer(AdSubscriptions& completion, std::function<void()> onCompleted) {
  AdService* service = AdService::Current();
  if (!service) return std::nullopt;
  service->LoadRewardedVideo();
  // A screen enabled again still holds its subscription, so no second handler is added.
  if (completion.empty()) completion.Add(*service, service->OnRewardedVideoCompleted(std::move(onCompleted)));
  return service->IsRewardedVideoAvailable(kVideoPlacement);
}

void RewardedVideoClaim::Claim(Behaviour& screen) { claimant_ = &screen; }

bool RewardedVideoClaim::Pay(Behaviour& screen, int coins, const Ref<Text>& label, const std::string& name) {
  if (!claimant_ || claimant_.get() != &screen) return false;
  // Cleared before the payment, so that a repeated notice finds no claim and pays nothing.
  claimant_ = nullptr;
  PayCoins(screen, coins, label);
  if (onPaid) onPaid(name, coins);
  return true;
}

}  // namespace kestrel
