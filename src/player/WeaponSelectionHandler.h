#pragma once
#include <string>
#include <vector>

#include "core/GuardedSceneLoad.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Button;
class Image;
class SoundHandlerScript;
class Text;

// The weapon store, the whole screen of its own scene: one weapon of ten on view with its model,
// stat bars, name, description and price. Paging to an owned weapon equips it; a locked one is
// bought with coins. While the store is up the weapon on view fires a short burst every few
// seconds. Per-weapon lists are indexed by store position.
class WeaponSelectionHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<WeaponSelectionHandler>& t);

  // The last store position; the first is 0.
  static constexpr int kLastPosition = 9;
  // The store position of the double pistol, whose second flame is `flame` entry 10.
  static constexpr int kDoublePistolPosition = 4;
  static constexpr int kSecondFlame = 10;

  std::vector<Ref<GameObject>> weaponModels;  // each with an Animation: its firing animation
  // Bar targets (fill amounts). A position whose model carries the weapon's WeaponStats takes
  // all four from those numbers when the store is created.
  std::vector<float> weaponPower;
  std::vector<float> weaponDamage;
  std::vector<float> weaponRange;
  std::vector<float> weaponGrip;
  std::vector<int> weaponsAmountInGame;  // price in coins
  std::vector<std::string> weaponsTag;
  std::vector<int> orgWeaponID;  // inventory index; follows the store's fixed table
  std::vector<std::string> weaponsName;
  std::vector<std::string> weaponsInfo;
  std::vector<Ref<GameObject>> flame;  // muzzle flame per position, played through its Animation
  int selectedWeaponID = 0;
  int selectedWeaponInGameID = 0;
  std::string SelectedWeaponTag;
  Ref<Image> powerBar;
  Ref<Image> damageBar;
  Ref<Image> gripBar;
  Ref<Image> rangeBar;
  Ref<Text> weaponInGameAmountTM;
  Ref<Text> weaponName;
  Ref<Text> weaponInfo;
  Ref<Text> coinsCounter;
  Ref<Text> dialogueNotEnoughCash;
  std::vector<Ref<GameObject>> lockedData;
  std::vector<Ref<GameObject>> unlockData;
  Ref<Button> btnNext;
  Ref<Button> btnBack;
  Ref<GameObject> btnBuyInGame;
  Ref<GameObject> Nextbtn;
  Ref<GameObject> loadingScreen;
  std::vector<Ref<GameObject>> objToDisable;

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnDisable() override;

  // Buttons.
  void OnBtnNextClick();
  void OnBtnBackClick();
  void BtnOnBuyClick();
  void BtnOnEquipClick();
  void MMSceneTrigger();
  void WeaponFireTesterClick();
  void TriggerBtnAdOnCoin();
  void TriggerBtnBackSFX();
  void TriggerBtnEquipedSFX();

  void EnableWeaponByID(int id);
  void DisablingAllWeaponModel();
  void UpdatingState(std::string weaponTag);
  bool CheckWeaponStatus(const std::string& weaponTag) const;
  void CheckWeaponStatusWithID(const std::vector<std::string>& listTag, int weaponID);
  // The delayed call two seconds after opening: the demonstration fire begins.
  void waitOnEnableTask();

  bool shootingNow() const { return shooting; }

 private:
  void DeriveStatBars();
  void ShowOwnership(bool owned);
  void StartBarFillers(int id);
  Task ReductCash(int amount);
  Task BarFiller(Ref<Image> filler, float amount);
  Task Autoshooting(float waitTime);
  Task LoadLevel(std::string sceneName);

  Ref<SoundHandlerScript> shs;
  bool shooting = false;
  GuardedSceneLoad sceneLoad_;
};

}  // namespace kestrel
