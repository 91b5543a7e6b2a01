/*
 * Gives the advert components their registry names; AdvertSeam finds the manager only while
 * "AdsManager" here equals its own constant.
 */
#include "adverts/RegisterAdvertsTypes.h"

#include "adverts/AdsManager.h"
#include "adverts/DoubleCashReward.h"
#include "adverts/RewardedCashScreenScript.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void RegisterAdvertsTypes() {
  TypeRegistry::Register<AdsManager>("AdsManager");
  TypeRegistry::Register<RewardedCashScreenScript>("RewardedCashScreenScript");
  TypeRegistry::Register<DoubleCashReward>("DoubleCashReward");
}

}  // namespace kestrel
