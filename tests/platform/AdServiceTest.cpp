/*
 * Drives a simulated advert network through sessions by hand and checks what it reports. Update
 * takes the time reached, in seconds, not the time elapsed, so the times within a test only grow.
 * A load counts from the latest Update, or from the end of initialisation if asked for earlier,
 * and its result is seen through availability queries and subscribed handlers. The later tests
 * check that a seed fixes the whole session and that settings text is parsed strictly.
 */
#include "platform/AdService.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/SimulatedAdService.h"

namespace kestrel {
namespace {

constexpr int kMainMenu = 1;
// Session's test spells this 4 out in the notices it counts, so the two have to change together.
constexpr int kMissionSuccess = 4;

// A simulated network with the default timings: initialised at 0.5 s, loads take 1 s,
// interstitials last 5 s and rewarded videos 15 s.
class AdServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Bind(&log_); }
  // Unbinds before log_ is destroyed, so that the log is not left with a dead sink.
  void TearDown() override { Log::Bind(nullptr); }

  // Initialised at t = 0.5 with nothing loaded.
  void Initialise(SimulatedAdService& service) {
    service.Initialize("signature", false, true, 41);
    service.Update(0.5);
  }

  // Counts every notice of a service.
  struct Notices {
    // The handlers capture this, so the object must stay where it is and live as long as the
    // service can send notices.
    explicit Notices(AdService& service) {
      service.OnInterstitialShown([this](int p) { shown.push_back(p); });
      service.OnInterstitialFailedToShow([this](int p) { failed.push_back(p); });
      service.OnInterstitialLoaded([this] { ++loaded; });
      service.OnRewardedVideoCompleted([this] { ++completed; });
      service.OnNativeAdShown([this] { ++native; });
    }
    std::vector<int> shown, failed;
    int loaded = 0, completed = 0, native = 0;
  };

  LogSinks log_;
  // Declared ahead of notices_, which subscribes to it on construction.
  SimulatedAdService ads_{7};
  Notices notices_{ads_};
};

TEST_F(AdServiceTest, InitialisationAndLoadsTakeTheirLatency) {
  EXPECT_FALSE(ads_.InitCalled());
  ads_.Initialize("signature", false, true, 41);
  // Asked before initialisation completes: the loads start when it does.
  ads_.LoadInterstitial();
  ads_.LoadRewardedVideo();
  EXPECT_TRUE(ads_.InitCalled());
  EXPECT_FALSE(ads_.IsInitialized());

  ads_.Update(0.49);
  EXPECT_FALSE(ads_.IsInitialized());
  // A single Update goes from 0.49 past the end of initialisation at 0.5. The loads still count
  // from 0.5, so they are due at 1.5 and not ready here; counted from 1.49, they would miss the
  // check at 1.5 below.
  ads_.Update(1.49);
  EXPECT_TRUE(ads_.IsInitialized());
  EXPECT_FALSE(ads_.IsInterstitialAvailable(kMainMenu));
  EXPECT_FALSE(ads_.IsRewardedVideoAvailable(kMainMenu));
  EXPECT_EQ(notices_.loaded, 0);

  ads_.Update(1.5);
  EXPECT_TRUE(ads_.IsInterstitialAvailable(kMainMenu));
  EXPECT_TRUE(ads_.IsRewardedVideoAvailable(kMainMenu));
  EXPECT_EQ(notices_.loaded, 1);

  // A second load while one is ready changes nothing.
  ads_.LoadInterstitial();
  ads_.Update(10);
  EXPECT_EQ(notices_.loaded, 1);
}

TEST_F(AdServiceTest, ReadyInterstitialIsShownAtOnceAndCoversTheScreenForItsLength) {
  Initialise(ads_);
  ads_.LoadInterstitial();
  ads_.Update(1.5);

  // Moves the clock to 2, so the five seconds run to 7; 6.99 and 7 check either side of the end.
  ads_.Update(2);
  ads_.ShowInterstitial(kMissionSuccess);
  EXPECT_EQ(notices_.shown, std::vector<int>{kMissionSuccess});
  EXPECT_FALSE(ads_.IsInterstitialAvailable(kMissionSuccess));
  EXPECT_TRUE(ads_.IsAdvertOnScreen());

  // One advert at a time: a second request while this one covers the screen fails.
  ads_.ShowInterstitial(kMainMenu);
  EXPECT_EQ(notices_.failed, std::vector<int>{kMainMenu});

  ads_.Update(6.99);
  EXPECT_TRUE(ads_.IsAdvertOnScreen());
  ads_.Update(7);
  EXPECT_FALSE(ads_.IsAdvertOnScreen());
}

