#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "menu/MenuSceneLoad.h"
#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class AudioSource;
class Image;
class MMStatsHolder;
class Slider;
class Text;

// The controller of the main menu: switches the menu screens, walks the Play button from the
// home screen through the weapon store, the environment picker and the level selection into a
// mission, applies and stores the settings, shows the player's name, avatar, flag and totals,
// and opens the links, the store scene, the demonstration mission and the team match.
//
// Screens are addressed by their index in `screen`: 0 home (with 7, 10 and the logo),
// 1 environment picker, 2 level selection, 3 settings, 4 weapon store (with 8 and 9), 5 profile,
// 6 free coins, 7 and 10 home panels (7 also opened by the team-match shortcut), 8 and 9 weapon
// store panels (9 also the rank screen). Which screen is current is not stored: every step
// tests which screens are shown.
class MMHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<MMHandler>& t);

  // The first menu controller created; a later one is not removed.
  static inline Ref<MMHandler> instance;

  std::vector<Ref<GameObject>> screen;
  Ref<GameObject> logo;
  Ref<GameObject> loadingScreen;
  Ref<Slider> musicSlider;
  Ref<Slider> sfxSlider;
  Ref<Slider> sensitivityHandler;
  Ref<Text> coinsCounter;
  Ref<Text> coinTextProfile;
  Ref<Text> playerKills;
  Ref<Text> playerHeadshots;
  Ref<Text> playerNameTag;
  std::vector<SpriteRef> playerIcons;  // by "playerIconID"
  Ref<Image> playerMIcon;
  Ref<Image> playerProfileIcon;
  std::vector<SpriteRef> flagsSprites;  // by "SelectedFlagID"
  Ref<Image> selectedPlayerFlag;
  Ref<Image> profileFlag;
  // The languages, by index: buttons, their selection marks, names and pictures.
  std::vector<Ref<GameObject>> btnFlags;
  std::vector<Ref<GameObject>> selectedImage;
  std::vector<std::string> flagsName;
  std::vector<SpriteRef> flagsSprites_;
  Ref<Text> flagNameT;
  Ref<Image> mmFlagImage;
  int selectedFlagID = 0;  // the chosen language
  Ref<GameObject> CountrySelectionScreen;
  Ref<GameObject> languageSelectionScreen;
  Ref<GameObject> arrow;
  Ref<GameObject> btnModeSelectionT;
  std::string rateUsLink;
  std::string moreGameLink;

  void Awake() override;
  void OnEnable() override;

  // One screen onward: home -> weapon store -> environment picker -> level selection -> mission.
  void OnBtnPlayClick();
  // One screen back; anything else returns to the home screen.
  void BtnHomeClick();
  // Loads the gameplay scene of the holder's chosen environment (the team-match start).
  void TriggerGameplay();
  void UpdatedMMPlayerFlag();
  void SetPlayerMIcon();

  void BtnOnMapClick();
  void BtnOnRankClick();
  void BtnOnSettingClick();
  void BtnOnWeaponStoreClick();
  void BtnOnPlayerProfileIconClick();
  void BtnOnFreeCoinsClick();
  void BtnOnFreeCoinclose();
  void TryMultiplayerMode();
  void OnEnvClick(int env_ID);
  void BtnOnStoreClick();
  void BtnOnDemoEnvSelection();
  void DirectInGameplay();
  void TriggerMMProfileT();
  void BtnOnLanguageFlagClick(int flagID);
  void SetMusic();
  void SetSound();
  void ToSetSensitivity();
  void AdjustSensitivity(float value);
  void BtnOnRateUSClick();
  void BtnOnMoreGameClick();
  void BtnOnQuit();
  // Bound in scene data; they do nothing.
  void BtnOnMusicClick();
  void BtnOnRewardedVideoButtonClick();

  // Sound cues of the sound manager.
  void BtnBackSFX();
  void BtnForwardSFX();
  void BtnStoreSFX();
  void BtnAdCoinSFX();
  void BtnYesSFX();
  void BtnNoSFX();
  void BtnNormalSFX();
  void BtnLevelClicklSFX();
  void BtnEnvClickSFX();
  // The window sound: a menu window opens.
  void TriggerApperingSFX();

 private:
  // Entry `index` of `screen`, or null (logged) when the list has none.
  GameObject* Screen(int index) const;
  bool IsShown(int index) const;
  void SetShown(std::initializer_list<int> indexes, bool shown);
  void HideAllScreens();
  // Home with its panels and the logo.
  void ShowHome();
  // The settings, store, profile, map and rank buttons: that screen alone, without the logo.
  void OpenOnly(int index);
  // "True" or "False", as the Play step's log lines write it.
  std::string ShownText(int index) const;

  void PlayFromHome();
  void PlayFromEnvironmentPicker();
  void PlayFromLevelSelection();
  void PlayFromWeaponStore();
  void PlayFromElsewhere();

  void FindAudioSources();
  void ShowTotals();
  void ClearTeamLists();
  void OpenEnvironmentPickerIfAsked();
  void MarkLanguageButtons(int chosen);

  void StoreSliderValue(const char* key, const Ref<Slider>& slider, const Ref<AudioSource>& source);
  void LoadScene(const std::string& sceneName);
  Task LoadLevel(std::string sceneName);

  Ref<MMStatsHolder> msh;
  Ref<AudioSource> bgSource;
  Ref<AudioSource> sfxSource;
  MenuSceneLoad sceneLoad_;
};

}  // namespace kestrel
