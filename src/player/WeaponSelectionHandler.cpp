/*
 * Drives the weapon store: paging, ownership, buying, stat bars and demonstration fire.
 * selectedWeaponID is the store position that the parallel lists are indexed by, and
 * EnableWeaponByID redraws everything for it, whether reached from OnEnable or from the paging
 * buttons. Ownership, coins and the equipped weapon live in PlayerPrefs, so they are read again
 * when needed and not cached here. Awake must fill the bar targets before the first redraw. The
 * bars, the bursts, the coin label and the scene load run as coroutines beside the paging.
 */
#include "player/WeaponSelectionHandler.h"

#include <charconv>

#include "core/CoinLabelSteps.h"
#include "core/ListEntry.h"
#include "core/PrefKeys.h"
#include "core/SceneNames.h"
#include "core/SoundCue.h"
#include "core/SoundHandlerScript.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/WeaponStats.h"
#include "player/StoreWeapons.h"

namespace kestrel {

namespace {

constexpr float kFirstBurstDelay = 2;
constexpr float kBurstSeconds = 0.5f;
constexpr float kBurstPause = 3;
constexpr double kBarStepSeconds = 0.005;
// An empty bar needs about 50 steps to fill, so at least about 0.25 s of real time.
constexpr float kBarStep = 0.02f;

void SetInteractable(const Ref<Button>& button, bool interactable) {
  if (button) button->interactable = interactable;
}

void SetText(const Ref<Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// A muzzle flame plays as its object's animation does.
void PlayFlame(const std::vector<Ref<GameObject>>& flames, int index) {
  const Ref<GameObject>* flame = EntryAt(flames, index, "flame");
  // The list may have no entry at this index, or an entry whose reference is empty; either way
  // nothing plays.
  if (!flame || !*flame) return;
  if (Animation* animation = (*flame)->GetComponent<Animation>()) animation->Play();
}

}  // namespace

void WeaponSelectionHandler::describe(TypeBuilder<WeaponSelectionHandler>& t) {
  t.Base<Behaviour>();
  t.Field("weaponModels", &WeaponSelectionHandler::weaponModels);
  t.Field("weaponPower", &WeaponSelectionHandler::weaponPower);
  t.Field("weaponDamage", &WeaponSelectionHandler::weaponDamage);
  t.Field("weaponRange", &WeaponSelectionHandler::weaponRange);
  t.Field("weaponGrip", &WeaponSelectionHandler::weaponGrip);
  t.Field("weaponsAmountInGame", &WeaponSelectionHandler::weaponsAmountInGame);
  t.Field("weaponsTag", &WeaponSelectionHandler::weaponsTag);
  t.Field("orgWeaponID", &WeaponSelectionHandler::orgWeaponID);
  t.Field("weaponsName", &WeaponSelectionHandler::weaponsName);
  t.Field("weaponsInfo", &WeaponSelectionHandler::weaponsInfo);
  t.Field("flame", &WeaponSelectionHandler::flame);
  t.Field("selectedWeaponID", &WeaponSelectionHandler::selectedWeaponID);
  t.Field("selectedWeaponInGameID", &WeaponSelectionHandler::selectedWeaponInGameID);
  t.Field("SelectedWeaponTag", &WeaponSelectionHandler::SelectedWeaponTag);
  t.Field("powerBar", &WeaponSelectionHandler::powerBar);
  t.Field("damageBar", &WeaponSelectionHandler::damageBar);
  t.Field("gripBar", &WeaponSelectionHandler::gripBar);
  t.Field("rangeBar", &WeaponSelectionHandler::rangeBar);
  t.Field("weaponInGameAmountTM", &WeaponSelectionHandler::weaponInGameAmountTM);
  t.Field("weaponName", &WeaponSelectionHandler::weaponName);
  t.Field("weaponInfo", &WeaponSelectionHandler::weaponInfo);
  t.Field("coinsCounter", &WeaponSelectionHandler::coinsCounter);
  t.Field("dialogueNotEnoughCash", &WeaponSelectionHandler::dialogueNotEnoughCash);
  t.Field("lockedData", &WeaponSelectionHandler::lockedData);
  t.Field("unlockData", &WeaponSelectionHandler::unlockData);
  t.Field("btnNext", &WeaponSelectionHandler::btnNext);
  t.Field("btnBack", &WeaponSelectionHandler::btnBack);
  t.Field("btnBuyInGame", &WeaponSelectionHandler::btnBuyInGame);
  t.Field("Nextbtn", &WeaponSelectionHandler::Nextbtn);
  t.Field("loadingScreen", &WeaponSelectionHandler::loadingScreen);
  t.Field("objToDisable", &WeaponSelectionHandler::objToDisable);
  t.Method("OnBtnNextClick", &WeaponSelectionHandler::OnBtnNextClick);
  t.Method("OnBtnBackClick", &WeaponSelectionHandler::OnBtnBackClick);
  t.Method("BtnOnBuyClick", &WeaponSelectionHandler::BtnOnBuyClick);
  t.Method("BtnOnEquipClick", &WeaponSelectionHandler::BtnOnEquipClick);
  t.Method("MMSceneTrigger", &WeaponSelectionHandler::MMSceneTrigger);
  t.Method("WeaponFireTesterClick", &WeaponSelectionHandler::WeaponFireTesterClick);
  t.Method("TriggerBtnAdOnCoin", &WeaponSelectionHandler::TriggerBtnAdOnCoin);
  t.Method("TriggerBtnBackSFX", &WeaponSelectionHandler::TriggerBtnBackSFX);
  t.Method("TriggerBtnEquipedSFX", &WeaponSelectionHandler::TriggerBtnEquipedSFX);
  t.Method("EnableWeaponByID", &WeaponSelectionHandler::EnableWeaponByID);
  t.Method("DisablingAllWeaponModel", &WeaponSelectionHandler::DisablingAllWeaponModel);
  t.Method("UpdatingState", &WeaponSelectionHandler::UpdatingState);
  t.Method("waitOnEnableTask", &WeaponSelectionHandler::waitOnEnableTask);
}

void WeaponSelectionHandler::Awake() {
  if (!shs) shs = FindObjectOfType<SoundHandlerScript>();
  // EnableWeaponByID starts the bar fillers from these lists, so they have to be ready before a
  // weapon is shown.
  DeriveStatBars();
}

// The bars of a weapon are its own numbers, carried by its display model.
void WeaponSelectionHandler::DeriveStatBars() {
  const std::size_t count = weaponModels.size();
  // Lists are only lengthened, never cut. A model without WeaponStats keeps the value its list
  // already had, or 0 where resize has just added the entry.
  for (std::vector<float>* list : {&weaponPower, &weaponDamage, &weaponRange, &weaponGrip})
    if (list->size() < count) list->resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const WeaponStats* stats = weaponModels[i] ? weaponModels[i]->GetComponent<WeaponStats>() : nullptr;
    if (!stats) continue;
    const StatBars bars = StatBarsOf(*stats);
    weaponPower[i] = bars.power;
    weaponDamage[i] = bars.damage;
    weaponRange[i] = bars.range;
    weaponGrip[i] = bars.grip;
  }
}

void WeaponSelectionHandler::OnEnable() {
  SetText(coinsCounter, std::to_string(PlayerPrefs::GetInt(PrefKeys::haveCoins)));
  // The bursts wait in scaled time and would crawl or stand still if the scale stayed below 1. The
  // bars wait in real time and do not depend on it.
  if (Time::timeScale() < 1) Time::setTimeScale(1);
  // The method is given by name; the string must stay equal to the one registered in describe.
  Invoke("waitOnEnableTask", kFirstBurstDelay);
  // The saved value is an inventory index and has to be turned into a store position: 11 becomes
  // 6. For a weapon the store does not sell, selectedWeaponID stays as it was.
  if (std::optional<int> position = StorePositionOf(PlayerPrefs::GetInt(PrefKeys::EquipedWeaponID)))
    selectedWeaponID = *position;
  EnableWeaponByID(selectedWeaponID);
}

void WeaponSelectionHandler::waitOnEnableTask() {
  // The store may have been closed during the two seconds since OnEnable.
  if (gameObject().activeInHierarchy()) StartCoroutine(Autoshooting(kBurstPause));
}

void WeaponSelectionHandler::FixedUpdate() {
  // Called on every fixed step of a burst; WeaponFireTesterClick ignores the call while the last
  // shot's animation is still playing.
  if (shooting) WeaponFireTesterClick();
}

void WeaponSelectionHandler::OnDisable() { SetAllActive(objToDisable, false); }

// --- paging and showing ----------------------------------------------------------------------

void WeaponSelectionHandler::OnBtnNextClick() {
  // The position is not clamped here. Staying in range relies on the button being switched off at
  // each end of the list.
  selectedWeaponID += 1;
  EnableWeaponByID(selectedWeaponID);
  if (selectedWeaponID == kLastPosition)
    SetInteractable(btnNext, false);
  else if (selectedWeaponID > 0)
    SetInteractable(btnBack, true);
}

void WeaponSelectionHandler::OnBtnBackClick() {
  selectedWeaponID -= 1;
  EnableWeaponByID(selectedWeaponID);
  // Reaching the first weapon switches this button off; a step back to any other position makes
  // sure Next is usable again.
  if (selectedWeaponID == 0)
    SetInteractable(btnBack, false);
  else if (selectedWeaponID <= kLastPosition)
    SetInteractable(btnNext, true);
}

void WeaponSelectionHandler::EnableWeaponByID(int id) {
  if (dialogueNotEnoughCash) dialogueNotEnoughCash->gameObject().SetActive(false);
  // An id with no tag counts as not owned, so the buy button is shown and nothing is equipped.
  const std::string* tag = EntryAt(weaponsTag, id, "weaponsTag");
  const bool owned = tag && CheckWeaponStatus(*tag);
  SetActive(btnBuyInGame, !owned);
  SetActive(Nextbtn, owned);
  // Bringing an owned weapon into view also equips it: with the usual pairing, paging to position
  // 3 saves inventory index 13. A locked weapon leaves the saved choice alone.
  if (const int* index = owned ? EntryAt(orgWeaponID, id, "orgWeaponID") : nullptr) {
    PlayerPrefs::SetInt(PrefKeys::EquipedWeaponID, *index);
    Log::Info(std::to_string(PlayerPrefs::GetInt(PrefKeys::EquipedWeaponID)) + " Equiped Weapon ID!");
  }
  // The owned and locked groups follow the weapon on view.
  if (tag) CheckWeaponStatusWithID(weaponsTag, id);
  // All models are hidden before the chosen one is shown further down; in the other order the new
  // model would be hidden too.
  DisablingAllWeaponModel();
  // BtnOnBuyClick reads the price back from this label, so it must stay a bare whole number
  // without a currency sign or separators.
  if (const int* price = EntryAt(weaponsAmountInGame, id, "weaponsAmountInGame"))
    SetText(weaponInGameAmountTM, std::to_string(*price));
  StartBarFillers(id);
  if (const std::string* name = EntryAt(weaponsName, id, "weaponsName")) SetText(weaponName, Localization::Translate(*name));
  if (const std::string* info = EntryAt(weaponsInfo, id, "weaponsInfo")) SetText(weaponInfo, Localization::Translate(*info));
  SetEntryActive(weaponModels, id, true, "weaponModels");
  // Repeated here because OnEnable can open the store directly at either end, without going
  // through the paging buttons.
  if (id == kLastPosition)
    SetInteractable(btnNext, false);
  else if (id == 0)
    SetInteractable(btnBack, false);
}

// The fillers of earlier weapons are not stopped: each runs to its own target.
void WeaponSelectionHandler::StartBarFillers(int id) {
  // Each bar is paired with its own list of targets. Where a list has no entry for the id, no
  // filler starts and that bar keeps its present fill.
  const std::pair<Ref<Image>*, const std::vector<float>*> bars[] = {
      {&damageBar, &weaponDamage}, {&powerBar, &weaponPower}, {&rangeBar, &weaponRange}, {&gripBar, &weaponGrip}};
  for (const auto& [bar, targets] : bars)
    if (const float* target = EntryAt(*targets, id, "stat bar targets")) StartCoroutine(BarFiller(*bar, *target));
}

void WeaponSelectionHandler::DisablingAllWeaponModel() { SetAllActive(weaponModels, false); }

// --- ownership -------------------------------------------------------------------------------

bool WeaponSelectionHandler::CheckWeaponStatus(const std::string& weaponTag) const {
  // The tag itself is the preference key, and any value but 0 means owned. Buying here and
  // WeaponGift::Unlock both write 1 to it.
  return PlayerPrefs::GetInt(weaponTag) != 0;
}

// Refreshes only the owned and locked groups. The buy and next buttons are set in
// EnableWeaponByID, so they change at the next redraw.
void WeaponSelectionHandler::UpdatingState(std::string weaponTag) {
  const bool owned = CheckWeaponStatus(weaponTag);
  Log::Info(owned ? "is Unlocked " : "is locked");
  ShowOwnership(owned);
}

void WeaponSelectionHandler::CheckWeaponStatusWithID(const std::vector<std::string>& listTag, int weaponID) {
  const std::string* tag = EntryAt(listTag, weaponID, "weaponsTag");
  if (!tag) return;
  const bool owned = CheckWeaponStatus(*tag);
  Log::Info(owned ? "is Unlocked" : "is locked");
  ShowOwnership(owned);
  // Remembers the last locked weapon shown; viewing an owned one does not clear it.
  if (!owned) SelectedWeaponTag = *tag;
}

void WeaponSelectionHandler::ShowOwnership(bool owned) {
  SetAllActive(unlockData, owned);
  SetAllActive(lockedData, !owned);
}

// --- buying ----------------------------------------------------------------------------------

// The price is the one the label shows. A weapon already owned is never paid for again, though
// its buy button may still be on view after the purchase.
void WeaponSelectionHandler::BtnOnBuyClick() {
  const std::string* tag = EntryAt(weaponsTag, selectedWeaponID, "weaponsTag");
  if (!tag || !weaponInGameAmountTM) return;
  const std::string& shown = weaponInGameAmountTM->text();
  int price = 0;
  auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), price);
  // from_chars stops at the first character it cannot use, so the end has to be checked as well.
  // "1500" is accepted, while "1,500" would parse as 1 with text left over and is refused.
  if (error != std::errc() || end != shown.data() + shown.size()) {
    Log::Error("WeaponSelectionHandler: the price label '" + shown + "' is not a whole number; nothing is bought");
    return;
  }
  // Tested before the balance, so the owner of the weapon is not told that coins are missing.
  if (CheckWeaponStatus(*tag)) {
    Log::Info(*tag + " is owned already; nothing is charged");
    return;
  }
  // A balance equal to the price is enough: 300 coins buy a weapon that costs 300.
  if (PlayerPrefs::GetInt(PrefKeys::haveCoins) < price) {
    const std::string* name = EntryAt(weaponsName, selectedWeaponID, "weaponsName");
    SetText(dialogueNotEnoughCash, "You Don't Have Enough Coins To Buy " + (name ? *name : std::string()) + " !");
    if (dialogueNotEnoughCash) dialogueNotEnoughCash->gameObject().SetActive(true);
    return;
  }
  StartCoroutine(ReductCash(price));
  PlayerPrefs::SetInt(*tag, 1);
  UpdatingState(*tag);
  // A purchase also equips the weapon, saving its inventory index and not its store position.
  if (const int* index = EntryAt(orgWeaponID, selectedWeaponID, "orgWeaponID"))
    PlayerPrefs::SetInt(PrefKeys::EquipedWeaponID, *index);
}

