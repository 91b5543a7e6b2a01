#pragma once
#include "platform/AdService.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class Text;

// The free-coins screen: shows its watch button while the advert service has a rewarded video
// ready (as it was when the screen was enabled), plays a video on request, and pays
// `rewardedAmount` coins through the holder's coin count-up when the video it asked for was
// watched to the end. A screen object listens for completions once, until it is destroyed.
class RewardedCashScreenScript : public Behaviour {
 public:
  static void describe(TypeBuilder<RewardedCashScreenScript>& t);

  int rewardedAmount = 2000;
  Ref<Text> coinCashTM;
  Ref<GameObject> btnAvailable;
  Ref<GameObject> btnNotAvailable;

  void OnEnable() override;
  void OnDestroy() override;

  virtual void BtnOnShowVideoClick();
  void onRewardedVideoCompleted();

 protected:
  // The type's name, for the report of a payment.
  virtual const char* ScreenName() const { return "RewardedCashScreenScript"; }
  // After a payment: asks for the next video, and reports the watch.
  virtual void AfterPayment(AdService& service);

 private:
  AdSubscriptions completion_;
};

}  // namespace kestrel
