#pragma once
#include <optional>
#include <vector>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class AudioSource;

// The game's audio manager: every sound of the game's own code is one of its named cues, and it
// decides the clip, the source, looping and volume. Music plays on `bgSource`, every effect is a
// one-shot on `otherSource`. It lives from the first scene that holds it to the end of the run.
class SoundHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<SoundHandlerScript>& t);

  static inline Ref<SoundHandlerScript> Insatnce;

  Ref<AudioSource> bgSource;
  Ref<AudioSource> otherSource;

  ClipRef mmBG;
  ClipRef LWSBG;
  std::vector<ClipRef> gameplayBG;
  std::vector<ClipRef> cutSceneBG;
  std::vector<ClipRef> missionCompleteFailedClips;  // [0] victory, [1] defeat
  ClipRef btnStoreSFX;
  ClipRef btnLevelClickSFX;
  ClipRef btnEnvClickSFX;
  std::vector<ClipRef> weaponType;
  std::vector<ClipRef> pistolReadySFX;
  std::vector<ClipRef> RifleReadySFX;
  std::vector<ClipRef> SMGReadySFX;
  std::vector<ClipRef> ShotgunReadySFX;
  std::vector<ClipRef> SniperReadySFX;
  std::vector<ClipRef> RPGReadySFX;
  ClipRef weaponSwitchSFX;
  ClipRef desDialogueSFX;
  ClipRef btnOkAppear;
  ClipRef btnPause;
  ClipRef ironSightSFX;
  ClipRef showInventorySFX;
  ClipRef headshotSFX;
  std::vector<ClipRef> dieSFX;
  ClipRef playerDeadSound;
  ClipRef btnForwardSFX;
  ClipRef btnBackSFX;
  ClipRef btnAddCoinSFX;
  ClipRef btnNoSFX;
  ClipRef btnYesSFX;
  ClipRef btnNormalSFX;
  ClipRef coinSFX;
  ClipRef starSFX;
  ClipRef typingSFX;
  ClipRef timerTik;
  std::vector<ClipRef> weaponFireSfx;  // by store weapon id
  std::vector<ClipRef> buttonClicks;
  std::vector<ClipRef> hitCompanionMembersVO;
  std::vector<ClipRef> hitEnemyMembersVO;
  std::vector<ClipRef> matchWinVO;
  std::vector<ClipRef> matchLossVO;
  std::vector<ClipRef> takingLeadVO;
  std::vector<ClipRef> losingLeadVO;
  std::vector<ClipRef> reloadingVO;
  std::vector<ClipRef> atStartVO;
  std::vector<ClipRef> atSoloStart;
  std::vector<ClipRef> atSoloEnemyKill;
  std::vector<ClipRef> atSoloExplosion;
  std::vector<ClipRef> atSoloGrenadeThrow;
  std::vector<ClipRef> atWirelesscallorder;
  ClipRef atWirelesstart;
  std::vector<ClipRef> missionstartgo;
  ClipRef tdmSlam;
  std::vector<ClipRef> apperingSFX;

  void Awake() override;

  // Music, on `bgSource`.
  void TriggerMMSelectionBG();
  void TriggerLWSelection();
  void TriggerGameplay(int soundID);
  void TriggerCutScene(int soundID);
  void TriggerWinLoss(int soundID);
  void TriggerPlayerDeadSFX();

  // Effects with a fixed clip.
  void TriggerStoreSFX();
  void TriggerLevelClickSFX();
  void TriggerEnvSFX();
  void TriggerDesDialogueSFX();
  void TriggerBtnPauseSfx();
  void TriggerBtnAppearSFX();
  void TriggerIronSightSFX();
  void TriggerShowInventorySFX();
  void TriggerBackSFX();
  void TriggerForwardSFX();
  void TriggerCoinAdOnSFX();
  void TriggerBtnYesSFX();
  void TriggerBtnNoSFX();
  void TriggerBtnNormalSFX();
  void TriggerWeaponSwitchSFX();
  void TriggerTimerSFX();
  void WirelessStart();
  void TriggerWinSlam();
  void TriggerHeadShotSFX();
  void CoinsAdOnSFX();
  void TriggerStarSFX();
  void TriggerTypingSFX();

  // Effects with a clip picked by the argument.
  void TriggerPistolSFX(int weaponID);
  void TriggerRifleSFX(int weaponID);
  void TriggerSMGSFX(int weaponID);
  void TriggerShotgunSFX(int weaponID);
  void TriggerSniperSFX(int weaponID);
  void TriggerRPGSFX(int weaponID);
  void TriggerWeaponType(int weaponID);
  void TriggerWeaponSelectionWeaponSFX(int id);
  void BtnClickSFX(int id);

  // Effects with a clip picked at random.
  void MissionStart();
  void Wirelesscall();
  void TriggerDieSFX();
  void TriggerAtStartVO();
  void AtSoloAtStart();
  void AtSoloEnemyKill();
  void AtSoloExplosion();
  void AtSoloGrenadeThrow();
  void TriggerMatchWinVO();
  void TriggerMatchLossVO();
  void TriggerTakingLeadVO();
  void TriggerLosingLeadVO();
  void TriggerReloadingVO();
  void TriggerGettingHit();
  void TriggerGivingHit();
  void TriggerWindowApperSFX();

 private:
  // Replaces the music: clip, volume and (when given) loop, then plays from the start.
  void PlayMusic(const ClipRef& clip, float volume, std::optional<bool> loop);
  void PlayEffect(const ClipRef& clip, float volumeScale = 1);
  void PlayEffectAt(const std::vector<ClipRef>& clips, int index, const char* array);
  void PlayRandomEffect(const std::vector<ClipRef>& clips, float volumeScale, const char* array);
  // The clip at `index`, or null (logged) when the index lies outside the array.
  static const ClipRef* ClipAt(const std::vector<ClipRef>& clips, int index, const char* array);
};

}  // namespace kestrel
