/*
 * Plays the game's sounds through two audio sources: bgSource holds one music clip at a time, and
 * otherSource takes one-shot effects and voices. The public cues choose a clip, a volume and
 * sometimes a loop setting, then go through PlayMusic, PlayEffect, PlayEffectAt or
 * PlayRandomEffect. Picks from an array pass through ClipAt, which turns an index out of range
 * into a log line and silence. The music source keeps its clip, volume, loop and enabled settings
 * between cues, so what a music cue does can depend on the cues before it.
 */
#include "core/SoundHandlerScript.h"

#include <string>

#include "core/KeepFirstInstance.h"
#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

// The strings repeat the member spellings exactly, odd ones such as "apperingSFX" and
// "CoinsAdOnSFX" included. Renaming a member does not rename its string, so the two have to be
// kept in step by hand.
void SoundHandlerScript::describe(TypeBuilder<SoundHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("bgSource", &SoundHandlerScript::bgSource);
  t.Field("otherSource", &SoundHandlerScript::otherSource);
  t.Field("mmBG", &SoundHandlerScript::mmBG);
  t.Field("LWSBG", &SoundHandlerScript::LWSBG);
  t.Field("gameplayBG", &SoundHandlerScript::gameplayBG);
  t.Field("cutSceneBG", &SoundHandlerScript::cutSceneBG);
  t.Field("missionCompleteFailedClips", &SoundHandlerScript::missionCompleteFailedClips);
  t.Field("btnStoreSFX", &SoundHandlerScript::btnStoreSFX);
  t.Field("btnLevelClickSFX", &SoundHandlerScript::btnLevelClickSFX);
  t.Field("btnEnvClickSFX", &SoundHandlerScript::btnEnvClickSFX);
  t.Field("weaponType", &SoundHandlerScript::weaponType);
  t.Field("pistolReadySFX", &SoundHandlerScript::pistolReadySFX);
  t.Field("RifleReadySFX", &SoundHandlerScript::RifleReadySFX);
  t.Field("SMGReadySFX", &SoundHandlerScript::SMGReadySFX);
  t.Field("ShotgunReadySFX", &SoundHandlerScript::ShotgunReadySFX);
  t.Field("SniperReadySFX", &SoundHandlerScript::SniperReadySFX);
  t.Field("RPGReadySFX", &SoundHandlerScript::RPGReadySFX);
  t.Field("weaponSwitchSFX", &SoundHandlerScript::weaponSwitchSFX);
  t.Field("desDialogueSFX", &SoundHandlerScript::desDialogueSFX);
  t.Field("btnOkAppear", &SoundHandlerScript::btnOkAppear);
  t.Field("btnPause", &SoundHandlerScript::btnPause);
  t.Field("ironSightSFX", &SoundHandlerScript::ironSightSFX);
  t.Field("showInventorySFX", &SoundHandlerScript::showInventorySFX);
  t.Field("headshotSFX", &SoundHandlerScript::headshotSFX);
  t.Field("dieSFX", &SoundHandlerScript::dieSFX);
  t.Field("playerDeadSound", &SoundHandlerScript::playerDeadSound);
  t.Field("btnForwardSFX", &SoundHandlerScript::btnForwardSFX);
  t.Field("btnBackSFX", &SoundHandlerScript::btnBackSFX);
  t.Field("btnAddCoinSFX", &SoundHandlerScript::btnAddCoinSFX);
  t.Field("btnNoSFX", &SoundHandlerScript::btnNoSFX);
  t.Field("btnYesSFX", &SoundHandlerScript::btnYesSFX);
  t.Field("btnNormalSFX", &SoundHandlerScript::btnNormalSFX);
  t.Field("coinSFX", &SoundHandlerScript::coinSFX);
  t.Field("starSFX", &SoundHandlerScript::starSFX);
  t.Field("typingSFX", &SoundHandlerScript::typingSFX);
  t.Field("timerTik", &SoundHandlerScript::timerTik);
  t.Field("weaponFireSfx", &SoundHandlerScript::weaponFireSfx);
  t.Field("buttonClicks", &SoundHandlerScript::buttonClicks);
  t.Field("hitCompanionMembersVO", &SoundHandlerScript::hitCompanionMembersVO);
  t.Field("hitEnemyMembersVO", &SoundHandlerScript::hitEnemyMembersVO);
  t.Field("matchWinVO", &SoundHandlerScript::matchWinVO);
  t.Field("matchLossVO", &SoundHandlerScript::matchLossVO);
  t.Field("takingLeadVO", &SoundHandlerScript::takingLeadVO);
  t.Field("losingLeadVO", &SoundHandlerScript::losingLeadVO);
  t.Field("reloadingVO", &SoundHandlerScript::reloadingVO);
  t.Field("atStartVO", &SoundHandlerScript::atStartVO);
  t.Field("atSoloStart", &SoundHandlerScript::atSoloStart);
  t.Field("atSoloEnemyKill", &SoundHandlerScript::atSoloEnemyKill);
  t.Field("atSoloExplosion", &SoundHandlerScript::atSoloExplosion);
  t.Field("atSoloGrenadeThrow", &SoundHandlerScript::atSoloGrenadeThrow);
  t.Field("atWirelesscallorder", &SoundHandlerScript::atWirelesscallorder);
  t.Field("atWirelesstart", &SoundHandlerScript::atWirelesstart);
  t.Field("missionstartgo", &SoundHandlerScript::missionstartgo);
  t.Field("tdmSlam", &SoundHandlerScript::tdmSlam);
  t.Field("apperingSFX", &SoundHandlerScript::apperingSFX);
  // The cues listed from here on take either no argument or a single int. The private steps behind
  // them, such as PlayMusic and ClipAt, are not listed.
  t.Method("TriggerMMSelectionBG", &SoundHandlerScript::TriggerMMSelectionBG);
  t.Method("TriggerLWSelection", &SoundHandlerScript::TriggerLWSelection);
  t.Method("TriggerGameplay", &SoundHandlerScript::TriggerGameplay);
  t.Method("TriggerCutScene", &SoundHandlerScript::TriggerCutScene);
  t.Method("TriggerWinLoss", &SoundHandlerScript::TriggerWinLoss);
  t.Method("TriggerPlayerDeadSFX", &SoundHandlerScript::TriggerPlayerDeadSFX);
  t.Method("TriggerStoreSFX", &SoundHandlerScript::TriggerStoreSFX);
  t.Method("TriggerLevelClickSFX", &SoundHandlerScript::TriggerLevelClickSFX);
  t.Method("TriggerEnvSFX", &SoundHandlerScript::TriggerEnvSFX);
  t.Method("TriggerDesDialogueSFX", &SoundHandlerScript::TriggerDesDialogueSFX);
  t.Method("TriggerBtnPauseSfx", &SoundHandlerScript::TriggerBtnPauseSfx);
  t.Method("TriggerBtnAppearSFX", &SoundHandlerScript::TriggerBtnAppearSFX);
  t.Method("TriggerIronSightSFX", &SoundHandlerScript::TriggerIronSightSFX);
  t.Method("TriggerShowInventorySFX", &SoundHandlerScript::TriggerShowInventorySFX);
  t.Method("TriggerBackSFX", &SoundHandlerScript::TriggerBackSFX);
  t.Method("TriggerForwardSFX", &SoundHandlerScript::TriggerForwardSFX);
  t.Method("TriggerCoinAdOnSFX", &SoundHandlerScript::TriggerCoinAdOnSFX);
  t.Method("TriggerBtnYesSFX", &SoundHandlerScript::TriggerBtnYesSFX);
  t.Method("TriggerBtnNoSFX", &SoundHandlerScript::TriggerBtnNoSFX);
  t.Method("TriggerBtnNormalSFX", &SoundHandlerScript::TriggerBtnNormalSFX);
  t.Method("TriggerWeaponSwitchSFX", &SoundHandlerScript::TriggerWeaponSwitchSFX);
  t.Method("TriggerTimerSFX", &SoundHandlerScript::TriggerTimerSFX);
  t.Method("WirelessStart", &SoundHandlerScript::WirelessStart);
  t.Method("TriggerWinSlam", &SoundHandlerScript::TriggerWinSlam);
  t.Method("TriggerHeadShotSFX", &SoundHandlerScript::TriggerHeadShotSFX);
  t.Method("CoinsAdOnSFX", &SoundHandlerScript::CoinsAdOnSFX);
  t.Method("TriggerStarSFX", &SoundHandlerScript::TriggerStarSFX);
  t.Method("TriggerTypingSFX", &SoundHandlerScript::TriggerTypingSFX);
  t.Method("TriggerPistolSFX", &SoundHandlerScript::TriggerPistolSFX);
  t.Method("TriggerRifleSFX", &SoundHandlerScript::TriggerRifleSFX);
  t.Method("TriggerSMGSFX", &SoundHandlerScript::TriggerSMGSFX);
  t.Method("TriggerShotgunSFX", &SoundHandlerScript::TriggerShotgunSFX);
  t.Method("TriggerSniperSFX", &SoundHandlerScript::TriggerSniperSFX);
  t.Method("TriggerRPGSFX", &SoundHandlerScript::TriggerRPGSFX);
  t.Method("TriggerWeaponType", &SoundHandlerScript::TriggerWeaponType);
  t.Method("TriggerWeaponSelectionWeaponSFX", &SoundHandlerScript::TriggerWeaponSelectionWeaponSFX);
  t.Method("BtnClickSFX", &SoundHandlerScript::BtnClickSFX);
  t.Method("MissionStart", &SoundHandlerScript::MissionStart);
  t.Method("Wirelesscall", &SoundHandlerScript::Wirelesscall);
  t.Method("TriggerDieSFX", &SoundHandlerScript::TriggerDieSFX);
  t.Method("TriggerAtStartVO", &SoundHandlerScript::TriggerAtStartVO);
  t.Method("AtSoloAtStart", &SoundHandlerScript::AtSoloAtStart);
  t.Method("AtSoloEnemyKill", &SoundHandlerScript::AtSoloEnemyKill);
  t.Method("AtSoloExplosion", &SoundHandlerScript::AtSoloExplosion);
  t.Method("AtSoloGrenadeThrow", &SoundHandlerScript::AtSoloGrenadeThrow);
  t.Method("TriggerMatchWinVO", &SoundHandlerScript::TriggerMatchWinVO);
  t.Method("TriggerMatchLossVO", &SoundHandlerScript::TriggerMatchLossVO);
  t.Method("TriggerTakingLeadVO", &SoundHandlerScript::TriggerTakingLeadVO);
  t.Method("TriggerLosingLeadVO", &SoundHandlerScript::TriggerLosingLeadVO);
  t.Method("TriggerReloadingVO", &SoundHandlerScript::TriggerReloadingVO);
  t.Method("TriggerGettingHit", &SoundHandlerScript::TriggerGettingHit);
  t.Method("TriggerGivingHit", &SoundHandlerScript::TriggerGivingHit);
  t.Method("TriggerWindowApperSFX", &SoundHandlerScript::TriggerWindowApperSFX);
}

