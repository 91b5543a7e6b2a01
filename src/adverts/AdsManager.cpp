/*
 * Passes advert requests on to the current AdService and keeps an interstitial loading in the
 * background. Awake publishes the instance and creates the banner view; Start initialises the
 * service, subscribes to its notices and then asks for the first adverts. The shown and failed
 * notices both lead to LoadNextInterstitial, which keeps the cycle going. The service is looked up
 * at each use, and a null one skips the step.
 */
#include "adverts/AdsManager.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

constexpr bool kConsentGiven = true;
// The target store's code in the service's list of platforms.
constexpr int kPlayStorePlatform = 41;

}  // namespace

void AdsManager::describe(TypeBuilder<AdsManager>& t) {
  t.Base<Behaviour>();
  t.Field("userSignature", &AdsManager::userSignature);
  t.Field("devMode", &AdsManager::devMode);
  // AdvertSeam calls LoadRewardedVideo, ShowBanner and HideBanner by these strings, so a rename
  // here breaks it without a compile error.
  t.Method("LoadRewardedVideo", &AdsManager::LoadRewardedVideo);
  t.Method("ShowBanner", &AdsManager::ShowBanner);
  t.Method("HideBanner", &AdsManager::HideBanner);
  t.Method("RegisterNativeAd", &AdsManager::RegisterNativeAd);
  t.Method("UnregisterNativeAd", &AdsManager::UnregisterNativeAd);
  t.Method("onInterstitialAdLoaded", &AdsManager::onInterstitialAdLoaded);
}

void AdsManager::Awake() {
  Instance = this;
  if (AdService* service = AdService::Current()) bannerView = service->CreateBannerView();
}

void AdsManager::Start() {
  AdService* service = AdService::Current();
  if (!service) return;
  service->Initialize(Signature(), devMode, kConsentGiven, kPlayStorePlatform);
  // Subscribed before the first load below, so that a notice raised during that load finds its
  // handler.
  notices_.Add(*service, service->OnInterstitialShown([this](int placement) { onInterstitialAdShown(placement); }));
  notices_.Add(*service,
               service->OnInterstitialFailedToShow([this](int placement) { onInterstitialAdFailedToShow(placement); }));
  notices_.Add(*service, service->OnInterstitialLoaded([this] { onInterstitialAdLoaded(); }));
  service->LoadInterstitial();
  service->LoadRewardedVideo();
}

void AdsManager::OnDestroy() {
  // The handlers capture `this`, so the subscriptions must not outlive the object.
  notices_.Clear();
  nativeNotice_.Clear();
}

std::string AdsManager::Signature() const {
  if (!userSignature.empty()) return userSignature;
  const char* deployed = std::getenv(kSignatureVariable);
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  return deployed ? deployed : "";
}

void AdsManager::ShowInterstitial(AdPlacement adsCallingType) {
  AdService* service = AdService::Current();
  if (!service) return;
  const int placement = static_cast<int>(adsCallingType);
  // Tested before the placement, so an unknown number is still logged here, written as digits.
  if (!service->IsInitialized()) {
    Log::Info("Not initialize  :" + AdPlacementName(placement) + " initCalled: " +
              (service->InitCalled() ? "True" : "False"));
    return;
  }
  // Once the service is initialised, an unknown number is dropped with neither a log nor a load.
  if (!IsAdPlacement(placement)) return;
  if (service->IsInterstitialAvailable(placement))
    service->ShowInterstitial(placement);
  else
    service->LoadInterstitial();
}

void AdsManager::LoadRewardedVideo() {
  if (AdService* service = AdService::Current()) service->LoadRewardedVideo();
}

void AdsManager::ShowBanner() {
  // The banner goes under the main menu's placement, 1, whichever screen asks for it.
  if (AdService* service = AdService::Current()) service->ShowBanner(bannerView, static_cast<int>(AdPlacement::MainMenu));
}

void AdsManager::HideBanner() {
  if (AdService* service = AdService::Current()) service->HideBanner(bannerView);
}

// The native-advert panel registers when it appears, which asks the service to fill it.
void AdsManager::RegisterNativeAd() {
  isNativeAdsCalled = true;
  AdService* service = AdService::Current();
  if (!service) return;
  // A panel can register again each time it appears; the test keeps it to one handler.
  if (nativeNotice_.empty()) nativeNotice_.Add(*service, service->OnNativeAdShown([this] { UnregisterNativeAd(); }));
  service->ShowNativeAd();
}

void AdsManager::UnregisterNativeAd() {
  Log::Info("NativeAddLoadedd Event");
  // Before the first RegisterNativeAd there is no native advert to hide.
  if (!isNativeAdsCalled) return;
  if (AdService* service = AdService::Current()) service->HideNativeAd();
}

void AdsManager::onInterstitialAdShown(int) {
  Log::Info(" onInterstitialAdShown");
  LoadNextInterstitial();
}

void AdsManager::onInterstitialAdFailedToShow(int) { LoadNextInterstitial(); }

// Needs no action, since ShowInterstitial asks the service about availability itself.
void AdsManager::onInterstitialAdLoaded() {}

void AdsManager::LoadNextInterstitial() {
  if (AdService* service = AdService::Current()) service->LoadInterstitial();
}

}  // namespace kestrel
