/*
 * Translates a weapon and a stage number into one animation clip and its wrap mode. The public
 * methods each pair an animation component with a constant clip table and pass both to PlayStage;
 * the SMG and the rifle also switch muzzle objects off when firing stops.
 */
#include "menu/MMPlayerWeaponHandler.h"

#include <optional>

#include "core/ListEntry.h"
#include "menu/MMActionManagerScript.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

// Unscoped, so the plain int that callers pass compares with these values without a cast. The
// trigger script sends the same numbers.
enum Stage { kStopFiring = 0, kFire = 1, kReload = 2, kHide = 3 };

// One weapon's clips. The fire loop of the thumper keeps the wrap mode its component has.
struct WeaponClips {
  const char* fire;
  const char* reload;
  const char* hide;
  bool loopsFire = true;
};

constexpr WeaponClips kPDR{"PDRfire", "PDRreload", "PDRhide"};
constexpr WeaponClips kSMG{"smgfire_1", "smgreload_1", "smghide_1"};
constexpr WeaponClips kCarbine{"carbineFire", "carbineReload", "carbineHide"};
constexpr WeaponClips kThumper{"thumperfire_1", "thumperreload2", "thumperHide_1", false};
// The rifle is hidden with its own hide clip, once, as every other weapon is.
constexpr WeaponClips kScrifle{"SCrifleFire_1", "SCrifleReload_1", "SCrifleHide_1"};

void PlayClip(const Ref<Animation>& animation, const char* clip, std::optional<WrapMode> wrap) {
  if (!animation) return;
  // The wrap mode belongs to the component and stays until the next change, so it is set before
  // Play. Without a value, whatever an earlier stage left remains: a thumper that has just
  // reloaded is still on Once.
  if (wrap) animation->wrapMode = *wrap;
  animation->Play(clip);
}

void PlayStage(const Ref<Animation>& animation, const WeaponClips& clips, int stage) {
  switch (stage) {
    // Stopping plays the fire clip once more without looping, so the weapon ends on a finished
    // shot. For the SMG, stage 1 loops "smgfire_1" and stage 0 then runs it through one last time.
    case kStopFiring: PlayClip(animation, clips.fire, WrapMode::Once); break;
    case kFire:
      PlayClip(animation, clips.fire, clips.loopsFire ? std::optional(WrapMode::Loop) : std::nullopt);
      break;
    case kReload: PlayClip(animation, clips.reload, WrapMode::Once); break;
    case kHide: PlayClip(animation, clips.hide, WrapMode::Once); break;
    default: break;
  }
}

}  // namespace

void MMPlayerWeaponHandler::describe(TypeBuilder<MMPlayerWeaponHandler>& t) {
  t.Base<Behaviour>();
  t.Field("pdrAnimation", &MMPlayerWeaponHandler::pdrAnimation);
  t.Field("smgAnimator", &MMPlayerWeaponHandler::smgAnimator);
  t.Field("carbineAnimator", &MMPlayerWeaponHandler::carbineAnimator);
  t.Field("thumperAnim", &MMPlayerWeaponHandler::thumperAnim);
  t.Field("scrifleAniamtor", &MMPlayerWeaponHandler::scrifleAniamtor);
  t.Field("weaponsMuzzle", &MMPlayerWeaponHandler::weaponsMuzzle);
  t.Field("isMuteSFX", &MMPlayerWeaponHandler::isMuteSFX);
  t.Method("TrigerPDRAnim", &MMPlayerWeaponHandler::TrigerPDRAnim);
  t.Method("TrigerSMGAnim", &MMPlayerWeaponHandler::TrigerSMGAnim);
  t.Method("TrigerCarbineAnim", &MMPlayerWeaponHandler::TrigerCarbineAnim);
  t.Method("TrigerThumperAnim", &MMPlayerWeaponHandler::TrigerThumperAnim);
  t.Method("TrigerScrifleAnim", &MMPlayerWeaponHandler::TrigerScrifleAnim);
}

void MMPlayerWeaponHandler::TrigerPDRAnim(int stage) { PlayStage(pdrAnimation, kPDR, stage); }

void MMPlayerWeaponHandler::TrigerSMGAnim(int stage) {
  // The muzzle objects are switched off on stage 0 alone; reload and hide leave them as they are.
  if (stage == kStopFiring) SetAllActive(weaponsMuzzle, false);
  PlayStage(smgAnimator, kSMG, stage);
}

void MMPlayerWeaponHandler::TrigerCarbineAnim(int stage) { PlayStage(carbineAnimator, kCarbine, stage); }

void MMPlayerWeaponHandler::TrigerThumperAnim(int stage) { PlayStage(thumperAnim, kThumper, stage); }

void MMPlayerWeaponHandler::TrigerScrifleAnim(int stage) {
  // The rifle's muzzles are hidden through the action manager; without one, the clip still plays.
  if (stage == kStopFiring && MMActionManagerScript::Instance) MMActionManagerScript::Instance->HideMuzzles();
  PlayStage(scrifleAniamtor, kScrifle, stage);
}

}  // namespace kestrel