// The screen stays on while the game runs; a second manager brought by a later scene goes,
// and the first carries on with its music.
void SoundHandlerScript::Awake() {
  // This comes before the first-instance check, so a duplicate manager sets the same timeout
  // again, which changes nothing.
  Application::SetSleepTimeout(Application::NeverSleep);
  // Insatnce is the reference PlayCue reads, so cues sent that way reach the manager kept here.
  KeepFirstInstance(Insatnce, *this);
}

// Loop is set to true outright, so this music repeats even when TriggerWinLoss has left the source
// on play-once.
void SoundHandlerScript::TriggerMMSelectionBG() { PlayMusic(mmBG, 0.2f, true); }

// Passing no loop value keeps whatever the previous music cue set: after TriggerMMSelectionBG this
// clip repeats, after TriggerWinLoss it plays once.
void SoundHandlerScript::TriggerLWSelection() { PlayMusic(LWSBG, 1, std::nullopt); }

void SoundHandlerScript::TriggerGameplay(int soundID) {
  // With two clips in gameplayBG, soundID 0 or 1 changes the music; 2 is logged and the music
  // already playing carries on untouched.
  if (const ClipRef* clip = ClipAt(gameplayBG, soundID, "gameplayBG")) PlayMusic(*clip, 0.2f, true);
}

