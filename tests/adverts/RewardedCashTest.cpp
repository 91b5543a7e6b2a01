#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "adverts/AdsManager.h"
#include "adverts/DoubleCashReward.h"
#include "adverts/RewardedCashScreenScript.h"
#include "adverts/RewardedVideoClaim.h"
#include "core/MMStatsHolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace kestrel {
namespace {

constexpr int kStartCoins = 500;
// Longer than a whole rewarded video (15 s), the count-up and the next load after it.
constexpr double kWholeVideo = 17;

// The selection holder and reward screens over the engine's simulated service, initialised and
// with a rewarded video loaded (by default after 1.5 s). Each screen is inactive until opened,
// with a coin label at "0" and both buttons shown.
class RewardedCash : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.CreateObject("Holder").AddComponent<MMStatsHolder>();
    engine.prefs().SetInt("haveCoins", kStartCoins);
    engine.ads().SetObserver([this](const std::string& what) { reports.push_back(what); });
    engine.ads().Initialize("", false, true, 41);
  }

  template <class Screen>
  Screen& MakeScreen(const std::string& name) {
    GameObject& object = engine.CreateObject(name);
    object.SetActive(false);
    Screen& screen = *object.AddComponent<Screen>();
    screen.coinCashTM = Child(object, "Coins").AddComponent<Text>();
    screen.coinCashTM->SetText("0");
    screen.btnAvailable = &Child(object, "Watch");
    screen.btnNotAvailable = &Child(object, "NoVideo");
    return screen;
  }
  GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& child = engine.CreateObject(name);
    child.SetParent(&parent);
    return child;
  }
  void LoadVideo() {
    engine.ads().LoadRewardedVideo();
    engine.RunFor(1.6);
    ASSERT_TRUE(engine.ads().IsRewardedVideoAvailable(1));
  }
  static void Open(Behaviour& screen) { screen.gameObject().SetActive(true); }
  static void Close(Behaviour& screen) { screen.gameObject().SetActive(false); }
  int Coins() { return engine.prefs().GetInt("haveCoins"); }
  std::vector<std::string> AnalyticsTexts() {
    std::vector<std::string> texts;
    for (const AnalyticsEvent& e : engine.analytics().Events()) texts.push_back(e.text);
    return texts;
  }

  Engine engine;
  std::vector<std::string> reports;
};

// The buttons show what was ready when the screen was enabled, and change only when it is
// enabled again.
TEST_F(RewardedCash, TheWatchButtonReflectsAvailabilityAtEnableTime) {
  auto& screen = MakeScreen<RewardedCashScreenScript>("FreeCoins");
  Open(screen);
  EXPECT_FALSE(screen.btnAvailable->activeSelf());
  EXPECT_TRUE(screen.btnNotAvailable->activeSelf());
  engine.RunFor(2);
  ASSERT_TRUE(engine.ads().IsRewardedVideoAvailable(1)) << "the screen's own load request";
  EXPECT_FALSE(screen.btnAvailable->activeSelf());
  Close(screen);
  Open(screen);
  EXPECT_TRUE(screen.btnAvailable->activeSelf());
  EXPECT_FALSE(screen.btnNotAvailable->activeSelf());
}

// Opened three times, then one video watched: 2000 coins once, counted up on the label.
TEST_F(RewardedCash, AVideoWatchedToTheEndPaysTheFreeCoinsScreenOnce) {
  auto& screen = MakeScreen<RewardedCashScreenScript>("FreeCoins");
  for (int i = 0; i < 3; ++i) {
    Open(screen);
    Close(screen);
  }
  Open(screen);
  LoadVideo();
  screen.BtnOnShowVideoClick();
  EXPECT_TRUE(engine.ads().IsAdvertOnScreen());
  engine.RunFor(kWholeVideo);
  EXPECT_EQ(Coins(), kStartCoins + 2000);
  EXPECT_EQ(screen.coinCashTM->text(), "2000");
  EXPECT_EQ(AnalyticsTexts(), (std::vector<std::string>{"Request Free Coin Video(Rewarded)",
                                                        "Succesfully Watched Free Coin Video(Rewarded)"}));
  EXPECT_TRUE(engine.ads().IsRewardedVideoAvailable(1)) << "the next video is loaded after a payment";
}

// The completion notice reaches every listening screen: only the one that asked pays, and a
// notice that comes again pays no one.
TEST_F(RewardedCash, OneVideoPaysOneScreenOnce) {
  auto& freeCoins = MakeScreen<RewardedCashScreenScript>("FreeCoins");
  auto& offer = MakeScreen<DoubleCashReward>("DoubleCash");
  Open(freeCoins);
  Open(offer);
  LoadVideo();
  offer.BtnOnShowVideoClick();
  engine.RunFor(kWholeVideo);
  EXPECT_EQ(Coins(), kStartCoins + 2000);
  EXPECT_EQ(offer.coinCashTM->text(), "2000");
  EXPECT_EQ(freeCoins.coinCashTM->text(), "0");

  freeCoins.onRewardedVideoCompleted();
  offer.onRewardedVideoCompleted();
  engine.RunFor(1);
  EXPECT_EQ(Coins(), kStartCoins + 2000);
}

