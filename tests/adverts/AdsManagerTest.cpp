#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "adverts/AdsManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace kestrel {
namespace {

// A scene with an advert manager over the engine's simulated service (initialised 0.5 s after
// the manager's first frame, loads 1 s, interstitials 5 s). Every report of the service is kept.
class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.ads().SetObserver([this](const std::string& what) { reports.push_back(what); });
  }

  AdsManager& MakeManager() {
    manager = engine.CreateObject("AdsManager").AddComponent<AdsManager>();
    return *manager;
  }
  // The manager's first frame and the service's initialisation, with its first loads done.
  void StartAndLoad() {
    MakeManager();
    engine.RunFor(1.6);
    ASSERT_TRUE(engine.ads().IsInitialized());
    ASSERT_TRUE(engine.ads().IsInterstitialAvailable(4));
    reports.clear();
  }
  int Reported(const std::string& what) const { return int(std::count(reports.begin(), reports.end(), what)); }
  std::vector<std::string> LogTexts() {
    std::vector<std::string> texts;
    for (const LogLine& line : engine.log().Lines()) texts.push_back(line.text);
    return texts;
  }

  Engine engine;
  AdsManager* manager = nullptr;
  std::vector<std::string> reports;
};

TEST_F(AdsManagerTest, StartUpInitialisesTheServiceAndPreloadsOneOfEach) {
  MakeManager().devMode = true;
  EXPECT_EQ(AdsManager::Instance.get(), manager);
  EXPECT_FALSE(engine.ads().InitCalled());
  engine.Step();
  EXPECT_TRUE(engine.ads().InitCalled());
  EXPECT_EQ(reports, (std::vector<std::string>{"initialize: dev mode on, consent given, platform 41",
                                               "interstitial requested", "rewarded video requested"}));
  engine.RunFor(1.6);
  EXPECT_TRUE(engine.ads().IsInterstitialAvailable(1));
  EXPECT_TRUE(engine.ads().IsRewardedVideoAvailable(1));
}

// The signature is an account secret: from scene data or the deployment's environment, and in
// no report or log line.
TEST_F(AdsManagerTest, TheSignatureComesFromTheDeploymentAndIsNeverShown) {
  ::setenv(AdsManager::kSignatureVariable, "deployed-secret", 1);
  MakeManager();
  AdsManager& second = *engine.CreateObject("Second").AddComponent<AdsManager>();
  second.userSignature = "scene-secret";
  engine.RunFor(1);
  ::unsetenv(AdsManager::kSignatureVariable);
  for (const std::vector<std::string>& lines : {reports, LogTexts()})
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
  EXPECT_EQ(AdsManager::Instance.get(), &second) << "a later manager replaces the registration";
}

// Before initialisation completes each request is one log line, with two blanks before the
// colon; the placement is named, or numbered when it is not one of the game's.
TEST_F(AdsManagerTest, ARequestBeforeInitialisationIsOneLogLine) {
  MakeManager().ShowInterstitial(AdPlacement::MainMenu);
  engine.Step();
  manager->ShowInterstitial(AdPlacement::MissionFailure);
  manager->ShowInterstitial(static_cast<AdPlacement>(27));
  const std::vector<std::string> logged = LogTexts();
  EXPECT_EQ(logged, (std::vector<std::string>{"Not initialize  :MainMenu initCalled: False",
                                              "Not initialize  :MissionFailure initCalled: True",
                                              "Not initialize  :27 initCalled: True"}));
  EXPECT_EQ(Reported("show interstitial (placement 1)"), 0);
}

TEST_F(AdsManagerTest, PlacementsOutsideTheGamesListAreIgnoredSilently) {
  StartAndLoad();
  for (int placement : {3, 7, 27, 0, -1}) manager->ShowInterstitial(static_cast<AdPlacement>(placement));
  EXPECT_TRUE(reports.empty()) << reports.front();
  EXPECT_TRUE(LogTexts().empty());
  EXPECT_TRUE(engine.ads().IsInterstitialAvailable(4));
}