TEST_F(AdServiceTest, ShowWithoutAReadyAdvertFailsOrDoesNothing) {
  ads_.ShowInterstitial(kMainMenu);  // before initialisation
  Initialise(ads_);
  ads_.ShowInterstitial(kMissionSuccess);
  // Unlike the interstitial, a rewarded video that is not ready sends no failure notice, so just
  // two placements are reported below.
  ads_.ShowRewardedVideo(kMainMenu);
  ads_.Update(60);

  EXPECT_EQ(notices_.failed, (std::vector<int>{kMainMenu, kMissionSuccess}));
  EXPECT_TRUE(notices_.shown.empty());
  EXPECT_EQ(notices_.completed, 0);
  EXPECT_FALSE(ads_.IsAdvertOnScreen());
}

TEST_F(AdServiceTest, NothingIsEverAvailableAtFillRateZero) {
  SimulatedAdService empty(7, {.fillRate = 0.0});
  Notices notices(empty);
  Initialise(empty);
  for (int i = 1; i <= 20; ++i) {
    empty.LoadInterstitial();
    empty.LoadRewardedVideo();
    // Two seconds per round outlast both the half second of initialisation and the one-second
    // load, so a request is settled before the next one.
    empty.Update(i * 2.0);
    EXPECT_FALSE(empty.IsInterstitialAvailable(kMainMenu));
    EXPECT_FALSE(empty.IsRewardedVideoAvailable(kMainMenu));
  }
  empty.ShowInterstitial(kMainMenu);
  EXPECT_EQ(notices.loaded, 0);
  EXPECT_EQ(notices.failed, std::vector<int>{kMainMenu});
}

TEST_F(AdServiceTest, RewardedVideoCompletesOnlyAfterItsWholeLength) {
  Initialise(ads_);
  ads_.LoadRewardedVideo();
  ads_.Update(1.5);
  ads_.Update(2);
  // Shown at 2, the 15-second video ends at 17, and the later jump to 100 must not report it
  // again.
  ads_.ShowRewardedVideo(kMainMenu);
  EXPECT_FALSE(ads_.IsRewardedVideoAvailable(kMainMenu));

  ads_.Update(16.99);
  EXPECT_EQ(notices_.completed, 0);
  ads_.Update(17);
  EXPECT_EQ(notices_.completed, 1);
  ads_.Update(100);
  EXPECT_EQ(notices_.completed, 1);

  // Closed before its end: nothing completes.
  ads_.LoadRewardedVideo();
  ads_.Update(101);
  ads_.ShowRewardedVideo(kMainMenu);
  // Shown at 101, this video would end at 116. At 110 it is still running, and once closed it
  // stays unreported even at 200.
  ads_.Update(110);
  ads_.CloseAdvert();
  ads_.Update(200);
  EXPECT_EQ(notices_.completed, 1);
}

TEST_F(AdServiceTest, HandlersMaySubscribeAndUnsubscribeDuringANotice) {
  std::vector<std::string> calls;
  int later = 0;
  // Declared before the handler, which reads it by reference when it runs; by then the assignment
  // below has filled it in.
  int self = 0;
  self = ads_.OnInterstitialFailedToShow([&](int) {
    calls.push_back("self");
    ads_.Unsubscribe(self);
    // Removed before its turn, the second handler is not called even in the current notice. The
    // one added below has to wait for the next notice.
    ads_.Unsubscribe(later);
    ads_.OnInterstitialFailedToShow([&](int) { calls.push_back("added"); });
  });
  later = ads_.OnInterstitialFailedToShow([&](int) { calls.push_back("later"); });
  // An empty handler is answered with the id 0.
  EXPECT_EQ(ads_.OnInterstitialFailedToShow({}), 0);

  ads_.ShowInterstitial(kMainMenu);
  EXPECT_EQ(calls, std::vector<std::string>{"self"});
  ads_.ShowInterstitial(kMainMenu);
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
}

TEST_F(AdServiceTest, BannersAndNativeAdvertsAreRecorded) {
  Initialise(ads_);
  BannerView banner = ads_.CreateBannerView();
  ads_.ShowBanner(banner, kMainMenu);
  EXPECT_TRUE(ads_.IsBannerShown(banner));
  ads_.HideBanner(banner);
  EXPECT_FALSE(ads_.IsBannerShown(banner));

  // Neither view came from CreateBannerView. The two requests leave one log line each, and the
  // calls before them leave none.
  ads_.ShowBanner(BannerView{}, kMainMenu);
  ads_.ShowBanner(BannerView{99}, kMainMenu);
  EXPECT_FALSE(ads_.IsBannerShown(BannerView{99}));
  EXPECT_EQ(log_.Lines().size(), 2u);

  ads_.ShowNativeAd();
  // Asked for at 0.5, the native advert appears after the one-second load latency.
  ads_.Update(1.5);
  EXPECT_TRUE(ads_.IsNativeAdShown());
  EXPECT_EQ(notices_.native, 1);
  ads_.HideNativeAd();
  EXPECT_FALSE(ads_.IsNativeAdShown());

  // Hidden while still loading: it never appears.
  ads_.ShowNativeAd();
  ads_.HideNativeAd();
  ads_.Update(10);
  EXPECT_FALSE(ads_.IsNativeAdShown());
  EXPECT_EQ(notices_.native, 1);
}

