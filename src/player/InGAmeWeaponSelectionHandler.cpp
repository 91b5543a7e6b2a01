/*
 * Runs the weapon shop that opens over a mission. OnEnable slows time, raises the pause hook,
 * shows the coins and first page, and unlocks what the store marks as owned; OnDisable undoes the
 * slowdown and pause. The per-category Equip methods all lead to EquipWeapon, which takes its
 * lists from Categories and either equips, sells or refuses. Ownership and coins live in
 * PlayerPrefs, so each press decides on stored values and not on what the buttons show.
 */
#include "player/InGAmeWeaponSelectionHandler.h"

#include "core/CoinLabelSteps.h"
#include "core/ListEntry.h"
#include "core/PrefKeys.h"
#include "core/SoundHandlerScript.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/Hook.h"
#include "platform/kits/WeaponInventory.h"
#include "player/InGameINventoryHandler.h"
#include "player/WeaponScreenHooks.h"

namespace kestrel {

namespace {

// The Animator parameter that the pages must define; SetPageOn sets it to slide a page in or out.
constexpr const char* kPageOn = "isOn";

void SetPageOn(GameObject& page, bool on) {
  if (Animator* animator = page.GetComponent<Animator>()) animator->SetBool(kPageOn, on);
}

}  // namespace

// The sound handler is left out here because Awake looks it up in the scene.
void InGAmeWeaponSelectionHandler::describe(TypeBuilder<InGAmeWeaponSelectionHandler>& t) {
  using H = InGAmeWeaponSelectionHandler;
  t.Base<Behaviour>();
  t.Field("weaponScreens", &H::weaponScreens);
  t.Field("listNames", &H::listNames);
  t.Field("listNameTM", &H::listNameTM);
  t.Field("currentListID", &H::currentListID);
  t.Field("coinsTM", &H::coinsTM);
  t.Field("weaponHandler", &H::weaponHandler);
  t.Field("NotEnoughCashScreen", &H::NotEnoughCashScreen);
  t.Field("btnExit", &H::btnExit);
  t.Field("btnNotEnoughCashBAck", &H::btnNotEnoughCashBAck);
  t.Field("btnAdOn", &H::btnAdOn);
  t.Field("pistolHandler", &H::pistolHandler);
  t.Field("pistolsTag", &H::pistolsTag);
  t.Field("btnPistols", &H::btnPistols);
  t.Field("pistolsLock", &H::pistolsLock);
  t.Field("pistolsAmount", &H::pistolsAmount);
  t.Field("pistolInGameID", &H::pistolInGameID);
  t.Field("pistolsSprites", &H::pistolsSprites);
  t.Field("riflesTag", &H::riflesTag);
  t.Field("btnRifles", &H::btnRifles);
  t.Field("riflesLock", &H::riflesLock);
  t.Field("riflesAmount", &H::riflesAmount);
  t.Field("rifleInGameID", &H::rifleInGameID);
  t.Field("riflesSprites", &H::riflesSprites);
  t.Field("smgsTag", &H::smgsTag);
  t.Field("btnSMG", &H::btnSMG);
  t.Field("SMGLock", &H::SMGLock);
  t.Field("smgsAmount", &H::smgsAmount);
  t.Field("smgInGameID", &H::smgInGameID);
  t.Field("smgSprites", &H::smgSprites);
  t.Field("shotgunsTag", &H::shotgunsTag);
  t.Field("btnShotguns", &H::btnShotguns);
  t.Field("shotgunLock", &H::shotgunLock);
  t.Field("shotgunsAmount", &H::shotgunsAmount);
  t.Field("shotgunInGameID", &H::shotgunInGameID);
  t.Field("shotgunSprites", &H::shotgunSprites);
  t.Field("snipersTag", &H::snipersTag);
  t.Field("btnSnipers", &H::btnSnipers);
  t.Field("sniperLock", &H::sniperLock);
  t.Field("snipersAmount", &H::snipersAmount);
  t.Field("sniperInGameID", &H::sniperInGameID);
  t.Field("snipersSprites", &H::snipersSprites);
  t.Field("rpgsTag", &H::rpgsTag);
  t.Field("btnRPG", &H::btnRPG);
  t.Field("rpgLock", &H::rpgLock);
  t.Field("rpgAmount", &H::rpgAmount);
  t.Field("rpgInGameID", &H::rpgInGameID);
  t.Field("rpgsSprites", &H::rpgsSprites);
  t.Method("TriggerScreen", &H::TriggerScreen);
  t.Method("BtnOnNextClick", &H::BtnOnNextClick);
  t.Method("BtnOnBackClick", &H::BtnOnBackClick);
  t.Method("DisableAllScreens", &H::DisableAllScreens);
  t.Method("EquipPistolWeapon", &H::EquipPistolWeapon);
  t.Method("EquipRifleWeapon", &H::EquipRifleWeapon);
  t.Method("EquipSMGWeapon", &H::EquipSMGWeapon);
  t.Method("EquipShotgunWeapon", &H::EquipShotgunWeapon);
  t.Method("EquipSniperWeapon", &H::EquipSniperWeapon);
  t.Method("EquipRPGWeapon", &H::EquipRPGWeapon);
}

// Builds a fresh list on each call, but its entries are references to this object's own vectors,
// so nothing is copied and edits to the fields show at once. Position matters: the Equip methods
// pick categories by the fixed numbers 0 to 5. Within a row, prices come before inventory indexes;
// both are int vectors, so swapping them would still compile.
std::vector<InGAmeWeaponSelectionHandler::Category> InGAmeWeaponSelectionHandler::Categories() {
  return {
      {"pistols", pistolsTag, btnPistols, pistolsLock, pistolsAmount, pistolInGameID, pistolsSprites},
      {"rifles", riflesTag, btnRifles, riflesLock, riflesAmount, rifleInGameID, riflesSprites},
      {"SMGs", smgsTag, btnSMG, SMGLock, smgsAmount, smgInGameID, smgSprites},
      {"shotguns", shotgunsTag, btnShotguns, shotgunLock, shotgunsAmount, shotgunInGameID, shotgunSprites},
      {"snipers", snipersTag, btnSnipers, sniperLock, snipersAmount, sniperInGameID, snipersSprites},
      {"RPGs", rpgsTag, btnRPG, rpgLock, rpgAmount, rpgInGameID, rpgsSprites},
  };
}

// The result may be empty, which is why EquipWeapon tests it before playing a sound.
void InGAmeWeaponSelectionHandler::Awake() { shs = FindObjectOfType<SoundHandlerScript>(); }

// --- opening and closing ---------------------------------------------------------------------

void InGAmeWeaponSelectionHandler::OnEnable() {
  // At 0.0001, one real second advances scaled time by only 0.1 ms, so whatever must move while
  // the screen is open has to run on real time.
  Time::setTimeScale(kOpenTimeScale);
  Raise(WeaponScreenHooks::Get().setGamePause, true);
  if (coinsTM) coinsTM->SetText(std::to_string(PlayerPrefs::GetInt(PrefKeys::haveCoins)));
  TriggerScreen(0);
  // Repeated on each opening, so weapons that became owned elsewhere since the last one are
  // unlocked too.
  for (const Category& category : Categories()) SettingWeaponStatus(category.tags, category.buttons, category.locks);
}

// The counterpart of OnEnable, run however the object gets deactivated. It always sets the time
// scale to 1 and does not bring back an earlier value. Setting isOnce makes the inventory panel
// skip switching its buttons off the next time it opens.
void InGAmeWeaponSelectionHandler::OnDisable() {
  if (pistolHandler) pistolHandler->isOnce = true;
  SetAllActive(weaponScreens, false);
  Raise(WeaponScreenHooks::Get().setGamePause, false);
  Time::setTimeScale(1);
}

// --- pages -----------------------------------------------------------------------------------

// Every page on view slides out ("isOn" false) and the chosen one comes in.
void InGAmeWeaponSelectionHandler::TriggerScreen(int screenID) {
  // Stored before the lookups below, so Next and Back count from this number even when a list has
  // no entry for it.
  currentListID = screenID;
  // Pages are only told to slide out, not deactivated, so the animation can be seen. If the chosen
  // page is already showing, it gets false here and true at the end, and so stays in.
  for (const Ref<GameObject>& page : weaponScreens)
    if (page && page->activeSelf()) SetPageOn(*page, false);
  if (const std::string* title = EntryAt(listNames, screenID, "listNames"); title && listNameTM)
    listNameTM->SetText(Localization::Translate(*title));
  const Ref<GameObject>* page = EntryAt(weaponScreens, screenID, "weaponScreens");
  // With no page in that slot, the title has already changed and the old pages are leaving, but
  // nothing comes in.
  if (!page || !*page) return;
  (*page)->SetActive(true);
  // Comes after SetActive, since the page may have been inactive until then.
  SetPageOn(**page, true);
}

// Wraps from the last page to the first: 4 goes to 5, and 5 goes to 0.
void InGAmeWeaponSelectionHandler::BtnOnNextClick() { TriggerScreen(currentListID >= kPageCount - 1 ? 0 : currentListID + 1); }
// Wraps the other way: 1 goes to 0, and 0 goes to 5.
void InGAmeWeaponSelectionHandler::BtnOnBackClick() { TriggerScreen(currentListID <= 0 ? kPageCount - 1 : currentListID - 1); }

// Hides only the pages. This object is not deactivated here, so the time scale and pause flag are
// left as they are.
void InGAmeWeaponSelectionHandler::DisableAllScreens() {
  Raise(WeaponScreenHooks::Get().tutorialWeaponStep);
  SetAllActive(weaponScreens, false);
}

// --- weapons ---------------------------------------------------------------------------------

void InGAmeWeaponSelectionHandler::SettingWeaponStatus(const std::vector<std::string>& gunsTag,
                                                       const std::vector<Ref<Button>>& btns,
                                                       const std::vector<Ref<GameObject>>& gunsLock) {
  // This only ever unlocks: a weapon stored as 0 keeps the button and lock state it had. The lists
  // may differ in length; a button without a tag is skipped, and one without a lock is still
  // enabled.
  for (std::size_t i = 0; i < btns.size(); ++i) {
    if (i >= gunsTag.size() || PlayerPrefs::GetInt(gunsTag[i]) == 0) continue;
    if (btns[i]) btns[i]->interactable = true;
    if (i < gunsLock.size()) SetActive(gunsLock[i], false);
  }
}

// Its arguments are not used: every icon of every category goes off.
void InGAmeWeaponSelectionHandler::SetSelectedWeaponIcon(const std::vector<Ref<GameObject>>&, int) {
  for (const Category& category : Categories()) SetAllActive(category.icons, false);
}

// Categories returns a temporary, but it lives until the end of the full expression, so the
// reference passed on is valid throughout EquipWeapon. The same holds for the five methods below.
void InGAmeWeaponSelectionHandler::EquipPistolWeapon(int weaponID) { EquipWeapon(Categories()[0], weaponID); }
void InGAmeWeaponSelectionHandler::EquipRifleWeapon(int weaponID) { EquipWeapon(Categories()[1], weaponID); }
void InGAmeWeaponSelectionHandler::EquipSMGWeapon(int weaponID) { EquipWeapon(Categories()[2], weaponID); }
void InGAmeWeaponSelectionHandler::EquipShotgunWeapon(int weaponID) { EquipWeapon(Categories()[3], weaponID); }
void InGAmeWeaponSelectionHandler::EquipSniperWeapon(int weaponID) { EquipWeapon(Categories()[4], weaponID); }
void InGAmeWeaponSelectionHandler::EquipRPGWeapon(int weaponID) { EquipWeapon(Categories()[5], weaponID); }

// An owned weapon is switched to for this mission and closes the screen; a locked one is bought
// (not switched to: a second press equips it) or, short of coins, the not-enough-coins page shows.
void InGAmeWeaponSelectionHandler::EquipWeapon(const Category& category, int weaponID) {
  // Played for every press, including one that ends in a refusal or finds no entry.
  if (shs) shs->TriggerWeaponSwitchSFX();
  const std::string* tag = EntryAt(category.tags, weaponID, category.name);
  const int* index = EntryAt(category.inGameIDs, weaponID, category.name);
  const int* price = EntryAt(category.prices, weaponID, category.name);
  // The slot must exist in all three lists; a gap in one ends the press before any coins or stored
  // values change.
  if (!tag || !index || !price) return;
  if (PlayerPrefs::GetInt(*tag) != 0) {
    Raise(WeaponScreenHooks::Get().tutorialWeaponStep);
    if (weaponHandler) weaponHandler->SwitchWeapon(*index);
    PlayerPrefs::SetInt(PrefKeys::EquipWeapon, *index);
    // All icons go off first, then the chosen one goes on, so a single icon is lit across the six
    // categories. The reverse order would leave none.
    SetSelectedWeaponIcon(category.icons, weaponID);
    SetEntryActive(category.icons, weaponID, true, category.name);
    // Runs OnDisable, which returns the game to normal speed, so it comes after the switch has
    // been made and stored.
    gameObject().SetActive(false);
    return;
  }
  // A balance equal to the price is enough: 500 coins buy a weapon costing 500 and leave 0.
  if (PlayerPrefs::GetInt(PrefKeys::haveCoins) < *price) {
    ShowNotEnoughCash();
    return;
  }
  // The price is passed by value because the coroutine can outlive this call and the category it
  // came from.
  StartCoroutine(ReductCash(*price));
  if (std::size_t(weaponID) < category.locks.size()) SetActive(category.locks[std::size_t(weaponID)], false);
  // From here on the weapon counts as owned, so the next press takes the equip branch above.
  PlayerPrefs::SetInt(*tag, 1);
}

// Replaces the exit button with the one that leads back; this class does not reverse the swap.
void InGAmeWeaponSelectionHandler::ShowNotEnoughCash() {
  Log::Info("You Don't Have Enough Cash!");
  SetActive(NotEnoughCashScreen, true);
  SetActive(btnNotEnoughCashBAck, true);
  SetActive(btnExit, false);
  SetActive(btnAdOn, false);
}

// The balance drops at once; the label counts down on real time while the game is all but
// stopped.
Task InGAmeWeaponSelectionHandler::ReductCash(int amount) {
  // Written before the first wait, so the charge does not depend on the label finishing its count.
  // With 500 coins and a price of 300, 200 is stored straight away.
  PlayerPrefs::SetInt(PrefKeys::haveCoins, PlayerPrefs::GetInt(PrefKeys::haveCoins) - amount);
  co_await CoinLabelSteps(amount, coinsTM, shs, CoinStepDirection::Down);
}

}  // namespace kestrel
