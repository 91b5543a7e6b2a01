#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kestrel {

// A banner slot of the advert service; id 0 is no view.
struct BannerView {
  int id = 0;
  bool operator==(const BannerView&) const = default;
};

enum class AdNotice { InterstitialShown, InterstitialFailedToShow, InterstitialLoaded, RewardedVideoCompleted, NativeAdShown };

// The advert mediation service as the game sees it. Placements are the game's numbers; every
// call returns at once and results arrive as notices. Handlers may subscribe or unsubscribe
// (themselves or others) while a notice is being raised: a handler removed meanwhile is not
// called, one added meanwhile waits for the next notice.
class AdService {
 public:
  using Handler = std::function<void()>;
  using PlacementHandler = std::function<void(int placement)>;

  virtual ~AdService() = default;

  // The service of the current engine; null models "the service's instance does not exist".
  static void Bind(AdService* service);
  static AdService* Current();

  virtual void Initialize(const std::string& userSignature, bool devMode, bool consent, int platformCode) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool InitCalled() const = 0;

  virtual bool IsInterstitialAvailable(int placement) const = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial(int placement) = 0;

  virtual bool IsRewardedVideoAvailable(int placement) const = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void ShowRewardedVideo(int placement) = 0;

  virtual BannerView CreateBannerView() = 0;
  virtual void ShowBanner(BannerView view, int placement) = 0;
  virtual void HideBanner(BannerView view) = 0;

  // Asked by the native-advert panel when it appears; the shown notice follows once filled.
  virtual void ShowNativeAd() = 0;
  virtual void HideNativeAd() = 0;

  // Each returns a subscription id (0 when the handler is empty, which is never called).
  int OnInterstitialShown(PlacementHandler handler);
  int OnInterstitialFailedToShow(PlacementHandler handler);
  int OnInterstitialLoaded(Handler handler);
  int OnRewardedVideoCompleted(Handler handler);
  int OnNativeAdShown(Handler handler);
  void Unsubscribe(int id);

 protected:
  void Raise(AdNotice notice, int placement = 0);

 private:
  struct Subscription {
    int id;
    AdNotice notice;
    PlacementHandler handler;
  };

  int Subscribe(AdNotice notice, PlacementHandler handler);
  static PlacementHandler IgnorePlacement(Handler handler);
  bool IsSubscribed(int id) const;

  std::vector<Subscription> subscriptions_;
  int nextId_ = 1;
};

// The notices one behaviour listens to, ended together: at Clear (its destruction) or when this
// goes. The service must outlive it, as the engine's service outlives every scene object.
class AdSubscriptions {
 public:
  AdSubscriptions() = default;
  AdSubscriptions(const AdSubscriptions&) = delete;
  AdSubscriptions& operator=(const AdSubscriptions&) = delete;
  ~AdSubscriptions() { Clear(); }

  void Add(AdService& service, int id);
  bool empty() const { return ids_.empty(); }
  void Clear();

 private:
  AdService* service_ = nullptr;
  std::vector<int> ids_;
};

}  // namespace kestrel
