/*
 * Runs the main menu as a state machine whose state is the active flags of the screens themselves:
 * Play and Back test in a fixed order which screen is shown and switch to its neighbour. Awake
 * caches the stats holder; OnEnable relies on that, finds the audio sources and then refreshes
 * labels, volumes, flag and language from the stored preferences. Choices for the next mission are
 * written to the shared stats holder, and the scene loads started here go through one coroutine,
 * LoadLevel. The ads manager and the stats holder may be absent; the steps that need them are then
 * skipped.
 */
#include "menu/MMHandler.h"

#include <glm/vec3.hpp>

#include "core/StoredVolume.h"
#include "core/KeepFirstInstance.h"
#include "core/PrefKeys.h"
#include "core/MMStatsHolder.h"
#include "core/SceneNames.h"
#include "adverts/AdsManager.h"
#include "menu/LevelSelectionHandler.h"
#include "core/ListEntry.h"
#include "menu/ModeSelectionByTovi.h"
#include "core/SoundCue.h"
#include "platform/Analytics.h"
#include "platform/Application.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

// Positions in the `screen` list, which this code reads but does not fill: reordering that list
// means renumbering here.
constexpr int kHome = 0;
constexpr int kEnvironmentPicker = 1;
constexpr int kLevelSelection = 2;
constexpr int kSettings = 3;
constexpr int kWeaponStore = 4;
constexpr int kProfile = 5;
constexpr int kFreeCoins = 6;
constexpr int kHomePanel = 7;
constexpr int kStorePanel = 8;
constexpr int kRankPanel = 9;
constexpr int kHomeSidePanel = 10;

// Both scales are absolute values, so marking the buttons again does not make them grow or shrink
// further.
constexpr float kChosenLanguageScale = 1.5f;
constexpr float kOtherLanguageScale = 1.075269f;

