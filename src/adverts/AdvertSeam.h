#pragma once

namespace kestrel {

// The menu's calls into the advert manager. The advert manager is not in the menu scene yet:
// until it is, every call finds none and does nothing. The calls go by the manager's registered
// type and method names ("AdsManager", "ShowBanner", "ShowInterstitial"), so they reach it as
// soon as a scene holds one, without a change here.
class AdvertSeam {
 public:
  static void ShowBanner();
  // `placement`: 1 main menu, 2 selection.
  static void ShowInterstitial(int placement);
};

}  // namespace kestrel
