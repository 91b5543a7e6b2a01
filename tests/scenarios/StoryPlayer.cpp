/*
 * Plays the game for scenario tests by writing touch input and then stepping the engine, so the
 * game answers through its own controllers. RunUntil is the loop under every timed action: it
 * calls a predicate, then runs one frame, and the fighting, walking and looking predicates set the
 * input for that coming frame as a side effect. Turn works out the flick from the camera's present
 * direction, and AimAndShoot adds the trigger. Those actions end with HoldStill, because the input
 * lives in TouchInput's static state and not in this object.
 */
#include "scenarios/StoryPlayer.h"

#include <cmath>

#include "mission/CartonExplosion.h"
#include "platform/Button.h"
#include "platform/TouchInput.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/BodyTurnController.h"
#include "platform/kits/CreatureDamage.h"
#include "platform/kits/LookController.h"

namespace kestrel::testing {

namespace {

constexpr float kMaxTurnPerFrame = 12;  // degrees: a quick flick of the look pad
constexpr float kOnTarget = 1.5f;        // degrees off the aim at which the player fires
constexpr float kFacingToWalk = 20;      // degrees off the way at which the stick is pushed
// Aim points as heights above the target's own position, added in world axes whatever way the
// target faces or leans.
const glm::vec3 kSoldierHead{0, 1.72f, 0};
const glm::vec3 kDogBody{0, 0.45f, 0};
const glm::vec3 kCartonBody{0, 0.4f, 0};

// Degrees as -180..180.
float Wrapped(float degrees) { return std::fmod(degrees + 540.f, 360.f) - 180.f; }
// Yaw is 0 along +z and 90 along +x. Two yaws can lie almost 360 apart, so differences go through
// Wrapped: 170 - (-170) = 340 becomes 880 mod 360 - 180 = -20, the short way round.
float YawOf(const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }
// Expects a unit vector; looking down is positive. The clamp keeps asin from giving NaN when
// rounding leaves y just beyond 1.
float PitchOf(const glm::vec3& v) { return -glm::degrees(std::asin(glm::clamp(v.y, -1.f, 1.f))); }
float Flick(float degrees) { return glm::clamp(degrees, -kMaxTurnPerFrame, kMaxTurnPerFrame); }

}  // namespace

::testing::AssertionResult StoryPlayer::Tap(const std::string& path) {
  GameObject* object = engine_.Find(path);
  if (!object) return ::testing::AssertionFailure() << "nothing shown at " << path;
  Button* button = object->GetComponent<Button>();
  if (!button) return ::testing::AssertionFailure() << "no button at " << path;
  // No frame runs here, so whatever the press sets off over time shows only once the caller steps
  // the engine.
  if (!button->Press()) return ::testing::AssertionFailure() << "the button at " << path << " took no press";
  return ::testing::AssertionSuccess();
}

bool StoryPlayer::RunUntil(const std::function<bool()>& done, double seconds) {
  const double end = Now() + seconds;
  // The condition is tested before the deadline, so one that comes true in the last frame still
  // counts, and even zero seconds tests it once.
  while (!done()) {
    if (Now() >= end) return false;
    engine_.Step();
  }
  return true;
}

bool StoryPlayer::WaitUntilShown(const std::string& path, double seconds) {
  return RunUntil([&] { return Shown(path); }, seconds);
}

bool StoryPlayer::WaitForScene(const std::string& name, double seconds) {
  if (!RunUntil([&] { return engine_.activeScene().name() == name; }, seconds)) return false;
  engine_.Step();
  return true;
}

bool StoryPlayer::FightUntil(const std::function<bool()>& done, double seconds) {
  const bool held = RunUntil(
      [&] {
        if (done() || !engine_.FindWithTag("Player")) return true;
        GameObject* camera = engine_.FindWithTag("MainCamera");
        std::optional<glm::vec3> target = camera ? NearestTarget(camera->transform().position()) : std::nullopt;
        if (target)
          AimAndShoot(*target);
        else
          HoldStill();
        return false;
      },
      seconds);
  HoldStill();
  // The loop also stops when the player is gone, so `done` is asked again to tell the two apart;
  // it must stay true once it holds.
  return held && done();
}

bool StoryPlayer::WalkTo(const glm::vec3& point, double seconds) {
  const bool arrived = RunUntil(
      [&] {
        GameObject* player = engine_.FindWithTag("Player");
        if (!player) return true;
        const glm::vec3 to = point - player->transform().position();
        // Height is left out: arriving means within 1 unit on the ground plane.
        if (glm::length(glm::vec2(to.x, to.z)) < 1) return true;
        const float yaw = Wrapped(YawOf(to) - YawOf(player->transform().forward()));
        const float turn = player->GetComponent<BodyTurnController>()->normalSensitivity;
        TouchInput::SetAxis("Mouse X", Flick(yaw) / turn);
        // Turns on the spot until roughly facing the point: from 45 degrees off, full flicks leave
        // 33, 21, then 9, and only at 9 is the stick pushed.
        TouchInput::SetAxis("Vertical", std::abs(yaw) < kFacingToWalk ? 1.f : 0.f);
        return false;
      },
      seconds);
  HoldStill();
  return arrived && engine_.FindWithTag("Player");
}

void StoryPlayer::HoldStill() {
  TouchInput::SetAxis("Vertical", 0);
  TouchInput::SetAxis("Mouse X", 0);
  TouchInput::SetAxis("Mouse Y", 0);
  TouchInput::ReleaseButton("Fire1");
}

std::optional<glm::vec3> StoryPlayer::NearestTarget(const glm::vec3& from) const {
  std::optional<glm::vec3> best;
  auto consider = [&](const glm::vec3& point) {
    // Strictly nearer wins, so of two equally distant targets the first one considered stays.
    if (!best || glm::distance(from, point) < glm::distance(from, *best)) best = point;
  };
  for (AiHealth* soldier : engine_.FindObjectsOfType<AiHealth>())
    if (!soldier->dead()) consider(soldier->transform().position() + kSoldierHead);
  for (CreatureDamage* dog : engine_.FindObjectsOfType<CreatureDamage>())
    if (!dog->iskillonce) consider(dog->transform().position() + kDogBody);
  for (CartonExplosion* carton : engine_.FindObjectsOfType<CartonExplosion>()) consider(carton->transform().position() + kCartonBody);
  return best;
}

// Turns the view towards `point` with the look pad, as a player's thumb would, and holds the
// trigger while the aim is on it.
void StoryPlayer::AimAndShoot(const glm::vec3& point) {
  if (Turn(point))
    TouchInput::PressButton("Fire1");
  else
    TouchInput::ReleaseButton("Fire1");
}

bool StoryPlayer::LookAt(const glm::vec3& point, double seconds) {
  const bool on = RunUntil([&] { return Turn(point); }, seconds);
  // Turn sets a small correction even when it reports success; this clears it before another frame
  // can apply it.
  HoldStill();
  return on;
}

bool StoryPlayer::Turn(const glm::vec3& point) {
  GameObject* camera = engine_.FindWithTag("MainCamera");
  GameObject* player = engine_.FindWithTag("Player");
  // Leaves the axes as they were; AimAndShoot then releases the trigger, and LookAt keeps trying
  // until its time is up.
  if (!camera || !player) return false;
  const glm::vec3 want = glm::normalize(point - camera->transform().position());
  const glm::vec3 have = camera->transform().forward();
  const float yaw = Wrapped(YawOf(want) - YawOf(have));
  // Needs no wrapping, as both pitches lie within -90..90.
  const float pitch = PitchOf(want) - PitchOf(have);
  const float turn = player->GetComponent<BodyTurnController>()->normalSensitivity;
  const float look = camera->GetComponent<LookController>()->sensitivity;
  // Dividing by the sensitivity turns degrees into the axis value that yields them once multiplied
  // by it again. Pitch is negated because PitchOf counts downwards as positive.
  TouchInput::SetAxis("Mouse X", Flick(yaw) / turn);
  TouchInput::SetAxis("Mouse Y", -Flick(pitch) / look);
  // Judges the view as it stood before this flick, with yaw and pitch each held to the limit
  // separately.
  return std::abs(yaw) < kOnTarget && std::abs(pitch) < kOnTarget;
}

}  // namespace kestrel::testing