// Runs the same session on a half-filled network and returns what it reported.
std::vector<std::string> Session(std::uint32_t seed) {
  SimulatedAdService service(seed, {.fillRate = 0.5, .closeRate = 0.5});
  std::vector<std::string> seen;
  service.SetObserver([&](const std::string& what) { seen.push_back(what); });
  // Loads again from inside the notice, so a handler that calls back into the service is covered
  // as well.
  service.OnInterstitialShown([&](int) { service.LoadInterstitial(); });
  service.Initialize("signature", false, true, 41);
  // 400 quarter-second frames make 100 seconds. An interstitial is asked for every 2 seconds but
  // covers the screen for 5, so requests fail even on top of filled adverts. A rewarded video is
  // loaded at 2.5 and shown at 5 seconds of each 20.
  for (int frame = 1; frame <= 400; ++frame) {
    double now = frame * 0.25;
    service.Update(now);
    if (frame % 8 == 0) service.ShowInterstitial(kMissionSuccess);
    if (frame % 8 == 4) service.LoadInterstitial();
    if (frame % 80 == 10) service.LoadRewardedVideo();
    if (frame % 80 == 20) service.ShowRewardedVideo(kMainMenu);
  }
  return seen;
}

TEST(SimulatedAdServiceDeterminism, OneSeedGivesOneSession) {
  std::vector<std::string> first = Session(42);
  EXPECT_EQ(first, Session(42));
  auto count = [&](const std::string& what) { return std::count(first.begin(), first.end(), what); };
  EXPECT_GT(count("interstitial not filled"), 0);
  EXPECT_GT(count("notice: interstitial shown (placement 4)"), 0);
  EXPECT_GT(count("notice: interstitial failed to show (placement 4)"), 0);
  EXPECT_NE(first, Session(43));
}

// Over many seeds a half-closing network both completes videos and closes them early.
TEST(SimulatedAdServiceDeterminism, TheCloseRateClosesSomeVideosEarly) {
  // Five attempts in each of 20 sessions give up to 100 videos, so both outcomes have room to turn
  // up although about half the loads go unfilled.
  long completed = 0, closed = 0;
  for (std::uint32_t seed = 1; seed <= 20; ++seed)
    for (const std::string& what : Session(seed)) {
      completed += what == "notice: rewarded video completed";
      closed += what == "rewarded video closed before its end";
    }
  EXPECT_GT(completed, 0);
  EXPECT_GT(closed, 0);
}

TEST(SimulatedAdSettingsParse, SettingsTakeNumbersInTheirRanges) {
  struct Case {
    const char* text;
    bool valid;
    double fill, close, latency, video;
  };
  // Supplies the expected values for settings that a text leaves out, so the table follows a
  // change of the defaults.
  const SimulatedAdSettings d;
  // For a refused text the four numbers are not read. The nan case matters because ordered
  // comparisons with it are false, so a plain test for too low or too high would let it pass.
  const Case cases[] = {
      {"", true, d.fillRate, d.closeRate, d.loadLatency, d.rewardedVideoLength},
      {"fill=0.8,latency=1.5,close=0.1", true, 0.8, 0.1, 1.5, d.rewardedVideoLength},
      {"video=30,fill=0", true, 0, d.closeRate, d.loadLatency, 30},
      {"fill=1.5", false, 0, 0, 0, 0},
      {"close=-0.1", false, 0, 0, 0, 0},
      {"latency=nan", false, 0, 0, 0, 0},
      {"latency=601", false, 0, 0, 0, 0},
      {"fill=0.5x", false, 0, 0, 0, 0},
      {"speed=2", false, 0, 0, 0, 0},
      {"fill", false, 0, 0, 0, 0},
      {"fill=0.5,,close=0", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    std::optional<SimulatedAdSettings> settings = SimulatedAdSettings::Parse(c.text, error);
    ASSERT_EQ(settings.has_value(), c.valid) << error;
    if (!settings) {
      // A refusal has to give its reason.
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(settings->fillRate, c.fill);
    EXPECT_EQ(settings->closeRate, c.close);
    EXPECT_EQ(settings->loadLatency, c.latency);
    EXPECT_EQ(settings->rewardedVideoLength, c.video);
  }
}

}  // namespace
}  // namespace kestrel
