/*
 * Flies a camera between the children of a view holder. Start copies the timing from the holder's
 * CutSceneStats and launches one coroutine for each timed switch. Those switches and EndView meet
 * in GoToView, which changes just the target and the easing rate. LateUpdate does the moving,
 * closing part of the remaining gap each frame, so a switch in mid-flight bends the path and does
 * not jump.
 */
#include "player/CameraSmoothTransitionScript.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/ListEntry.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "player/CutSceneStats.h"

namespace kestrel {

namespace {

constexpr int kFirstTimedView = 1;
constexpr int kLastTimedView = 2;
constexpr int kEndView = 3;
constexpr int kEndViewSpeed = 2;  // the end view eases at the rate of view 2

// Normalised interpolation along the shorter way round.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
  // A quaternion and its negation are the same rotation, so flipping the sign changes the path
  // taken and not the pose reached.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(glm::lerp(from, to, t));
}

}  // namespace

void CameraSmoothTransitionScript::describe(TypeBuilder<CameraSmoothTransitionScript>& t) {
  t.Base<Behaviour>();
  t.Field("transitionSpeed", &CameraSmoothTransitionScript::transitionSpeed);
  t.Field("rotSpeed", &CameraSmoothTransitionScript::rotSpeed);
  t.Field("selectedViewHolder", &CameraSmoothTransitionScript::selectedViewHolder);
  t.Field("delayInViewSwitching", &CameraSmoothTransitionScript::delayInViewSwitching);
  t.Field("transitionSpeeds", &CameraSmoothTransitionScript::transitionSpeeds);
  t.Field("currentView", &CameraSmoothTransitionScript::currentView);
  t.Field("playerAnimator", &CameraSmoothTransitionScript::playerAnimator);
  t.Field("currentSceneStats", &CameraSmoothTransitionScript::currentSceneStats);
  t.Method("EndView", &CameraSmoothTransitionScript::EndView);
}

// Both view switches start now, so each delay counts from the first frame.
void CameraSmoothTransitionScript::Start() {
  currentSceneStats = selectedViewHolder ? selectedViewHolder->GetComponent<CutSceneStats>() : nullptr;
  if (!currentSceneStats) {
    Log::Error("The celebration camera has no view holder with its timing; it stays where it is");
    return;
  }
  delayInViewSwitching = currentSceneStats->viewSwitchingDelay;
  transitionSpeeds = currentSceneStats->transitionSpeed;
  StartCoroutine(EquipWeapon(currentSceneStats->weaponEquipDelay));
  // View 0 is approached at the transitionSpeed already in the field; the list of speeds is first
  // consulted at a switch.
  currentView = ViewAt(0);
  // Delays are stored one place lower than their views: entry 0 is the wait before view 1, entry 1
  // the wait before view 2. A null entry drops that switch alone.
  for (int view = kFirstTimedView; view <= kLastTimedView; ++view)
    if (const float* delay = EntryAt(delayInViewSwitching, view - 1, "delayInViewSwitching"))
      StartCoroutine(NextView(*delay, view));
}

void CameraSmoothTransitionScript::LateUpdate() {
  Transform* view = currentView;
  if (!view) return;
  const float dt = Time::unscaledDeltaTime();
  Transform& camera = transform();
  // Each pose read once: the camera's world rotation does not depend on where it stands.
  const WorldPose from = camera.pose();
  const WorldPose to = view->pose();
  // The factor is a share of the remaining distance: a 0.02 s frame at speed 5 covers a tenth of
  // it. The cap at 1 makes a long frame land on the view and not beyond it.
  camera.SetPosition(glm::mix(from.position, to.position, std::min(dt * transitionSpeed, 1.f)));
  // The quaternion lerp needs a factor within 0 to 1, so this one is clamped at both ends.
  camera.SetRotation(Nlerp(from.rotation, to.rotation, std::clamp(dt * rotSpeed, 0.f, 1.f)));
}

void CameraSmoothTransitionScript::EndView() { GoToView(kEndView, kEndViewSpeed); }

Task CameraSmoothTransitionScript::EquipWeapon(float equipDelay) {
  co_await WaitForSecondsRealtime{equipDelay};
  // The animator is read after the wait, so the field's value at that moment counts and an empty
  // one is skipped.
  if (Animator* animator = playerAnimator) animator->SetTrigger("isEquip");
}

Task CameraSmoothTransitionScript::NextView(float delay, int viewID) {
  co_await WaitForSecondsRealtime{delay};
  // The view's index also picks its speed, so view 1 uses entry 1 of transitionSpeeds, unlike the
  // delays.
  GoToView(viewID, viewID);
}

// A view that is missing keeps the camera on its way to the current one.
void CameraSmoothTransitionScript::GoToView(int viewID, int speedIndex) {
  Transform* view = ViewAt(viewID);
  if (!view) return;
  currentView = view;
  // The target has already changed here; without a speed entry the camera goes to the new view at
  // the previous rate.
  if (const float* speed = EntryAt(transitionSpeeds, speedIndex, "transitionSpeeds")) transitionSpeed = *speed;
}

Transform* CameraSmoothTransitionScript::ViewAt(int index) const {
  Transform* view = selectedViewHolder ? selectedViewHolder->transform().GetChild(index) : nullptr;
  if (!view) Log::Error("The celebration's view holder has no view " + std::to_string(index));
  return view;
}

}  // namespace kestrel