void SoundHandlerScript::TriggerCutScene(int soundID) {
  // The index counts within cutSceneBG alone, so a number that suits TriggerGameplay may be out of
  // range here.
  if (const ClipRef* clip = ClipAt(cutSceneBG, soundID, "cutSceneBG")) PlayMusic(*clip, 0.2f, true);
}

// The one music cue that plays once, and the only cue that cuts off effects in flight. It is
// also the only one that switches the music source back on after the player's death.
void SoundHandlerScript::TriggerWinLoss(int soundID) {
  // The clip is looked up before anything is stopped. A bad index therefore leaves music and
  // effects playing, and a music source switched off by the player's death stays off.
  const ClipRef* clip = ClipAt(missionCompleteFailedClips, soundID, "missionCompleteFailedClips");
  if (!clip) return;
  if (bgSource) {
    // The source has to be on before PlayMusic reaches Play; otherwise the result music would stay
    // silent after TriggerPlayerDeadSFX.
    bgSource->SetEnabled(true);
    bgSource->Stop();
  }
  if (otherSource) otherSource->Stop();
  PlayMusic(*clip, 1, false);
}

// The music stops and stays off: later music cues change the clip of a disabled source.
void SoundHandlerScript::TriggerPlayerDeadSFX() {
  if (bgSource) bgSource->SetEnabled(false);
  // The death sound uses the other source, so switching the music source off does not silence it.
  PlayEffect(playerDeadSound);
}

