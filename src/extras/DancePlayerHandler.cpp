/*
 * Switches the character between dancing and idling, with the shared music source following.
 * ToSetWeapon chooses StartDance or EndDance by whether the hand weapon is active, and each of
 * them flips that weapon, so repeated calls alternate. Both finish by giving StartFade a new fade,
 * and `fade` holds the current one. The fades look the music source up again at every step, so no
 * pointer to it is kept across a wait.
 */
#include "extras/DancePlayerHandler.h"

#include <algorithm>

#include "core/SoundHandlerScript.h"
#include "core/ListEntry.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/TypeRegistry.h"
#include "player/CameraSmoothTransitionScript.h"

namespace kestrel {

namespace {

constexpr int kDances = 5;
constexpr int kFadeSteps = 8;
constexpr float kFadeInStart = 0.1f;
constexpr double kFadeInFirstWait = 1;
// From 0.1 the first step gives 0.6 and the second 1.1, clamped to 1: full volume comes two
// seconds in, and the later steps change nothing.
constexpr float kFadeInStep = 0.5f;
constexpr double kFadeInWait = 1;
constexpr double kFadeOutFirstWait = 0.5;
// From full volume the first step leaves 0.3 after half a second, and the second, clamped from
// -0.4, leaves 0 after one second.
constexpr float kFadeOutStep = -0.7f;
constexpr double kFadeOutWait = 0.5;

void SetVolume(AudioSource* source, float volume) {
  if (source) source->SetVolume(std::clamp(volume, 0.f, 1.f));
}

}  // namespace

void DancePlayerHandler::describe(TypeBuilder<DancePlayerHandler>& t) {
  t.Base<Behaviour>();
  t.Field("handweapon", &DancePlayerHandler::handweapon);
  t.Field("backDemoweapon", &DancePlayerHandler::backDemoweapon);
  t.Field("danceSFX", &DancePlayerHandler::danceSFX);
  t.Field("rnd", &DancePlayerHandler::rnd);
  t.Field("victoryTagHolder", &DancePlayerHandler::victoryTagHolder);
  t.Method("ToSetWeapon", &DancePlayerHandler::ToSetWeapon);
  t.Method("ShowVictoryTag", &DancePlayerHandler::ShowVictoryTag);
}

void DancePlayerHandler::Awake() { animator = GetComponent<Animator>(); }

// A missing hand weapon counts as not in the hands, so the call then ends the dance.
void DancePlayerHandler::ToSetWeapon() {
  if (handweapon && handweapon->activeSelf())
    StartDance();
  else
    EndDance();
}

void DancePlayerHandler::StartDance() {
  SetActive(handweapon, false);
  SetActive(backDemoweapon, true);
  AudioSource* music = MusicSource();
  if (music) music->Stop();
  SetVolume(music, 0);
  // The upper bound is exclusive.
  rnd = Random::Range(0, kDances);
  // Without a tune for this dance the music stays stopped, but the animation still starts.
  const ClipRef* tune = EntryAt(danceSFX, rnd, "danceSFX");
  if (music && tune) {
    music->clip = *tune;
    music->Play();
  }
  if (animator) animator->SetInteger("DanceID", rnd);
  StartFade(FadeIn());
}

void DancePlayerHandler::EndDance() {
  SetActive(backDemoweapon, false);
  SetActive(handweapon, true);
  if (auto* camera = FindObjectOfType<CameraSmoothTransitionScript>()) camera->EndView();
  if (animator) animator->SetTrigger("rifleIdle");
  StartFade(FadeOut());
}

void DancePlayerHandler::ShowVictoryTag() { SetActive(victoryTagHolder, true); }

void DancePlayerHandler::StartFade(Task task) {
  if (fade) StopCoroutine(fade);
  fade = StartCoroutine(std::move(task));
}

Task DancePlayerHandler::FadeIn() {
  SetVolume(MusicSource(), kFadeInStart);
  co_await WaitForSecondsRealtime{kFadeInFirstWait};
  co_await FadeSteps(kFadeInStep, kFadeInWait);
}

// Nothing here stops the source; the tune is only turned down and the volume left at 0.
Task DancePlayerHandler::FadeOut() {
  co_await WaitForSecondsRealtime{kFadeOutFirstWait};
  co_await FadeSteps(kFadeOutStep, kFadeOutWait);
}

// The last step does not wait.
Task DancePlayerHandler::FadeSteps(float change, double wait) {
  for (int step = 1; step <= kFadeSteps; ++step) {
    if (AudioSource* music = MusicSource()) SetVolume(music, music->volume() + change);
    if (step < kFadeSteps) co_await WaitForSecondsRealtime{wait};
  }
}

AudioSource* DancePlayerHandler::MusicSource() {
  SoundHandlerScript* sound = SoundHandlerScript::Insatnce;
  return sound ? sound->bgSource.get() : nullptr;
}

}  // namespace kestrel
