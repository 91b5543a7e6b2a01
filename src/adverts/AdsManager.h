#pragma once
#include <string>

#include "adverts/AdPlacement.h"
#include "platform/AdService.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

// The game's one entry to the advert service for banners, interstitials and native adverts. It
// initialises the service, preloads one interstitial and one rewarded video, loads the next
// interstitial after each one shown or failed, and says why an interstitial was not shown. It
// holds no timers: a request while nothing is ready only asks for a load.
//
// Each scene that asks for adverts holds one; callers reach it through `Instance`, which is
// empty in a scene without one (the request is then skipped). Without the service every
// operation does nothing.
class AdsManager : public Behaviour {
 public:
  static void describe(TypeBuilder<AdsManager>& t);

  static inline Ref<AdsManager> Instance;
  // Asked for as the account signature when the scene data leaves `userSignature` empty.
  static constexpr const char* kSignatureVariable = "KESTREL_AD_SIGNATURE";

  BannerView bannerView;
  bool isNativeAdsCalled = false;
  // The account signature is a deployment setting: scene data or the environment, never shown.
  std::string userSignature;
  bool devMode = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowInterstitial(AdPlacement adsCallingType);
  void LoadRewardedVideo();
  void ShowBanner();
  void HideBanner();
  void RegisterNativeAd();
  void UnregisterNativeAd();
  void onInterstitialAdShown(int placement);
  void onInterstitialAdFailedToShow(int placement);
  void onInterstitialAdLoaded();

 private:
  std::string Signature() const;
  void LoadNextInterstitial();

  AdSubscriptions notices_;
  AdSubscriptions nativeNotice_;
};

}  // namespace kestrel
