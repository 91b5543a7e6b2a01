#pragma once
#include <string>

#include "adverts/AdPlacement.h"

namespace kestrel {

// The game's one route to the advert manager. The calls go by its registered type and method
// names ("AdsManager", "ShowBanner", ...), so they reach it as soon as the type is built and a
// scene holds one. Until the type is registered, every call logs that it is not made; a scene
// without a manager logs the skipped step.
class AdvertSeam {
 public:
  static void ShowBanner();
  static void HideBanner();
  static void ShowInterstitial(AdPlacement placement);
  static void LoadRewardedVideo();

  // How every error line starts while the advert manager's type is not registered.
  static constexpr const char* kNotRegistered = "AdsManager is not a registered type";

 private:
  static void Call(const std::string& method, int argument, bool hasArgument);
};

}  // namespace kestrel
