#include "mission/MissionCompleteHandlerScript.h"

#include <algorithm>
#include <string>

#include "core/PrefKeys.h"
#include "core/SceneNames.h"
#include "core/SoundHandlerScript.h"
#include "adverts/AdsManager.h"
#include "adverts/RewardedVideoClaim.h"
#include "core/MMStatsHolder.h"
#include "core/ListEntry.h"
#include "mission/MissionResult.h"
#include "core/MissionSelection.h"
#include "mission/LevelPlacemenetManager.h"
#include "platform/Analytics.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

constexpr int kWinCue = 0;
constexpr int kRewardItems = 2;
constexpr int kGrenadesReward = 0;
constexpr int kHealthKitsReward = 1;
// Level number 42 is the last one: it has no next level.
constexpr int kLastLevelID = 41;

// The environment's last level has no next one either (its layout table knows how many it has).
bool IsLastLevel(int levelID) {
  const LevelPlacemenetManager* table = LevelPlacemenetManager::Instance.get();
  return table && !table->levels.empty() && levelID + 1 >= int(table->levels.size());
}
constexpr float kPointerDelay = 5;

}  // namespace

void MissionCompleteHandlerScript::describe(TypeBuilder<MissionCompleteHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("killMultiplier", &MissionCompleteHandlerScript::killMultiplier);
  t.Field("headshotMultiplier", &MissionCompleteHandlerScript::headshotMultiplier);
  t.Field("RewardedAmount", &MissionCompleteHandlerScript::RewardedAmount);
  t.Field("tKIlls", &MissionCompleteHandlerScript::tKIlls);
  t.Field("tHeadshot", &MissionCompleteHandlerScript::tHeadshot);
  t.Field("headshotTM", &MissionCompleteHandlerScript::headshotTM);
  t.Field("totalKillTM", &MissionCompleteHandlerScript::totalKillTM);
  t.Field("achievedCoinsTM", &MissionCompleteHandlerScript::achievedCoinsTM);
  t.Field("TimeTag", &MissionCompleteHandlerScript::TimeTag);
  t.Field("btnNext", &MissionCompleteHandlerScript::btnNext);
  t.Field("handTutorial", &MissionCompleteHandlerScript::handTutorial);
  t.Field("objToDisableOnStart", &MissionCompleteHandlerScript::objToDisableOnStart);
  t.Field("rewardedLevelCount", &MissionCompleteHandlerScript::rewardedLevelCount);
  t.Field("rewardType", &MissionCompleteHandlerScript::rewardType);
  t.Field("RewardedScreen", &MissionCompleteHandlerScript::RewardedScreen);
  t.Field("icons", &MissionCompleteHandlerScript::icons);
  t.Field("iconImage", &MissionCompleteHandlerScript::iconImage);
  t.Field("rewardeditemText", &MissionCompleteHandlerScript::rewardeditemText);
  t.Field("nativeAds", &MissionCompleteHandlerScript::nativeAds);
  t.Field("doubleCash", &MissionCompleteHandlerScript::doubleCash);
  t.Method("GiveReward", &MissionCompleteHandlerScript::GiveReward);
  t.Method("EnableHandtutorial", &MissionCompleteHandlerScript::EnableHandtutorial);
  t.Method("ShowDoubleCashRewardedVideo", &MissionCompleteHandlerScript::ShowDoubleCashRewardedVideo);
  t.Method("onRewardedVideoCompleted", &MissionCompleteHandlerScript::onRewardedVideoCompleted);
}

void MissionCompleteHandlerScript::Awake() { shs = FindObjectOfType<SoundHandlerScript>(); }

void MissionCompleteHandlerScript::OnEnable() {
  OfferDoubleReward();
  const MissionSelection selection = MissionSelection::Current();
  const MissionResult result = MissionResult::Current();
  tKIlls = result.kills;
  tHeadshot = result.headshots;
  result.Show(totalKillTM, headshotTM);
  RewardedAmount = result.Reward(killMultiplier, headshotMultiplier);
  GiveReward();
  if (AdsManager* ads = AdsManager::Instance) ads->ShowInterstitial(AdPlacement::MissionSuccess);
  PayResult(*this, RewardedAmount, achievedCoinsTM);
  ShowMissionTime(TimeTag);
  if (selection.story()) AdvanceStory(selection);
  if (selection.levelID == kLastLevelID || IsLastLevel(selection.levelID)) SetActive(btnNext, false);
  ReportMissionResult(selection, "Win");
  if (shs) shs->TriggerWinLoss(kWinCue);
  PointAtNextButton();
}