// This cue and the plain ones after it give no volume scale, so PlayEffect's default applies to
// them.
void SoundHandlerScript::TriggerStoreSFX() { PlayEffect(btnStoreSFX); }
void SoundHandlerScript::TriggerLevelClickSFX() { PlayEffect(btnLevelClickSFX); }
void SoundHandlerScript::TriggerEnvSFX() { PlayEffect(btnEnvClickSFX); }
void SoundHandlerScript::TriggerDesDialogueSFX() { PlayEffect(desDialogueSFX); }
void SoundHandlerScript::TriggerBtnPauseSfx() { PlayEffect(btnPause); }
void SoundHandlerScript::TriggerBtnAppearSFX() { PlayEffect(btnOkAppear); }
void SoundHandlerScript::TriggerIronSightSFX() { PlayEffect(ironSightSFX); }
void SoundHandlerScript::TriggerShowInventorySFX() { PlayEffect(showInventorySFX); }
void SoundHandlerScript::TriggerBackSFX() { PlayEffect(btnBackSFX); }
void SoundHandlerScript::TriggerForwardSFX() { PlayEffect(btnForwardSFX); }
void SoundHandlerScript::TriggerCoinAdOnSFX() { PlayEffect(btnAddCoinSFX); }
void SoundHandlerScript::TriggerBtnYesSFX() { PlayEffect(btnYesSFX); }
void SoundHandlerScript::TriggerBtnNoSFX() { PlayEffect(btnNoSFX); }
void SoundHandlerScript::TriggerBtnNormalSFX() { PlayEffect(btnNormalSFX); }
void SoundHandlerScript::TriggerWeaponSwitchSFX() { PlayEffect(weaponSwitchSFX); }
void SoundHandlerScript::TriggerTimerSFX() { PlayEffect(timerTik); }
void SoundHandlerScript::WirelessStart() { PlayEffect(atWirelesstart); }
void SoundHandlerScript::TriggerWinSlam() { PlayEffect(tdmSlam); }
// The scale of 0.4 belongs to this shot alone; it is an argument of the call and is not kept for
// the next effect.
void SoundHandlerScript::TriggerHeadShotSFX() { PlayEffect(headshotSFX, 0.4f); }
// A new scale between 0.3 and 1 is drawn on each call, so a quick run of coin sounds varies in
// loudness. Both bounds are floats, which makes the draw fractional, unlike the whole-number draw
// in PlayRandomEffect.
void SoundHandlerScript::CoinsAdOnSFX() { PlayEffect(coinSFX, Random::Range(0.3f, 1.f)); }
void SoundHandlerScript::TriggerStarSFX() { PlayEffect(starSFX, Random::Range(0.5f, 1.f)); }
// Typing never goes above half scale, while the coin and star cues can reach 1.
void SoundHandlerScript::TriggerTypingSFX() { PlayEffect(typingSFX, Random::Range(0.1f, 0.5f)); }

