#include "adverts/AdvertSeam.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace kestrel::testing {
namespace {

// Until the advert manager's type is built, no call goes anywhere without a word.
TEST(AdvertSeam, EveryCallSaysItIsNotMadeWhileTheManagerTypeIsNotRegistered) {
  Engine engine;
  AdvertSeam::ShowBanner();
  AdvertSeam::ShowInterstitial(AdPlacement::Pause);
  AdvertSeam::LoadRewardedVideo();
  for (const char* method : {"ShowBanner", "ShowInterstitial", "LoadRewardedVideo"})
    EXPECT_TRUE(engine.log().Contains(std::string("AdsManager is not a registered type; ") + method + " is not made"))
        << method;
}

}  // namespace
}  // namespace kestrel::testing