void MissionCompleteHandlerScript::OnDestroy() { completion_.Clear(); }

// The offer shows while a rewarded video is ready; otherwise it cannot be taken and stops drawing
// attention. Without the service it stays as the scene has it.
void MissionCompleteHandlerScript::OfferDoubleReward() {
  const std::optional<bool> ready = RewardedVideoClaim::Offer(completion_, [this] { onRewardedVideoCompleted(); });
  if (!ready) return;
  if (*ready) {
    SetActive(doubleCash, true);
    return;
  }
  if (!doubleCash) return;
  if (Button* button = doubleCash->GetComponent<Button>()) button->interactable = false;
  if (Animator* animator = doubleCash->GetComponent<Animator>()) animator->SetEnabled(false);
}

// The first entry of `rewardedLevelCount` that names the chosen level gives its item reward;
// a level without one shows the native advert instead.
void MissionCompleteHandlerScript::GiveReward() {
  const int level = MissionSelection::Current().levelID;
  const auto match = std::find(rewardedLevelCount.begin(), rewardedLevelCount.end(), level);
  if (match == rewardedLevelCount.end()) {
    SetActive(nativeAds, true);
    return;
  }
  const int* type = EntryAt(rewardType, int(match - rewardedLevelCount.begin()), "rewardType");
  if (type && *type == kGrenadesReward) GiveItems(PrefKeys::haveGrenades, "2 Grenades.", kGrenadesReward);
  if (type && *type == kHealthKitsReward) GiveItems(PrefKeys::haveHealthKit, "2 Health Kits.", kHealthKitsReward);
  SetActive(RewardedScreen, true);
}

void MissionCompleteHandlerScript::GiveItems(const char* key, const char* text, int icon) {
  PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + kRewardItems);
  if (rewardeditemText) rewardeditemText->SetText(Localization::Translate(text));
  const SpriteRef* picture = EntryAt(icons, icon, "icons");
  if (picture && iconImage) iconImage->sprite = *picture;
}

// Winning the newest playable level of an environment makes the next one playable; replaying an
// older level changes nothing. The demonstration mission belongs to no environment: its level 0
// is not the first level of the environment the holder last named.
void MissionCompleteHandlerScript::AdvanceStory(const MissionSelection& selection) {
  if (selection.envID >= 0 && selection.envID < PrefKeys::kStoryEnvironments &&
      SceneManager::GetActiveSceneName() != kWarhouseEnvironmentScene) {
    const std::string key = EnvLevelCounterKey(selection.envID);
    const int counter = PlayerPrefs::GetInt(key);
    if (counter == selection.levelNumber()) PlayerPrefs::SetInt(key, counter + 1);
  }
  SetAllActive(objToDisableOnStart, false);
}

// The first completed mission points at the next button at once. Later ones wait for a delayed
// call on game time, which the paused result screen holds back.
void MissionCompleteHandlerScript::PointAtNextButton() {
  if (PlayerPrefs::GetInt(PrefKeys::btnNextT) != 0) {
    Invoke("EnableHandtutorial", kPointerDelay);
    return;
  }
  EnableHandtutorial();
  PlayerPrefs::SetInt(PrefKeys::btnNextT, 1);
}

void MissionCompleteHandlerScript::EnableHandtutorial() { SetActive(handTutorial, true); }

// The video plays for this screen before the interstitial is asked for: one advert covers the
// screen at a time, so the interstitial then only fails to show and is loaded again.
void MissionCompleteHandlerScript::ShowDoubleCashRewardedVideo() {
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "Request To Watch Reward(Win)");
  RewardedVideoClaim::Current().Claim(*this);
  if (AdService* service = AdService::Current()) service->ShowRewardedVideo(RewardedVideoClaim::kVideoPlacement);
  if (AdsManager* ads = AdsManager::Instance) ads->ShowInterstitial(AdPlacement::Selection);
}

// Pays the mission's coins a second time, doubled, so the balance gains twice the first payment
// on top of it. The label counts on from what it shows, so it ends at three times the first
// payment: what was paid. Only the video this screen asked for pays, once.
void MissionCompleteHandlerScript::onRewardedVideoCompleted() {
  const int doubled = DoubledCoins(RewardedAmount);
  if (!RewardedVideoClaim::Current().Pay(*this, doubled, achievedCoinsTM, "MissionCompleteHandlerScript")) return;
  RewardedAmount = doubled;
  if (AdsManager* ads = AdsManager::Instance) ads->LoadRewardedVideo();
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "Sucessfully Watched Reward(Win)");
  SetActive(doubleCash, false);
}

}  // namespace kestrel
