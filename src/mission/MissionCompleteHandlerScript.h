#pragma once
#include <vector>

#include "platform/AdService.h"
#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class Image;
class SoundHandlerScript;
class Text;
struct MissionSelection;

// The mission-complete screen. Each time it is enabled it shows the mission's kills, headshots
// and time, pays coins for them, hands out the level's item reward, makes the next level
// playable when the newest one was won, reports the win, plays the win cue and, the first time,
// points at the next button.
//
// It also offers a double reward: while a rewarded video is ready, the double-cash button plays
// one for this screen, and the video watched to the end pays the doubled amount on top of the
// first payment (three times it in all), which the coin label then shows.
class MissionCompleteHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<MissionCompleteHandlerScript>& t);

  int killMultiplier = 400;
  int headshotMultiplier = 600;
  int RewardedAmount = 0;  // coins paid by this screen
  int tKIlls = 0;
  int tHeadshot = 0;
  Ref<Text> headshotTM;
  Ref<Text> totalKillTM;
  Ref<Text> achievedCoinsTM;
  Ref<Text> TimeTag;
  Ref<GameObject> btnNext;
  Ref<GameObject> handTutorial;  // the pointer at the next button
  std::vector<Ref<GameObject>> objToDisableOnStart;
  std::vector<int> rewardedLevelCount;  // level ids that carry an item reward
  std::vector<int> rewardType;          // per entry: 0 two grenades, 1 two health kits, other none
  Ref<GameObject> RewardedScreen;
  std::vector<SpriteRef> icons;  // 0 grenades, 1 health kits
  Ref<Image> iconImage;
  Ref<Text> rewardeditemText;
  Ref<GameObject> nativeAds;
  Ref<GameObject> doubleCash;  // the double-reward offer

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void GiveReward();
  void EnableHandtutorial();
  void ShowDoubleCashRewardedVideo();
  void onRewardedVideoCompleted();

 private:
  void OfferDoubleReward();
  void GiveItems(const char* key, const char* text, int icon);
  void AdvanceStory(const MissionSelection& selection);
  void PointAtNextButton();

  Ref<SoundHandlerScript> shs;
  AdSubscriptions completion_;
};

}  // namespace kestrel
