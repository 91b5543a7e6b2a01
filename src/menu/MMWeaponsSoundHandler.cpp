/*
 * Plays the weapon's clips and switches its muzzle object when the trigger methods are called,
 * then passes on to the next model. The triggers ask Muted() about the sound alone, so the muzzle
 * still follows them when the sound is off or a clip is missing. Awake has to find the audio
 * source first.
 */
#include "menu/MMWeaponsSoundHandler.h"

#include "core/ListEntry.h"
#include "menu/MMPlayerWeaponHandler.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
// Plays the shot at a fifth of full scale; the other clips pass no scale.
constexpr float kFireVolumeScale = 0.2f;
}  // namespace

void MMWeaponsSoundHandler::describe(TypeBuilder<MMWeaponsSoundHandler>& t) {
  t.Base<Behaviour>();
  t.Field("fireSfx", &MMWeaponsSoundHandler::fireSfx);
  t.Field("readySFX", &MMWeaponsSoundHandler::readySFX);
  t.Field("reloadSFX", &MMWeaponsSoundHandler::reloadSFX);
  t.Field("muzzle", &MMWeaponsSoundHandler::muzzle);
  t.Field("nextWeaponModel", &MMWeaponsSoundHandler::nextWeaponModel);
  t.Field("mPlayerWeaponHandler", &MMWeaponsSoundHandler::mPlayerWeaponHandler);
  t.Method("TriggerFireSFX", &MMWeaponsSoundHandler::TriggerFireSFX);
  t.Method("TriggerReloadSFX", &MMWeaponsSoundHandler::TriggerReloadSFX);
  t.Method("TriggerReadySFX", &MMWeaponsSoundHandler::TriggerReadySFX);
  t.Method("SetNextWeapon", &MMWeaponsSoundHandler::SetNextWeapon);
}

void MMWeaponsSoundHandler::Awake() { source_ = GetComponent<AudioSource>(); }

void MMWeaponsSoundHandler::TriggerFireSFX() {
  if (!Muted() && source_ && fireSfx) source_->PlayOneShot(fireSfx, kFireVolumeScale);
  SetActive(muzzle, true);
}

void MMWeaponsSoundHandler::TriggerReloadSFX() {
  if (!Muted() && source_ && reloadSFX) source_->PlayOneShot(reloadSFX);
  SetActive(muzzle, false);
}

void MMWeaponsSoundHandler::TriggerReadySFX() {
  if (Muted()) {
    // Muting stops the source here, while the fire and reload triggers merely skip their own clip.
    if (source_) source_->Stop();
  } else if (source_ && readySFX) {
    source_->PlayOneShot(readySFX);
  }
  SetActive(muzzle, false);
}

void MMWeaponsSoundHandler::SetNextWeapon() {
  // The next model goes on before this one goes off, so the hand-over has no step with both
  // hidden.
  SetActive(nextWeaponModel, true);
  gameObject().SetActive(false);
}

// Without a weapon handler the sounds count as not muted.
bool MMWeaponsSoundHandler::Muted() const { return mPlayerWeaponHandler && mPlayerWeaponHandler->isMuteSFX; }

}  // namespace kestrel