// Writes EquipWeapon, a different key from the EquipedWeaponID that paging and buying save.
void WeaponSelectionHandler::BtnOnEquipClick() { PlayerPrefs::SetInt(PrefKeys::EquipWeapon, selectedWeaponInGameID); }

// The whole price leaves the balance at once; the label counts down after it.
Task WeaponSelectionHandler::ReductCash(int amount) {
  PlayerPrefs::SetInt(PrefKeys::haveCoins, PlayerPrefs::GetInt(PrefKeys::haveCoins) - amount);
  Ref<SoundHandlerScript> sound = FindObjectOfType<SoundHandlerScript>();
  co_await CoinLabelSteps(amount, coinsCounter, sound, CoinStepDirection::Down);
}

// --- bars and demonstration fire -------------------------------------------------------------

Task WeaponSelectionHandler::BarFiller(Ref<Image> filler, float amount) {
  if (!filler) co_return;
  filler->SetFillAmount(0);
  // The image keeps its fill within 0..1, so a target above 1 stops at a full bar.
  const float target = std::min(amount, 1.f);
  // The last step may pass the target: 0.05 is reached by 0.02, 0.04 and 0.06, and the bar rests
  // at about 0.06. The reference is tested again after each wait because the image may be gone by
  // then.
  while (filler && filler->fillAmount() < target) {
    co_await WaitForSecondsRealtime{kBarStepSeconds};
    if (filler) filler->SetFillAmount(filler->fillAmount() + kBarStep);
  }
}