// An unassigned label is skipped, so a menu without that text object still gets the rest of its
// refresh.
void SetLabel(const Ref<Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void SetPicture(const Ref<Image>& image, const SpriteRef& picture) {
  if (image) image->sprite = picture;
}

// Null covers two cases: no object has the tag, or the tagged object has no AudioSource.
AudioSource* SourceTagged(const std::string& tag) {
  GameObject* object = FindWithTag(tag);
  return object ? object->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

// Scene data binds to these strings, so odd spellings such as "BtnLevelClicklSFX" must stay as
// they are or the bindings are lost. The stats holder and the two audio sources are not listed;
// they are looked up at run time.
void MMHandler::describe(TypeBuilder<MMHandler>& t) {
  t.Base<Behaviour>();
  t.Field("screen", &MMHandler::screen);
  t.Field("logo", &MMHandler::logo);
  t.Field("loadingScreen", &MMHandler::loadingScreen);
  t.Field("musicSlider", &MMHandler::musicSlider);
  t.Field("sfxSlider", &MMHandler::sfxSlider);
  t.Field("sensitivityHandler", &MMHandler::sensitivityHandler);
  t.Field("coinsCounter", &MMHandler::coinsCounter);
  t.Field("coinTextProfile", &MMHandler::coinTextProfile);
  t.Field("playerKills", &MMHandler::playerKills);
  t.Field("playerHeadshots", &MMHandler::playerHeadshots);
  t.Field("playerNameTag", &MMHandler::playerNameTag);
  t.Field("playerIcons", &MMHandler::playerIcons);
  t.Field("playerMIcon", &MMHandler::playerMIcon);
  t.Field("playerProfileIcon", &MMHandler::playerProfileIcon);
  t.Field("flagsSprites", &MMHandler::flagsSprites);
  t.Field("selectedPlayerFlag", &MMHandler::selectedPlayerFlag);
  t.Field("profileFlag", &MMHandler::profileFlag);
  t.Field("btnFlags", &MMHandler::btnFlags);
  t.Field("selectedImage", &MMHandler::selectedImage);
  t.Field("flagsName", &MMHandler::flagsName);
  t.Field("flagsSprites_", &MMHandler::flagsSprites_);
  t.Field("flagNameT", &MMHandler::flagNameT);
  t.Field("mmFlagImage", &MMHandler::mmFlagImage);
  t.Field("selectedFlagID", &MMHandler::selectedFlagID);
  t.Field("CountrySelectionScreen", &MMHandler::CountrySelectionScreen);
  t.Field("languageSelectionScreen", &MMHandler::languageSelectionScreen);
  t.Field("arrow", &MMHandler::arrow);
  t.Field("btnModeSelectionT", &MMHandler::btnModeSelectionT);
  t.Field("rateUsLink", &MMHandler::rateUsLink);
  t.Field("moreGameLink", &MMHandler::moreGameLink);

  t.Method("OnBtnPlayClick", &MMHandler::OnBtnPlayClick);
  t.Method("BtnHomeClick", &MMHandler::BtnHomeClick);
  t.Method("TriggerGameplay", &MMHandler::TriggerGameplay);
  t.Method("UpdatedMMPlayerFlag", &MMHandler::UpdatedMMPlayerFlag);
  t.Method("SetPlayerMIcon", &MMHandler::SetPlayerMIcon);
  t.Method("BtnOnMapClick", &MMHandler::BtnOnMapClick);
  t.Method("BtnOnRankClick", &MMHandler::BtnOnRankClick);
  t.Method("BtnOnSettingClick", &MMHandler::BtnOnSettingClick);
  t.Method("BtnOnWeaponStoreClick", &MMHandler::BtnOnWeaponStoreClick);
  t.Method("BtnOnPlayerProfileIconClick", &MMHandler::BtnOnPlayerProfileIconClick);
  t.Method("BtnOnFreeCoinsClick", &MMHandler::BtnOnFreeCoinsClick);
  t.Method("BtnOnFreeCoinclose", &MMHandler::BtnOnFreeCoinclose);
  t.Method("TryMultiplayerMode", &MMHandler::TryMultiplayerMode);
  t.Method("OnEnvClick", &MMHandler::OnEnvClick);
  t.Method("BtnOnStoreClick", &MMHandler::BtnOnStoreClick);
  t.Method("BtnOnDemoEnvSelection", &MMHandler::BtnOnDemoEnvSelection);
  t.Method("DirectInGameplay", &MMHandler::DirectInGameplay);
  t.Method("TriggerMMProfileT", &MMHandler::TriggerMMProfileT);
  t.Method("BtnOnLanguageFlagClick", &MMHandler::BtnOnLanguageFlagClick);
  t.Method("SetMusic", &MMHandler::SetMusic);
  t.Method("SetSound", &MMHandler::SetSound);
  t.Method("ToSetSensitivity", &MMHandler::ToSetSensitivity);
  t.Method("AdjustSensitivity", &MMHandler::AdjustSensitivity);
  t.Method("BtnOnRateUSClick", &MMHandler::BtnOnRateUSClick);
  t.Method("BtnOnMoreGameClick", &MMHandler::BtnOnMoreGameClick);
  t.Method("BtnOnQuit", &MMHandler::BtnOnQuit);
  t.Method("BtnOnMusicClick", &MMHandler::BtnOnMusicClick);
  t.Method("BtnOnRewardedVideoButtonClick", &MMHandler::BtnOnRewardedVideoButtonClick);
  t.Method("BtnBackSFX", &MMHandler::BtnBackSFX);
  t.Method("BtnForwardSFX", &MMHandler::BtnForwardSFX);
  t.Method("BtnStoreSFX", &MMHandler::BtnStoreSFX);
  t.Method("BtnAdCoinSFX", &MMHandler::BtnAdCoinSFX);
  t.Method("BtnYesSFX", &MMHandler::BtnYesSFX);
  t.Method("BtnNoSFX", &MMHandler::BtnNoSFX);
  t.Method("BtnNormalSFX", &MMHandler::BtnNormalSFX);
  t.Method("BtnLevelClicklSFX", &MMHandler::BtnLevelClicklSFX);
  t.Method("BtnEnvClickSFX", &MMHandler::BtnEnvClickSFX);
  t.Method("TriggerApperingSFX", &MMHandler::TriggerApperingSFX);
}

// ---- Creation and enabling ----

void MMHandler::Awake() {
  ClaimInstance(instance, *this);
  AudioListener::SetVolume(1);
  SetLabel(playerNameTag, PlayerPrefs::GetString(PrefKeys::PlayerName));
  // Taken once, here. If the holder does not exist yet, msh stays null and the mode, environment
  // and team-list steps do nothing for this controller.
  msh = MMStatsHolder::Instance;
  SetPlayerMIcon();
  if (AdsManager* ads = AdsManager::Instance) ads->ShowBanner();
}

void MMHandler::OnEnable() {
  // "MMT" stays 0 until TriggerMMProfileT has run, so until then the country screen comes up
  // whenever the menu is enabled.
  if (PlayerPrefs::GetInt(PrefKeys::MMT) == 0) SetActive(CountrySelectionScreen, true);
  // The music starts before the stored volumes are applied: the menu cue sets its own volume.
  PlayCue(&SoundHandlerScript::TriggerMMSelectionBG);
  // Must come before the two ApplyStoredVolume calls, which are handed the sources found here.
  FindAudioSources();
  ShowTotals();
  ApplyStoredVolume(PrefKeys::music, bgSource, musicSlider);
  ApplyStoredVolume(PrefKeys::sound, sfxSource, sfxSlider);
  UpdatedMMPlayerFlag();
  // Restores the stored language by the same path as a button press, so the forward cue sounds
  // here too and "languageID" is written back with the value it already had.
  BtnOnLanguageFlagClick(PlayerPrefs::GetInt(PrefKeys::languageID));
  if (AdsManager* ads = AdsManager::Instance) ads->ShowBanner();
  SetLabel(coinsCounter, std::to_string(PlayerPrefs::GetInt(PrefKeys::haveCoins)));
  // A mission may have left the game paused.
  if (Time::timeScale() < 1) Time::setTimeScale(1);
  // Moves the handle without raising the slider's change event, so showing the stored value does
  // not set off a new store.
  if (sensitivityHandler) sensitivityHandler->SetValueWithoutNotify(PlayerPrefs::GetFloat(PrefKeys::sensitivity));
  SetLabel(coinTextProfile, std::to_string(PlayerPrefs::GetInt(PrefKeys::haveCoins)));
  // Empties the holder's lists, so names and flags put there before do not carry over into the
  // next match.
  ClearTeamLists();
  OpenEnvironmentPickerIfAsked();
}

void MMHandler::FindAudioSources() {
  bgSource = SourceTagged("BGSource");
  sfxSource = SourceTagged("SFXSource");
}

void MMHandler::ShowTotals() {
  SetLabel(playerKills, std::to_string(PlayerPrefs::GetInt(PrefKeys::PlayerKills)));
  SetLabel(playerHeadshots, std::to_string(PlayerPrefs::GetInt(PrefKeys::PlayerHeadshots)));
}

void MMHandler::ClearTeamLists() {
  if (!msh) return;
  msh->TeamANames.clear();
  msh->TeamAFlagSprites.clear();
  msh->TeamBFlagSprites.clear();
  msh->TeamBNames.clear();
}

// After the next-match button of a team match the menu opens on the environment picker.
void MMHandler::OpenEnvironmentPickerIfAsked() {
  if (!msh || !msh->isModeSelection) return;
  SetShown({kHome}, false);
  SetShown({kEnvironmentPicker}, true);
  // The request is used up once served; the next time the menu is enabled it is not repeated
  // unless the flag is set again.
  msh->isModeSelection = false;
  SetActive(btnModeSelectionT, true);
}

// ---- Screens ----

GameObject* MMHandler::Screen(int index) const {
  // The result is null both for an index outside the list and for an entry that exists but has no
  // object assigned.
  const Ref<GameObject>* entry = EntryAt(screen, index, "screen");
  return entry ? entry->get() : nullptr;
}

// A missing screen counts as not shown, so Play and Back simply go on to their next test.
// activeSelf is the object's own flag, so an inactive parent does not change the answer.
bool MMHandler::IsShown(int index) const {
  GameObject* s = Screen(index);
  return s && s->activeSelf();
}

void MMHandler::SetShown(std::initializer_list<int> indexes, bool shown) {
  for (int index : indexes)
    if (GameObject* s = Screen(index)) s->SetActive(shown);
}

void MMHandler::HideAllScreens() {
  // Covers the whole list, including entries that have no constant above. The logo is not part of
  // it and is switched separately.
  for (const Ref<GameObject>& s : screen) SetActive(s, false);
}

void MMHandler::ShowHome() {
  SetShown({kHome, kHomeSidePanel, kHomePanel}, true);
  SetActive(logo, true);
}

void MMHandler::OpenOnly(int index) {
  // A second press on the button of an open screen changes nothing and plays no sound. Past this
  // test the order matters: hiding after showing would switch the target off as well.
  if (IsShown(index)) return;
  HideAllScreens();
  SetActive(logo, false);
  SetShown({index}, true);
  TriggerApperingSFX();
}

std::string MMHandler::ShownText(int index) const { return IsShown(index) ? "True" : "False"; }

void MMHandler::BtnOnMapClick() { OpenOnly(kEnvironmentPicker); }
void MMHandler::BtnOnRankClick() { OpenOnly(kRankPanel); }
void MMHandler::BtnOnSettingClick() { OpenOnly(kSettings); }
void MMHandler::BtnOnWeaponStoreClick() { OpenOnly(kWeaponStore); }
void MMHandler::BtnOnPlayerProfileIconClick() { OpenOnly(kProfile); }

// Unlike OpenOnly, this hides just the store group (4, 8 and 9) and leaves the other screens and
// the logo as they are.
void MMHandler::BtnOnFreeCoinsClick() {
  if (IsShown(kFreeCoins)) return;
  SetShown({kWeaponStore, kStorePanel, kRankPanel}, false);
  SetShown({kFreeCoins}, true);
  TriggerApperingSFX();
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "Btn Free Coin Clicked");
}

// Counterpart of BtnOnFreeCoinsClick: shows the same three entries that opening switched off, then
// hides the coin screen.
void MMHandler::BtnOnFreeCoinclose() {
  SetShown({kWeaponStore, kStorePanel, kRankPanel}, true);
  SetShown({kFreeCoins}, false);
  TriggerApperingSFX();
}

// ---- The Play and Back steps ----

void MMHandler::OnBtnPlayClick() {
  // The first shown screen in this order decides, and one press runs one step. From home, the
  // first press turns 0, 7 and 10 off and 4, 8 and 9 on; the second finds 4 and turns 1 on; the
  // third finds 1 and turns 2 on; the fourth finds 2 and hands over to the level selection. The
  // chain must stay an else-if: separate tests would see the screen just opened and run several
  // steps at once.
  if (IsShown(kHome))
    PlayFromHome();
  else if (IsShown(kEnvironmentPicker))
    PlayFromEnvironmentPicker();
  else if (IsShown(kLevelSelection))
    PlayFromLevelSelection();
  else if (IsShown(kWeaponStore))
    PlayFromWeaponStore();
  else
    PlayFromElsewhere();
  // Written after the step, so it reports the weapon store as the step left it: "True" after a
  // press on home, "False" after a press on the store.
  Log::Info("Weapon screen4 " + ShownText(kWeaponStore));
  SetActive(logo, false);
}

void MMHandler::PlayFromHome() {
  SetShown({kHome, kHomeSidePanel, kHomePanel}, false);
  SetShown({kStorePanel, kRankPanel, kWeaponStore}, true);
  TriggerApperingSFX();
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "On Play Button Click!");
  if (AdsManager* ads = AdsManager::Instance) ads->ShowInterstitial(AdPlacement::MainMenu);
  Log::Info("Weapon screen 1 " + ShownText(kWeaponStore));
}