// weaponID is used directly as a position in this cue's own array, so 0 means its first clip. The
// text argument only serves ClipAt's error line and has to be changed together with the member it
// names.
void SoundHandlerScript::TriggerPistolSFX(int weaponID) { PlayEffectAt(pistolReadySFX, weaponID, "pistolReadySFX"); }
void SoundHandlerScript::TriggerRifleSFX(int weaponID) { PlayEffectAt(RifleReadySFX, weaponID, "RifleReadySFX"); }
void SoundHandlerScript::TriggerSMGSFX(int weaponID) { PlayEffectAt(SMGReadySFX, weaponID, "SMGReadySFX"); }
void SoundHandlerScript::TriggerShotgunSFX(int weaponID) { PlayEffectAt(ShotgunReadySFX, weaponID, "ShotgunReadySFX"); }
void SoundHandlerScript::TriggerSniperSFX(int weaponID) { PlayEffectAt(SniperReadySFX, weaponID, "SniperReadySFX"); }
void SoundHandlerScript::TriggerRPGSFX(int weaponID) { PlayEffectAt(RPGReadySFX, weaponID, "RPGReadySFX"); }
// The parameter shares its name with the cues above but indexes weaponType, so a number valid for
// one array may be out of range for another.
void SoundHandlerScript::TriggerWeaponType(int weaponID) { PlayEffectAt(weaponType, weaponID, "weaponType"); }
void SoundHandlerScript::TriggerWeaponSelectionWeaponSFX(int id) { PlayEffectAt(weaponFireSfx, id, "weaponFireSfx"); }
void SoundHandlerScript::BtnClickSFX(int id) { PlayEffectAt(buttonClicks, id, "buttonClicks"); }

// Cues from here to the last one-line cue take no index: PlayRandomEffect draws one from the array
// given. The array's name is passed again as text for the error line.
void SoundHandlerScript::MissionStart() { PlayRandomEffect(missionstartgo, 0.8f, "missionstartgo"); }
void SoundHandlerScript::Wirelesscall() { PlayRandomEffect(atWirelesscallorder, 1, "atWirelesscallorder"); }
void SoundHandlerScript::TriggerDieSFX() { PlayRandomEffect(dieSFX, 1, "dieSFX"); }
void SoundHandlerScript::TriggerAtStartVO() { PlayRandomEffect(atStartVO, 1, "atStartVO"); }
void SoundHandlerScript::AtSoloAtStart() { PlayRandomEffect(atSoloStart, 1, "atSoloStart"); }
void SoundHandlerScript::AtSoloEnemyKill() { PlayRandomEffect(atSoloEnemyKill, 1, "atSoloEnemyKill"); }
void SoundHandlerScript::AtSoloExplosion() { PlayRandomEffect(atSoloExplosion, 1, "atSoloExplosion"); }
void SoundHandlerScript::AtSoloGrenadeThrow() { PlayRandomEffect(atSoloGrenadeThrow, 1, "atSoloGrenadeThrow"); }
// The seven cues from here to TriggerGivingHit play at 0.3, whereas those from Wirelesscall to
// AtSoloGrenadeThrow play at 1.
void SoundHandlerScript::TriggerMatchWinVO() { PlayRandomEffect(matchWinVO, 0.3f, "matchWinVO"); }
void SoundHandlerScript::TriggerMatchLossVO() { PlayRandomEffect(matchLossVO, 0.3f, "matchLossVO"); }
void SoundHandlerScript::TriggerTakingLeadVO() { PlayRandomEffect(takingLeadVO, 0.3f, "takingLeadVO"); }
void SoundHandlerScript::TriggerLosingLeadVO() { PlayRandomEffect(losingLeadVO, 0.3f, "losingLeadVO"); }
void SoundHandlerScript::TriggerReloadingVO() { PlayRandomEffect(reloadingVO, 0.3f, "reloadingVO"); }
// Getting hit draws from the companion array and giving a hit from the enemy array; the two are
// easily swapped when editing.
void SoundHandlerScript::TriggerGettingHit() { PlayRandomEffect(hitCompanionMembersVO, 0.3f, "hitCompanionMembersVO"); }
void SoundHandlerScript::TriggerGivingHit() { PlayRandomEffect(hitEnemyMembersVO, 0.3f, "hitEnemyMembersVO"); }
void SoundHandlerScript::TriggerWindowApperSFX() { PlayRandomEffect(apperingSFX, 0.4f, "apperingSFX"); }

