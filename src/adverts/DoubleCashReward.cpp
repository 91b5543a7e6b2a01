/*
 * Overrides the watch button and the step after payment; enabling, the completion notice and the
 * payment stay with the base class.
 */
#include "adverts/DoubleCashReward.h"

#include "adverts/AdsManager.h"
#include "adverts/RewardedVideoClaim.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void DoubleCashReward::describe(TypeBuilder<DoubleCashReward>& t) { t.Base<RewardedCashScreenScript>(); }

void DoubleCashReward::BtnOnShowVideoClick() {
  // Claimed before the video is shown, so that its completion finds this screen as the one to pay.
  RewardedVideoClaim::Current().Claim(*this);
  AdService* service = AdService::Current();
  if (!service) return;
  if (!service->IsRewardedVideoAvailable(RewardedVideoClaim::kVideoPlacement)) service->LoadRewardedVideo();
  service->ShowRewardedVideo(RewardedVideoClaim::kVideoPlacement);
}

void DoubleCashReward::AfterPayment(AdService&) {
  if (AdsManager* manager = AdsManager::Instance) manager->LoadRewardedVideo();
}

}  // namespace kestrel