void MMHandler::PlayFromEnvironmentPicker() {
  // The picker is found while its screen is still shown.
  ModeSelectionByTovi* picker = FindObjectOfType<ModeSelectionByTovi>();
  SetShown({kEnvironmentPicker}, false);
  SetShown({kLevelSelection}, true);
  // Looked up after its screen is switched on, because the search finds active objects; before
  // that line the handler would be missed.
  LevelSelectionHandler* levels = FindObjectOfType<LevelSelectionHandler>();
  // Carries the picked environment over to the level selection. If either object is missing, the
  // screens have still been switched, just without the hand-over.
  if (picker && levels) levels->OnEnvClickByID(picker->envId);
  TriggerApperingSFX();
}

void MMHandler::PlayFromLevelSelection() {
  // The handler starts the mission itself; no screen is switched here.
  if (LevelSelectionHandler* levels = FindObjectOfType<LevelSelectionHandler>()) levels->TriggerGameplyaScene();
  TriggerApperingSFX();
}

void MMHandler::PlayFromWeaponStore() {
  // Entry 9 is left as it is, so the rank panel stays on beside the picker when it was shown with
  // the store.
  SetShown({kWeaponStore, kStorePanel}, false);
  SetShown({kEnvironmentPicker}, true);
  TriggerApperingSFX();
  Log::Info("Weapon screen 2" + ShownText(kWeaponStore));
}

