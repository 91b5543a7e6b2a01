/*
 * Moves an object along a path of corners from the NavigationWorld. SetDestination checks and
 * stores a target, a later Update plans the path, and each Update then advances the agent and
 * turns it towards its motion. corners_ and next_ hold the part still to walk, while pending_ and
 * hasPath_ are separate, so an old path can be followed while a new one waits. Failures are logged
 * and, except in Warp, drop the path.
 */
#include "platform/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/gtx/compatibility.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NavigationWorld.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& t) {
  t.Base<Behaviour>();
  t.Field("speed", &NavMeshAgent::speed);
  t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  t.Field("acceleration", &NavMeshAgent::acceleration);
  t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  t.Field("autoBraking", &NavMeshAgent::autoBraking);
  t.Field("updateRotation", &NavMeshAgent::updateRotation);
  t.Field("updateUpAxis", &NavMeshAgent::updateUpAxis);
  t.Field("isStopped", &NavMeshAgent::isStopped);
}

namespace {
// Closer than this to the stopping point counts as there, which absorbs rounding error.
constexpr float kArrived = 1e-3f;
const glm::vec3 kUp(0.f, 1.f, 0.f);

// Tuning values as used: anything negative or not a number counts as zero.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.f; }

std::string Describe(const glm::vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The rotation about the vertical that faces the same way.
glm::quat Upright(const glm::quat& q) {
  const glm::vec3 f = q * glm::vec3(0.f, 0.f, 1.f);
  // Facing straight up or down leaves no horizontal heading, so the identity rotation is used.
  if (f.x * f.x + f.z * f.z < 1e-10f) return glm::quat(1.f, 0.f, 0.f, 0.f);
  return glm::angleAxis(std::atan2(f.x, f.z), kUp);
}

NavigationWorld& Navigation() { return Engine::Current().Module<NavigationWorld>(); }
}  // namespace

// The current path is followed until the new one is planned. Planning waits for the frame
// after the first request, so a destination renewed every frame is still planned.
bool NavMeshAgent::SetDestination(glm::vec3 target) {
  std::optional<glm::vec3> checked = CheckDestination(target);
  if (!checked) {
    // A refused destination also ends the path being followed.
    ResetPath();
    return false;
  }
  destination_ = *checked;
  // Tested before pending_ is set, since otherwise the first request would keep an old frame
  // number.
  if (!pending_) requestFrame_ = Time::frameCount();
  pending_ = true;
  return true;
}

std::optional<glm::vec3> NavMeshAgent::CheckDestination(const glm::vec3& target) const {
  const std::string who = "NavMeshAgent on '" + gameObject().name + "': ";
  if (!glm::all(glm::isfinite(target))) {
    Log::Error(who + "the destination is not a number");
    return std::nullopt;
  }
  NavigationWorld& nav = Navigation();
  // Without a mesh there is nothing to snap to, so a finite target is taken as it is.
  if (!nav.hasMesh()) return target;
  std::optional<glm::vec3> onMesh = nav.SamplePosition(target);
  if (!onMesh) {
    Log::Error(who + "the destination " + Describe(target) + " is off the navigation mesh");
    return std::nullopt;
  }
  if (!nav.SamplePosition(transform().position())) {
    Log::Error(who + "the agent at " + Describe(transform().position()) + " is off the navigation mesh");
    return std::nullopt;
  }
  return onMesh;
}

float NavMeshAgent::remainingDistance() const {
  // Infinity keeps a test such as "remaining distance below 1" from passing when there is no path.
  if (!hasPath_) return std::numeric_limits<float>::infinity();
  return DistanceAlong(transform().position());
}

void NavMeshAgent::ResetPath() {
  corners_.clear();
  next_ = 0;
  pending_ = false;
  hasPath_ = false;
  velocity_ = glm::vec3(0.f);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
  if (!glm::all(glm::isfinite(position))) {
    Log::Error("NavMeshAgent on '" + gameObject().name + "': Warp to a position that is not a number");
    return false;
  }
  NavigationWorld& nav = Navigation();
  if (nav.hasMesh()) {
    std::optional<glm::vec3> onMesh = nav.SamplePosition(position);
    if (!onMesh) {
      Log::Error("NavMeshAgent on '" + gameObject().name + "': Warp to " + Describe(position) +
                 ", which is off the navigation mesh");
      return false;
    }
    position = *onMesh;
  }
  transform().SetPosition(position);
  // The corners led on from the old place, so a successful warp drops them; a failed one leaves
  // the path alone.
  ResetPath();
  return true;
}

void NavMeshAgent::Update() {
  // Planning comes before the stop test, so a stopped agent has its path ready when isStopped is
  // cleared.
  if (pending_ && Time::frameCount() > requestFrame_) Plan();
  const float dt = Time::deltaTime();
  // The dt test also protects the division by dt in Advance.
  if (!hasPath_ || isStopped || dt <= 0) {
    velocity_ = glm::vec3(0.f);
    return;
  }
  Advance(dt);
}

void NavMeshAgent::Plan() {
  std::optional<std::vector<glm::vec3>> path = Navigation().FindPath(transform().position(), destination_);
  if (!path) {
    Log::Error("NavMeshAgent on '" + gameObject().name + "': no path to " + Describe(destination_));
    // Clears pending_ too, so a failed request is not planned again every frame.
    ResetPath();
    return;
  }
  corners_ = std::move(*path);
  next_ = 0;
  pending_ = false;
  hasPath_ = true;
}

// Speeds up or slows down by the acceleration towards the speed (lower near the end with
// autoBraking), then walks that far along the corners, never past the stopping point.
void NavMeshAgent::Advance(float dt) {
  Transform& t = transform();
  glm::vec3 position = t.position();
  const float left = DistanceAlong(position) - NonNegative(stoppingDistance);
  // The path is kept on arrival, so remainingDistance stays finite.
  if (left <= kArrived) {
    velocity_ = glm::vec3(0.f);
    return;
  }
  const float accel = NonNegative(acceleration);
  float wanted = NonNegative(speed);
  // The highest speed from which the agent can still brake to rest within the distance left, from
  // v * v = 2 * a * s: acceleration 8 with 1 left gives 4.
  if (autoBraking) wanted = std::min(wanted, std::sqrt(2.f * accel * left));
  const float current = glm::length(velocity_);
  // The change is limited per frame: from 2 towards 5 with acceleration 8 and dt 0.1, the step of
  // 3 is cut to 0.8, giving 2.8.
  const float now = current + std::clamp(wanted - current, -accel * dt, accel * dt);
  float travel = std::min(now * dt, left);
  const glm::vec3 start = position;
  // One frame may pass several corners. With 3 to travel and a corner 2 away, the agent reaches it
  // and spends the last 1 towards the next. In the else branch d exceeds travel, so it is never
  // zero.
  while (travel > 0 && next_ < corners_.size()) {
    const glm::vec3 corner = corners_[next_];
    const float d = glm::distance(position, corner);
    if (d <= travel) {
      position = corner;
      travel -= d;
      ++next_;
    } else {
      position += (corner - position) * (travel / d);
      travel = 0;
    }
  }
  t.SetPosition(position);
  // Velocity is the net displacement, so a frame that rounds a corner gives less than the speed
  // walked, and the next frame accelerates from that.
  velocity_ = (position - start) / dt;
  if (updateRotation) Turn(velocity_, dt);
}

void NavMeshAgent::Turn(const glm::vec3& direction, float dt) {
  Transform& t = transform();
  const glm::quat current = updateUpAxis ? Upright(t.rotation()) : t.rotation();
  // In the agent's own frame, atan2 of x and z is the signed turn still needed: 0 when facing the
  // direction, positive towards +x.
  glm::vec3 local = glm::inverse(current) * direction;
  local.y = 0;
  if (glm::length(local) < 1e-5f) return;
  const float error = std::atan2(local.x, local.z);
  // An angularSpeed of 120 degrees per second with dt 0.1 allows 12 degrees this frame.
  const float limit = glm::radians(NonNegative(angularSpeed)) * dt;
  // Multiplying on the right turns about the agent's own up axis, which is the vertical when
  // updateUpAxis made the rotation upright.
  t.SetRotation(current * glm::angleAxis(std::clamp(error, -limit, limit), kUp));
}

float NavMeshAgent::DistanceAlong(const glm::vec3& from) const {
  if (next_ >= corners_.size()) return 0;
  float d = glm::distance(from, corners_[next_]);
  // Adds the legs between the corners ahead: 2 to the next corner and legs of 3 and 4 give 9.
  for (std::size_t i = next_ + 1; i < corners_.size(); ++i) d += glm::distance(corners_[i - 1], corners_[i]);
  return d;
}

}  // namespace kestrel
