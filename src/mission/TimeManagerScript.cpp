/*
 * Controls the game's global time scale and, with it, the physics step. Slow motion saves the
 * normal step and shrinks it; the step comes back when an update sees the scale reach 1. Updates
 * move the scale only while isTime is set, which StartTime does and StopTime undoes.
 */
#include "mission/TimeManagerScript.h"

#include <algorithm>

#include "core/KeepFirstInstance.h"
#include "interface/UIManagerScript.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

constexpr const char* kSlowMotionKey = "s";
// The physics step in slow motion, as a share of the new time scale.
constexpr float kSlowPhysicsStepPerScale = 0.2f;

}  // namespace

void TimeManagerScript::describe(TypeBuilder<TimeManagerScript>& t) {
  t.Base<Behaviour>();
  t.Field("UIM", &TimeManagerScript::UIM);
  t.Field("player", &TimeManagerScript::player);
  t.Field("slowDownFactor", &TimeManagerScript::slowDownFactor);
  t.Field("slowDownLength", &TimeManagerScript::slowDownLength);
  t.Field("isTime", &TimeManagerScript::isTime);
  t.Method("DoSlowMotion", &TimeManagerScript::DoSlowMotion);
  t.Method("StopTime", &TimeManagerScript::StopTime);
  t.Method("StartTime", &TimeManagerScript::StartTime);
}

void TimeManagerScript::Awake() {
  ClaimInstance(Instance, *this);
  // The scale is global, so a value below 1 could otherwise slow the new mission.
  if (Time::timeScale() < 1) Time::setTimeScale(1);
}

void TimeManagerScript::Update() {
  if (Input::GetKeyDown(kSlowMotionKey)) DoSlowMotion();
  if (isTime) ReturnTowardNormalSpeed();
}

void TimeManagerScript::ReturnTowardNormalSpeed() {
  // A length of 0 or less returns at once.
  const float step = slowDownLength > 0 ? Time::unscaledDeltaTime() / slowDownLength : 1.f;
  // Real time drives the return, because scaled time stands still at scale 0. With a length of 2,
  // a 0.1 s frame adds 0.05.
  const float scale = std::clamp(Time::timeScale() + step, 0.f, 1.f);
  Time::setTimeScale(scale);
  if (scale >= 1) {
    isTime = false;
    RestorePhysicsStep();
  }
}

void TimeManagerScript::DoSlowMotion() {
  // Saved only once, so a second press during slow motion does not record the shortened step as
  // the normal one.
  if (!normalFixedStep) normalFixedStep = Time::fixedDeltaTime();
  Time::setTimeScale(slowDownFactor);
  // At a factor of 0.05 the step becomes 0.05 * 0.2 = 0.01.
  Time::setFixedDeltaTime(Time::timeScale() * kSlowPhysicsStepPerScale);
}

void TimeManagerScript::StopTime() {
  // Otherwise the next update would raise the scale from 0 again.
  isTime = false;
  Time::setTimeScale(0);
}

void TimeManagerScript::StartTime() {
  // The next update finds the scale at 1, restores the physics step and clears this flag.
  isTime = true;
  Time::setTimeScale(1);
}

void TimeManagerScript::RestorePhysicsStep() {
  if (!normalFixedStep) return;
  Time::setFixedDeltaTime(*normalFixedStep);
  normalFixedStep.reset();
}

}  // namespace kestrel