// Reached from screens without a step of their own, such as settings or profile. Since these lie
// outside the chain, everything is hidden first and the walk joins in at the picker, past the
// weapon store.
void MMHandler::PlayFromElsewhere() {
  HideAllScreens();
  SetShown({kEnvironmentPicker}, true);
  TriggerApperingSFX();
  Log::Info("Weapon screen 3" + ShownText(kWeaponStore));
}

void MMHandler::BtnHomeClick() {
  // The store is tested first here, while Play tests home first. Each branch undoes one Play step:
  // 4 goes back to home, 1 to 4, and 2 to 1. With home already shown and none of those three,
  // nothing happens.
  if (IsShown(kWeaponStore)) {
    SetShown({kWeaponStore, kStorePanel, kRankPanel}, false);
    ShowHome();
  } else if (IsShown(kEnvironmentPicker)) {
    SetShown({kEnvironmentPicker}, false);
    // Entry 9 is not touched, matching PlayFromWeaponStore, which does not hide it on the way
    // forward.
    SetShown({kWeaponStore, kStorePanel}, true);
  } else if (IsShown(kLevelSelection)) {
    SetShown({kLevelSelection}, false);
    SetShown({kEnvironmentPicker}, true);
  } else if (!IsShown(kHome)) {
    // The click cue is played in this branch alone; the three steps above are silent.
    PlayCue(&SoundHandlerScript::BtnClickSFX, 0);
    HideAllScreens();
    ShowHome();
    TriggerApperingSFX();
  }
}