// Closed before its end (by the player, or by the network's close rate): nothing is paid or
// reported, and the screen still holds its claim for the next video it asks for.
TEST_F(RewardedCash, AVideoClosedEarlyPaysNothing) {
  auto& screen = MakeScreen<RewardedCashScreenScript>("FreeCoins");
  Open(screen);
  LoadVideo();
  screen.BtnOnShowVideoClick();
  engine.RunFor(5);
  engine.ads().CloseAdvert();
  engine.RunFor(kWholeVideo);
  EXPECT_EQ(Coins(), kStartCoins);
  EXPECT_EQ(AnalyticsTexts(), std::vector<std::string>{"Request Free Coin Video(Rewarded)"});
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "rewarded video closed before its end"), 1);
}

TEST(RewardedCashCloseRate, EveryVideoClosesEarlyAtCloseRateOne) {
  EngineOptions options;
  options.ads.closeRate = 1;
  Engine engine(std::move(options));
  engine.CreateObject("Holder").AddComponent<MMStatsHolder>();
  GameObject& object = engine.CreateObject("FreeCoins");
  auto& screen = *object.AddComponent<RewardedCashScreenScript>();
  engine.ads().Initialize("", false, true, 41);
  engine.RunFor(0.6);
  for (int i = 0; i < 3; ++i) {
    engine.ads().LoadRewardedVideo();
    engine.RunFor(1.1);
    screen.BtnOnShowVideoClick();
    ASSERT_TRUE(engine.ads().IsAdvertOnScreen());
    engine.RunFor(kWholeVideo);
    EXPECT_FALSE(engine.ads().IsAdvertOnScreen());
  }
  EXPECT_EQ(engine.prefs().GetInt("haveCoins"), 0);
}

// The double-cash offer asks for a load only when no video is ready, reports nothing, and has
// the advert manager load the next video.
TEST_F(RewardedCash, TheDoubleCashOfferLoadsThroughTheManager) {
  AdsManager& manager = *engine.CreateObject("AdsManager").AddComponent<AdsManager>();
  auto& offer = MakeScreen<DoubleCashReward>("DoubleCash");
  offer.rewardedAmount = 300;
  Open(offer);
  LoadVideo();
  reports.clear();
  offer.BtnOnShowVideoClick();
  EXPECT_EQ(reports, (std::vector<std::string>{"show rewarded video (placement 1)", "rewarded video shown"}));
  engine.RunFor(kWholeVideo);
  EXPECT_EQ(Coins(), kStartCoins + 300);
  EXPECT_EQ(offer.coinCashTM->text(), "300");
  EXPECT_TRUE(AnalyticsTexts().empty());
  EXPECT_TRUE(engine.ads().IsRewardedVideoAvailable(1));
  EXPECT_EQ(AdsManager::Instance.get(), &manager);
}

// A device without the service: enabling leaves the buttons as the scene has them, a press asks
// nothing of it, and no video can pay.
TEST_F(RewardedCash, WithoutTheServiceTheScreensStillWork) {
  engine.SetAdServicePresent(false);
  auto& screen = MakeScreen<RewardedCashScreenScript>("FreeCoins");
  auto& offer = MakeScreen<DoubleCashReward>("DoubleCash");
  Open(screen);
  Open(offer);
  EXPECT_TRUE(screen.btnAvailable->activeSelf());
  EXPECT_TRUE(screen.btnNotAvailable->activeSelf());
  engine.RunFor(1);
  reports.clear();
  screen.BtnOnShowVideoClick();
  offer.BtnOnShowVideoClick();
  engine.RunFor(kWholeVideo);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(Coins(), kStartCoins);
  EXPECT_EQ(AnalyticsTexts(), std::vector<std::string>{"Request Free Coin Video(Rewarded)"});
}

// The program hears of each payment, for the timeline and the autoplay summary.
TEST_F(RewardedCash, EachPaymentIsReported) {
  std::vector<std::string> paid;
  RewardedVideoClaim::Current().onPaid = [&](const std::string& screen, int coins) {
    paid.push_back(screen + " " + std::to_string(coins));
  };
  auto& screen = MakeScreen<RewardedCashScreenScript>("FreeCoins");
  Open(screen);
  LoadVideo();
  screen.BtnOnShowVideoClick();
  engine.RunFor(kWholeVideo);
  EXPECT_EQ(paid, std::vector<std::string>{"RewardedCashScreenScript 2000"});
}

}  // namespace
}  // namespace kestrel