Task WeaponSelectionHandler::Autoshooting(float waitTime) {
  // The loop has no exit of its own. With the pause passed by waitOnEnableTask, a cycle is 0.5 s
  // of fire and 3 s of rest.
  while (true) {
    shooting = true;
    co_await WaitForSeconds{kBurstSeconds};
    shooting = false;
    co_await WaitForSeconds{waitTime};
  }
}

void WeaponSelectionHandler::WeaponFireTesterClick() {
  const Ref<GameObject>* model = EntryAt(weaponModels, selectedWeaponID, "weaponModels");
  Animation* animation = model && *model ? (*model)->GetComponent<Animation>() : nullptr;
  // Waiting for the clip to end sets the rate of fire, and keeps flame and sound to one per shot.
  // A model without an Animation does not fire at all.
  if (!animation || animation->isPlaying()) return;
  animation->Play();
  PlayFlame(flame, selectedWeaponID);
  if (shs) shs->TriggerWeaponSelectionWeaponSFX(selectedWeaponID);
  // The double pistol plays a second flame, kept in the same list at kSecondFlame.
  if (selectedWeaponID == kDoublePistolPosition) PlayFlame(flame, kSecondFlame);
}

// --- leaving ---------------------------------------------------------------------------------

void WeaponSelectionHandler::MMSceneTrigger() { StartCoroutine(LoadLevel(kMainMenuScene)); }

// The name is taken by value so that it belongs to the coroutine and remains valid until the first
// resume.
Task WeaponSelectionHandler::LoadLevel(std::string sceneName) {
  co_await sceneLoad_.Run(std::move(sceneName), loadingScreen, nullptr);
}

void WeaponSelectionHandler::TriggerBtnAdOnCoin() { PlayCue(&SoundHandlerScript::TriggerCoinAdOnSFX); }
void WeaponSelectionHandler::TriggerBtnBackSFX() { PlayCue(&SoundHandlerScript::TriggerBackSFX); }
void WeaponSelectionHandler::TriggerBtnEquipedSFX() { PlayCue(&SoundHandlerScript::TriggerWeaponSwitchSFX); }

}  // namespace kestrel