// ---- Player, flag and language ----

void MMHandler::UpdatedMMPlayerFlag() {
  // A stored index outside the list leaves both images with the picture they had.
  const SpriteRef* flag = EntryAt(flagsSprites, PlayerPrefs::GetInt(PrefKeys::SelectedFlagID), "flagsSprites");
  if (!flag) return;
  SetPicture(selectedPlayerFlag, *flag);
  SetPicture(profileFlag, *flag);
}

void MMHandler::SetPlayerMIcon() {
  // Reads the preference afresh, so after a new "playerIconID" is stored, calling this again
  // updates the menu and profile icons together.
  const SpriteRef* icon = EntryAt(playerIcons, PlayerPrefs::GetInt(PrefKeys::playerIconID), "playerIcons");
  if (!icon) return;
  SetPicture(playerMIcon, *icon);
  SetPicture(playerProfileIcon, *icon);
}

// Only an index of the language list is stored, so "languageID" always names a language.
void MMHandler::BtnOnLanguageFlagClick(int flagID) {
  // Comes before the index check, so a press with an index outside the list still sounds but
  // changes nothing else.
  BtnForwardSFX();
  const std::string* name = EntryAt(flagsName, flagID, "flagsName");
  if (!name) return;
  PlayerPrefs::SetInt(PrefKeys::languageID, flagID);
  Localization::SetLanguage(flagID);
  MarkLanguageButtons(flagID);
  SetLabel(flagNameT, *name);
  const SpriteRef* picture = EntryAt(flagsSprites_, flagID, "flagsSprites_");
  // Sets the override and leaves the image's own sprite in place. A picture list shorter than the
  // name list is tolerated: the language is still changed and the old picture stays.
  if (picture && mmFlagImage) mmFlagImage->overrideSprite = *picture;
  selectedFlagID = flagID;
}

void MMHandler::MarkLanguageButtons(int chosen) {
  // With four buttons and `chosen` 2, button 2 gets scale 1.5 on all three axes and its mark is
  // switched on, while 0, 1 and 3 get 1.075269 and their marks are switched off.
  for (std::size_t i = 0; i < btnFlags.size(); ++i) {
    const bool isChosen = static_cast<int>(i) == chosen;
    if (btnFlags[i]) btnFlags[i]->transform().localScale = glm::vec3(isChosen ? kChosenLanguageScale : kOtherLanguageScale);
    // The marks are a separate list and may be shorter than the buttons; this test keeps the index
    // inside it.
    if (i < selectedImage.size()) SetActive(selectedImage[i], isChosen);
  }
}

void MMHandler::TriggerMMProfileT() {
  // Runs once per stored preferences: the flag set at the end blocks later calls and also keeps
  // OnEnable from opening the country screen again.
  if (PlayerPrefs::GetInt(PrefKeys::MMT) != 0) return;
  SetActive(arrow, true);
  BtnOnPlayerProfileIconClick();
  PlayerPrefs::SetInt(PrefKeys::MMT, 1);
}

// ---- Settings ----

void MMHandler::StoreSliderValue(const char* key, const Ref<Slider>& slider, const Ref<AudioSource>& source) {
  // Without a slider there is no value to store, so the preference keeps its old one.
  if (!slider) return;
  PlayerPrefs::SetFloat(key, slider->value());
  // Applies the value at once, so a drag is heard immediately; the stored copy is what OnEnable
  // applies the next time.
  if (source) source->SetVolume(slider->value());
}