// Clip, volume and loop are set before Play so that the music starts with its own settings.
// Nothing checks whether the clip is already the current one, so a repeated cue calls Play again.
// Without a music source the cue is dropped with no log line.
void SoundHandlerScript::PlayMusic(const ClipRef& clip, float volume, std::optional<bool> loop) {
  if (!bgSource) return;
  bgSource->clip = clip;
  bgSource->SetVolume(volume);
  // This tests whether a value was given, not what the value is: false enters the branch and turns
  // looping off, while an empty optional skips it and keeps the current setting.
  if (loop) bgSource->loop = *loop;
  bgSource->Play();
}

// Effects do not touch the music source, so they work the same whether it is on or off. A missing
// effect source means silence, without a log line.
void SoundHandlerScript::PlayEffect(const ClipRef& clip, float volumeScale) {
  if (otherSource) otherSource->PlayOneShot(clip, volumeScale);
}

// Plays a clip chosen by the caller's index. A null from ClipAt ends the call here, the error
// having been logged already.
void SoundHandlerScript::PlayEffectAt(const std::vector<ClipRef>& clips, int index, const char* array) {
  if (const ClipRef* clip = ClipAt(clips, index, array)) PlayEffect(*clip);
}

// Uniform over the whole array, drawn on every call.
void SoundHandlerScript::PlayRandomEffect(const std::vector<ClipRef>& clips, float volumeScale, const char* array) {
  // The upper bound is exclusive: with three clips the draw is 0, 1 or 2. An empty array needs no
  // test of its own, because no index is below a size of 0, so ClipAt refuses the draw, logs it
  // and nothing plays.
  if (const ClipRef* clip = ClipAt(clips, Random::Range(0, int(clips.size())), array)) PlayEffect(*clip, volumeScale);
}

// The returned pointer refers to an element inside the caller's vector, which keeps ownership. It
// holds only while that vector is not resized or reassigned; the callers here use it at once and
// do not store it.
const ClipRef* SoundHandlerScript::ClipAt(const std::vector<ClipRef>& clips, int index, const char* array) {
  // A negative index is refused before the cast to an unsigned type. With three clips, 0 to 2
  // pass, while -1 and 3 fall through to the log.
  if (index >= 0 && std::size_t(index) < clips.size()) return &clips[std::size_t(index)];
  // The line gives the index, the array's name and its size, so index 5 on a buttonClicks of three
  // clips can be traced to the scene data or to the caller.
  Log::Error("SoundHandlerScript: no clip at index " + std::to_string(index) + " of " + array + ", which holds " +
             std::to_string(clips.size()) + "; nothing played");
  return nullptr;
}

}  // namespace kestrel
