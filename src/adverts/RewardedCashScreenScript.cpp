#include "adverts/RewardedCashScreenScript.h"

#include "adverts/RewardedVideoClaim.h"
#include "core/ListEntry.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void RewardedCashScreenScript::describe(TypeBuilder<RewardedCashScreenScript>& t) {
  t.Base<Behaviour>();
  t.Field("rewardedAmount", &RewardedCashScreenScript::rewardedAmount);
  t.Field("coinCashTM", &RewardedCashScreenScript::coinCashTM);
  t.Field("btnAvailable", &RewardedCashScreenScript::btnAvailable);
  t.Field("btnNotAvailable", &RewardedCashScreenScript::btnNotAvailable);
  t.Method("BtnOnShowVideoClick", &RewardedCashScreenScript::BtnOnShowVideoClick);
  t.Method("onRewardedVideoCompleted", &RewardedCashScreenScript::onRewardedVideoCompleted);
}

// Without the service the buttons keep the state the scene gives them.
void RewardedCashScreenScript::OnEnable() {
  const std::optional<bool> ready = RewardedVideoClaim::Offer(completion_, [this] { onRewardedVideoCompleted(); });
  if (!ready) return;
  SetActive(btnNotAvailable, !*ready);
  SetActive(btnAvailable, *ready);
}

void RewardedCashScreenScript::OnDestroy() { completion_.Clear(); }

// The service decides whether a video plays; this screen is the one it pays.
void RewardedCashScreenScript::BtnOnShowVideoClick() {
  RewardedVideoClaim::Current().Claim(*this);
  if (AdService* service = AdService::Current()) {
    service->LoadRewardedVideo();
    service->ShowRewardedVideo(RewardedVideoClaim::kVideoPlacement);
  }
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "Request Free Coin Video(Rewarded)");
}

// The completion notice reaches every listening screen: only the one that asked for the video
// pays, once.
void RewardedCashScreenScript::onRewardedVideoCompleted() {
  if (!RewardedVideoClaim::Current().Pay(*this, rewardedAmount, coinCashTM, ScreenName())) return;
  if (AdService* service = AdService::Current()) AfterPayment(*service);
}

void RewardedCashScreenScript::AfterPayment(AdService& service) {
  service.LoadRewardedVideo();
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "Succesfully Watched Free Coin Video(Rewarded)");
}

}  // namespace kestrel