void MMHandler::SetMusic() { StoreSliderValue(PrefKeys::music, musicSlider, bgSource); }
void MMHandler::SetSound() { StoreSliderValue(PrefKeys::sound, sfxSlider, sfxSource); }
// Sensitivity has no audio source, hence the null: the value is stored and no volume is set.
void MMHandler::ToSetSensitivity() { StoreSliderValue(PrefKeys::sensitivity, sensitivityHandler, nullptr); }
void MMHandler::AdjustSensitivity(float value) { PlayerPrefs::SetFloat(PrefKeys::sensitivity, value); }

// ---- Selections and scene loads ----

void MMHandler::TryMultiplayerMode() {
  // Both choices are set before the home panel opens, so a TriggerGameplay that follows reads
  // environment 0 from the holder.
  if (msh) {
    msh->selectedMode = GameMode::TeamDeathmatch;
    msh->selectedEnvID = 0;
  }
  SetShown({kWeaponStore}, false);
  SetShown({kHomePanel}, true);
  TriggerApperingSFX();
}

void MMHandler::OnEnvClick(int env_ID) {
  if (msh) msh->selectedEnvID = env_ID;
}

void MMHandler::TriggerGameplay() {
  // A null result means there is no scene for the current choice, and then nothing is loaded.
  if (const std::string* scene = MenuSceneLoad::SelectedGameplayScene(msh.get())) LoadScene(*scene);
}

void MMHandler::BtnOnStoreClick() { LoadScene(kWeaponSelectionScene); }

void MMHandler::BtnOnDemoEnvSelection() {
  if (msh) msh->selectedLevelID = 0;
  LoadScene(kWarhouseEnvironmentScene);
  // Setting this to 1 ends the menu tutorial: MMTutorial::Running() is true only while the value
  // is 0.
  PlayerPrefs::SetInt(PrefKeys::MMTutorial, 1);
}

void MMHandler::DirectInGameplay() {
  // Works once per stored preferences; after the first call "isOnce" is 1 and later calls return
  // here.
  if (PlayerPrefs::GetInt(PrefKeys::isOnce) != 0) return;
  LoadScene(kFirstGameplayScene);
  PlayerPrefs::SetInt(PrefKeys::isOnce, 1);
}

void MMHandler::LoadScene(const std::string& sceneName) { StartCoroutine(LoadLevel(sceneName)); }

// The name is taken by value so that the coroutine owns its copy: it can outlive the call to
// LoadScene, whose reference may be gone by the time the coroutine resumes.
Task MMHandler::LoadLevel(std::string sceneName) {
  co_await sceneLoad_.Run(std::move(sceneName), loadingScreen, nullptr);
}

// ---- Links and quit ----

void MMHandler::BtnOnRateUSClick() { Device::OpenURL(rateUsLink); }
void MMHandler::BtnOnMoreGameClick() { Device::OpenURL(moreGameLink); }
void MMHandler::BtnOnQuit() { Application::Quit(); }
void MMHandler::BtnOnMusicClick() {}
void MMHandler::BtnOnRewardedVideoButtonClick() {}

// ---- Sound cues ----

void MMHandler::BtnBackSFX() { PlayCue(&SoundHandlerScript::TriggerBackSFX); }
// These cues are thin forwards that give buttons a name to bind to. The menu code itself calls
// just BtnForwardSFX, on a language choice, and TriggerApperingSFX, on screen changes.
void MMHandler::BtnForwardSFX() { PlayCue(&SoundHandlerScript::TriggerForwardSFX); }
void MMHandler::BtnStoreSFX() { PlayCue(&SoundHandlerScript::TriggerStoreSFX); }
void MMHandler::BtnAdCoinSFX() { PlayCue(&SoundHandlerScript::TriggerCoinAdOnSFX); }
void MMHandler::BtnYesSFX() { PlayCue(&SoundHandlerScript::TriggerBtnYesSFX); }
void MMHandler::BtnNoSFX() { PlayCue(&SoundHandlerScript::TriggerBtnNoSFX); }
void MMHandler::BtnNormalSFX() { PlayCue(&SoundHandlerScript::TriggerBtnNormalSFX); }
void MMHandler::BtnLevelClicklSFX() { PlayCue(&SoundHandlerScript::TriggerLevelClickSFX); }
void MMHandler::BtnEnvClickSFX() { PlayCue(&SoundHandlerScript::TriggerEnvSFX); }
void MMHandler::TriggerApperingSFX() { PlayCue(&SoundHandlerScript::TriggerWindowApperSFX); }

}  // namespace kestrel