// A ready interstitial is shown; the shown notice logs and loads the next one. Asked for twice in
// one frame (the failed screen, then the UI manager), the second request finds nothing ready and
// only asks for a load.
TEST_F(AdsManagerTest, AReadyInterstitialIsShownAndTheNextOneLoaded) {
  StartAndLoad();
  manager->ShowInterstitial(AdPlacement::MissionFailure);
  manager->ShowInterstitial(AdPlacement::MissionSuccess);
  EXPECT_EQ(reports, (std::vector<std::string>{"show interstitial (placement 5)",
                                               "notice: interstitial shown (placement 5)", "interstitial requested",
                                               "interstitial requested"}));
  EXPECT_TRUE(engine.log().Contains(" onInterstitialAdShown"));
  EXPECT_TRUE(engine.ads().IsAdvertOnScreen());
  engine.RunFor(1.1);
  EXPECT_TRUE(engine.ads().IsInterstitialAvailable(4)) << "loaded again while the first one covers the screen";
}

TEST_F(AdsManagerTest, TwoRequestsWithNothingLoadedAskForTwoLoadsAndShowNothing) {
  MakeManager();
  engine.RunFor(0.6);
  ASSERT_TRUE(engine.ads().IsInitialized());
  ASSERT_FALSE(engine.ads().IsInterstitialAvailable(2));
  reports.clear();
  manager->ShowInterstitial(AdPlacement::Selection);
  manager->ShowInterstitial(AdPlacement::Selection);
  EXPECT_EQ(reports, (std::vector<std::string>{"interstitial requested", "interstitial requested"}));
  EXPECT_FALSE(engine.ads().IsAdvertOnScreen());
}

// An interstitial that fails to show (another advert covers the screen) loads the next one too,
// without a log line; the manager never retries by itself.
TEST_F(AdsManagerTest, AFailedShowLoadsTheNextInterstitialAndNothingIsRetried) {
  StartAndLoad();
  engine.ads().LoadRewardedVideo();
  engine.ads().ShowRewardedVideo(1);
  ASSERT_TRUE(engine.ads().IsAdvertOnScreen());
  reports.clear();
  manager->ShowInterstitial(AdPlacement::MainMenu);
  EXPECT_EQ(reports, (std::vector<std::string>{"show interstitial (placement 1)",
                                               "notice: interstitial failed to show (placement 1)",
                                               "interstitial requested"}));
  reports.clear();
  engine.RunFor(20);
  EXPECT_EQ(Reported("show interstitial (placement 1)"), 0);
  EXPECT_TRUE(LogTexts().empty());
}

TEST_F(AdsManagerTest, BannersAndNativeAdverts) {
  StartAndLoad();
  manager->UnregisterNativeAd();
  EXPECT_TRUE(engine.log().Contains("NativeAddLoadedd Event"));
  EXPECT_EQ(Reported("hide native advert"), 0) << "nothing registered yet, nothing hidden";

  manager->ShowBanner();
  EXPECT_TRUE(engine.ads().IsBannerShown(manager->bannerView));
  manager->HideBanner();
  EXPECT_FALSE(engine.ads().IsBannerShown(manager->bannerView));

  // The native advert registers when its panel appears; once the service has shown it, the
  // manager hears of it and hides it.
  manager->RegisterNativeAd();
  manager->RegisterNativeAd();
  EXPECT_TRUE(manager->isNativeAdsCalled);
  engine.RunFor(1.1);
  EXPECT_EQ(Reported("notice: native advert shown"), 1);
  EXPECT_EQ(Reported("hide native advert"), 1);
  EXPECT_FALSE(engine.ads().IsNativeAdShown());
}

// A device without the service: every operation returns and does nothing.
TEST_F(AdsManagerTest, WithoutTheServiceEveryOperationDoesNothing) {
  engine.SetAdServicePresent(false);
  MakeManager();
  engine.RunFor(2);
  manager->ShowBanner();
  manager->HideBanner();
  manager->ShowInterstitial(AdPlacement::MissionSuccess);
  manager->LoadRewardedVideo();
  manager->RegisterNativeAd();
  manager->UnregisterNativeAd();
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(engine.ads().InitCalled());
}

// A destroyed manager hears no more notices: the next scene's manager takes over.
TEST_F(AdsManagerTest, ADestroyedManagerNoLongerListens) {
  StartAndLoad();
  engine.Destroy(&manager->gameObject());
  engine.Step();
  EXPECT_FALSE(AdsManager::Instance);
  engine.ads().ShowInterstitial(4);
  EXPECT_FALSE(engine.log().Contains(" onInterstitialAdShown"));
  EXPECT_EQ(Reported("interstitial requested"), 0);
}

}  // namespace
}  // namespace kestrel
