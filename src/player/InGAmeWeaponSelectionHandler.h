#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Button;
class InGameINventoryHandler;
class SoundHandlerScript;
class Text;
class WeaponInventory;

// The in-game weapon screen: six category pages that wrap round, on which the player switches to
// an owned weapon or buys a locked one with coins. The game all but stops while it is open (time
// scale 0.0001 with the UI manager's pause flag); every way of closing it deactivates its object,
// which runs the closing steps. Per-category lists are indexed by the weapon's slot in it.
class InGAmeWeaponSelectionHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<InGAmeWeaponSelectionHandler>& t);

  static constexpr float kOpenTimeScale = 0.0001f;
  static constexpr int kPageCount = 6;

  std::vector<Ref<GameObject>> weaponScreens;  // one page per category, each with an Animator ("isOn")
  std::vector<std::string> listNames;
  Ref<Text> listNameTM;
  int currentListID = 0;
  Ref<Text> coinsTM;
  Ref<WeaponInventory> weaponHandler;
  Ref<GameObject> NotEnoughCashScreen;
  Ref<GameObject> btnExit;
  Ref<GameObject> btnNotEnoughCashBAck;
  Ref<GameObject> btnAdOn;
  Ref<InGameINventoryHandler> pistolHandler;

  std::vector<std::string> pistolsTag;
  std::vector<Ref<Button>> btnPistols;
  std::vector<Ref<GameObject>> pistolsLock;
  std::vector<int> pistolsAmount;
  std::vector<int> pistolInGameID;
  std::vector<Ref<GameObject>> pistolsSprites;

  std::vector<std::string> riflesTag;
  std::vector<Ref<Button>> btnRifles;
  std::vector<Ref<GameObject>> riflesLock;
  std::vector<int> riflesAmount;
  std::vector<int> rifleInGameID;
  std::vector<Ref<GameObject>> riflesSprites;

  std::vector<std::string> smgsTag;
  std::vector<Ref<Button>> btnSMG;
  std::vector<Ref<GameObject>> SMGLock;
  std::vector<int> smgsAmount;
  std::vector<int> smgInGameID;
  std::vector<Ref<GameObject>> smgSprites;

  std::vector<std::string> shotgunsTag;
  std::vector<Ref<Button>> btnShotguns;
  std::vector<Ref<GameObject>> shotgunLock;
  std::vector<int> shotgunsAmount;
  std::vector<int> shotgunInGameID;
  std::vector<Ref<GameObject>> shotgunSprites;

  std::vector<std::string> snipersTag;
  std::vector<Ref<Button>> btnSnipers;
  std::vector<Ref<GameObject>> sniperLock;
  std::vector<int> snipersAmount;
  std::vector<int> sniperInGameID;
  std::vector<Ref<GameObject>> snipersSprites;

  std::vector<std::string> rpgsTag;
  std::vector<Ref<Button>> btnRPG;
  std::vector<Ref<GameObject>> rpgLock;
  std::vector<int> rpgAmount;
  std::vector<int> rpgInGameID;
  std::vector<Ref<GameObject>> rpgsSprites;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void TriggerScreen(int screenID);
  void BtnOnNextClick();
  void BtnOnBackClick();
  void DisableAllScreens();
  void EquipPistolWeapon(int weaponID);
  void EquipRifleWeapon(int weaponID);
  void EquipSMGWeapon(int weaponID);
  void EquipShotgunWeapon(int weaponID);
  void EquipSniperWeapon(int weaponID);
  void EquipRPGWeapon(int weaponID);
  void SettingWeaponStatus(const std::vector<std::string>& gunsTag, const std::vector<Ref<Button>>& btns,
                           const std::vector<Ref<GameObject>>& gunsLock);
  void SetSelectedWeaponIcon(const std::vector<Ref<GameObject>>& spriteArr, int weaponID);

  // One category's lists, as the screen reads them.
  struct Category {
    const char* name;
    std::vector<std::string>& tags;
    std::vector<Ref<Button>>& buttons;
    std::vector<Ref<GameObject>>& locks;
    std::vector<int>& prices;
    std::vector<int>& inGameIDs;
    std::vector<Ref<GameObject>>& icons;
  };
  // The six categories in page order: pistols, rifles, SMGs, shotguns, snipers, RPGs.
  std::vector<Category> Categories();

 private:
  void EquipWeapon(const Category& category, int weaponID);
  void ShowNotEnoughCash();
  Task ReductCash(int amount);

  Ref<SoundHandlerScript> shs;
};

}  // namespace kestrel
