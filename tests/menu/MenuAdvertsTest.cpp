// The adverts of the game's own main menu: its banner, the interstitials of the Play step and the
// mode choice, and the free-coins panel, over the engine's simulated advert service.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "adverts/AdsManager.h"
#include "menu/MenuScene.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "support/LogChecks.h"

namespace kestrel {
namespace {

constexpr const char* kFreeCoinsButton = "Canvas/WeaponStore/FreeCoinsButton";
constexpr const char* kWatch = "Canvas/FreeCoins/WatchVideoButton";
constexpr const char* kNoVideo = "Canvas/FreeCoins/NoVideo";
constexpr const char* kClose = "Canvas/FreeCoins/CloseButton";
constexpr const char* kCoins = "Canvas/Home/Coins";
// A whole rewarded video (15 s) and the label's count-up after it.
constexpr double kWholeVideo = 16;

class MenuAdverts : public testing::MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    engine.ads().SetObserver([this](const std::string& what) { reports.push_back(what); });
  }
  void TearDown() override { testing::ExpectNoErrors(engine.log()); }

  // The menu, once the service has initialised and loaded its first interstitial and video.
  void OpenMenuWithAdvertsLoaded() {
    OpenMenu();
    engine.RunFor(2);
    ASSERT_TRUE(engine.ads().IsRewardedVideoAvailable(1));
  }
  void OpenFreeCoins() {
    WalkToWeaponStore();
    engine.RunFor(6);  // the Play step's interstitial has covered the screen and gone
    Tap(kFreeCoinsButton);
    ASSERT_TRUE(Shown("Canvas/FreeCoins"));
  }
  int Reported(const std::string& what) const { return int(std::count(reports.begin(), reports.end(), what)); }
  int Coins() { return PlayerPrefs::GetInt("haveCoins"); }
  std::string CoinLabel() const { return Get<Text>(kCoins).text(); }

  std::vector<std::string> reports;
};

// Play opens the weapon store, whose mode picker chooses story missions as it appears: that
// choice's interstitial shows, and the Play step's own request, in the same frame, finds nothing
// ready and only asks for a load.
TEST_F(MenuAdverts, TheMenuShowsItsBannerAndItsInterstitialsAtTheirPlacements) {
  OpenMenuWithAdvertsLoaded();
  ASSERT_TRUE(AdsManager::Instance);
  EXPECT_TRUE(engine.ads().IsBannerShown(AdsManager::Instance->bannerView));
  reports.clear();
  WalkToWeaponStore();
  EXPECT_EQ(reports, (std::vector<std::string>{"show interstitial (placement 2)",
                                               "notice: interstitial shown (placement 2)", "interstitial requested",
                                               "interstitial requested"}));
  EXPECT_TRUE(engine.ads().IsAdvertOnScreen());
  engine.RunFor(6);
  reports.clear();
  Tap("Canvas/StoreBar/StoryMode");
  EXPECT_EQ(Reported("notice: interstitial shown (placement 2)"), 1) << "loaded again meanwhile";
}

TEST_F(MenuAdverts, TheFreeCoinsScreenPays2000ForAVideoWatchedToTheEnd) {
  OpenMenuWithAdvertsLoaded();
  const int before = Coins();
  ASSERT_EQ(CoinLabel(), std::to_string(before));
  OpenFreeCoins();
  EXPECT_TRUE(Shown(kWatch));
  EXPECT_FALSE(Shown(kNoVideo));
  Tap(kWatch);
  EXPECT_TRUE(engine.ads().IsAdvertOnScreen());
  engine.RunFor(kWholeVideo);
  EXPECT_EQ(Coins(), before + 2000);
  EXPECT_EQ(CoinLabel(), std::to_string(before + 2000));
  Tap(kClose);
  EXPECT_TRUE(Shown("Canvas/WeaponStore"));
}

TEST_F(MenuAdverts, AVideoClosedBeforeItsEndPaysNothing) {
  OpenMenuWithAdvertsLoaded();
  const int before = Coins();
  OpenFreeCoins();
  Tap(kWatch);
  engine.RunFor(5);
  engine.ads().CloseAdvert();
  engine.RunFor(kWholeVideo);
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(CoinLabel(), std::to_string(before));
}

// A device without the advert service: the menu walks as before, the free-coins panel keeps the
// buttons the scene gives it and its watch button does nothing.
TEST_F(MenuAdverts, WithoutTheServiceTheMenuAndItsFreeCoinsPanelWork) {
  engine.SetAdServicePresent(false);
  OpenMenu();
  const int before = Coins();
  engine.RunFor(2);
  OpenFreeCoins();
  EXPECT_TRUE(Shown(kWatch));
  EXPECT_FALSE(Shown(kNoVideo));
  Tap(kWatch);
  engine.RunFor(kWholeVideo);
  EXPECT_EQ(Coins(), before);
  Tap(kClose);
  Tap("Canvas/StoreBar/NextButton");
  EXPECT_TRUE(Shown("Canvas/EnvironmentPicker"));
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace kestrel
