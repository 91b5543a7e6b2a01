#pragma once
#include "adverts/RewardedCashScreenScript.h"

namespace kestrel {

// The double-cash offer: the free-coins screen's enabling and payment, with a watch button that
// asks for a load only when no video is ready, and the next video loaded through the advert
// manager. It reports nothing to the analytics.
class DoubleCashReward : public RewardedCashScreenScript {
 public:
  static void describe(TypeBuilder<DoubleCashReward>& t);

  void BtnOnShowVideoClick() override;

 protected:
  const char* ScreenName() const override { return "DoubleCashReward"; }
  void AfterPayment(AdService& service) override;
};

}  // namespace kestrel
