#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/AdService.h"

namespace kestrel {

// Times are real seconds; the fill rate is the chance that a load succeeds, the close rate the
// chance that the player closes a rewarded video before its end.
struct SimulatedAdSettings {
  double initLatency = 0.5;
  double fillRate = 1.0;
  double loadLatency = 1.0;
  double interstitialLength = 5.0;
  double rewardedVideoLength = 15.0;
  double closeRate = 0.0;

  // "fill=0.8,latency=1.5,close=0.1" (also init=, interstitial=, video= for the lengths); keys
  // left out keep their defaults. Nothing, with the reason in `error`, for an unknown key or a
  // value that is not a number in its range (rates 0 to 1, times 0 to 600 seconds).
  static std::optional<SimulatedAdSettings> Parse(const std::string& text, std::string& error);
};

// A seeded stand-in for an advert network, stepped on real time by Update. Requests made
// before initialisation completes wait for it; each load takes its latency and is then filled
// or not. One advert covers the screen at a time while the game goes on; a rewarded video
// completes when its whole length has played, unless the player closes it before (the close
// rate, drawn when it starts).
class SimulatedAdService : public AdService {
 public:
  using Observer = std::function<void(const std::string& what)>;

  explicit SimulatedAdService(std::uint32_t seed, SimulatedAdSettings settings = {});

  // Advances to realNow, real seconds since startup (calls before the first Update happen at 0);
  // a time earlier than the last one is ignored.
  void Update(double realNow);
  // Told every request, outcome and notice, for the program's timeline.
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  void Initialize(const std::string& userSignature, bool devMode, bool consent, int platformCode) override;
  bool IsInitialized() const override { return initialized_; }
  bool InitCalled() const override { return initCalled_; }

  bool IsInterstitialAvailable(int placement) const override;
  void LoadInterstitial() override;
  void ShowInterstitial(int placement) override;

  bool IsRewardedVideoAvailable(int placement) const override;
  void LoadRewardedVideo() override;
  void ShowRewardedVideo(int placement) override;

  BannerView CreateBannerView() override;
  void ShowBanner(BannerView view, int placement) override;
  void HideBanner(BannerView view) override;

  void ShowNativeAd() override;
  void HideNativeAd() override;

  // The player closes the advert on screen; a rewarded video closed early completes nothing.
  void CloseAdvert();
  bool IsAdvertOnScreen() const { return onScreen_.has_value(); }
  bool IsBannerShown(BannerView view) const;
  bool IsNativeAdShown() const { return nativeShown_; }

 private:
  enum class Kind { Interstitial, RewardedVideo, NativeAd };
  enum class SlotState { Empty, WaitingForInit, Loading, Ready };
  struct Slot {
    SlotState state = SlotState::Empty;
    double due = 0;
  };
  struct OnScreen {
    Kind kind;
    double endsAt;
    bool closedEarly = false;
  };

  static const char* KindName(Kind kind);
  Slot& SlotOf(Kind kind) { return slots_[static_cast<std::size_t>(kind)]; }
  const Slot& SlotOf(Kind kind) const { return slots_[static_cast<std::size_t>(kind)]; }
  bool IsReady(Kind kind) const { return SlotOf(kind).state == SlotState::Ready; }
  void RequestLoad(Kind kind);
  void FinishInitialisation();
  void FinishLoad(Kind kind);
  void FinishOnScreen();
  void PutOnScreen(Kind kind, double length);
  bool Filled();
  bool Chance(double rate);
  bool IsKnownBanner(BannerView view) const;
  void SetBanner(BannerView view, bool shown);
  void Notify(AdNotice notice, int placement = 0);
  void Report(const std::string& what) const;

  SimulatedAdSettings settings_;
  std::mt19937 random_;
  Observer observer_;
  double now_ = 0;
  bool initCalled_ = false;
  bool initialized_ = false;
  double initReadyAt_ = 0;
  std::array<Slot, 3> slots_;
  std::optional<OnScreen> onScreen_;
  bool nativeShown_ = false;
  std::vector<bool> bannerShown_;
};

}  // namespace kestrel
