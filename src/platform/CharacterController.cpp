#include "platform/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtx/compatibility.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void CharacterController::describe(TypeBuilder<CharacterController>& t) {
  t.Base<Collider>();
  t.Field("center", &CharacterController::center);
  t.Field("height", &CharacterController::height);
  t.Field("radius", &CharacterController::radius);
  t.Field("stepOffset", &CharacterController::stepOffset, &CharacterController::SetStepOffset);
  t.Field("slopeLimit", &CharacterController::slopeLimit, &CharacterController::SetSlopeLimit);
  t.Field("skinWidth", &CharacterController::skinWidth, &CharacterController::SetSkinWidth);
}

namespace {
constexpr float kMinMove = 1e-5f;
constexpr int kSlideIterations = 4;
// A glancing hit backs off at most this many skins along the motion.
constexpr float kMinApproach = 0.25f;
// How far above and beside a contact the surface under it is probed.
constexpr float kProbeRise = 0.1f;
constexpr float kProbeInset = 0.01f;
const glm::vec3 kUp(0.f, 1.f, 0.f);


void Refuse(const std::string& what) { Log::Error("CharacterController: " + what + "; ignored"); }
}  // namespace

void CharacterController::SetStepOffset(float offset) {
  if (!std::isfinite(offset) || offset < 0) {
    Refuse("step offset must be zero or more, got " + std::to_string(offset));
    return;
  }
  stepOffset_ = offset;
}

void CharacterController::SetSlopeLimit(float degrees) {
  if (!std::isfinite(degrees)) {
    Refuse("slope limit is not a number");
    return;
  }
  if (degrees < 0 || degrees > 90) Log::Error("CharacterController: slope limit is kept within 0..90 degrees");
  slopeLimit_ = std::clamp(degrees, 0.f, 90.f);
}

void CharacterController::SetSkinWidth(float width) {
  if (!(width > 0) || !std::isfinite(width)) {
    Refuse("skin width must be positive, got " + std::to_string(width));
    return;
  }
  skinWidth_ = width;
}

ColliderShape CharacterController::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.axis = 1;
  return s;
}

ColliderGeometry CharacterController::GeometryAt(const glm::vec3& position, const glm::quat&,
                                                 const glm::vec3&) const {
  return PlaceShape(shape(), position, glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(1.f));
}

int CharacterController::Move(glm::vec3 motion) {
  if (!glm::all(glm::isfinite(motion))) {
    Refuse("Move with a motion that is not a number");
    return flags_;
  }
  if (!world()) {
    Log::Error("CharacterController: Move on '" + gameObject().name + "', which is disabled or inactive");
    return flags_;
  }
  const glm::vec3 start = transform().position();
  if (!glm::all(glm::isfinite(start))) {
    Refuse("Move from a position that is not a number");
    return flags_;
  }
  const bool mayStep = isGrounded();
  Outcome outcome = Travel(start, motion, mayStep);
  if (mayStep && !StepHolds(outcome, start)) outcome = Travel(start, motion, false);
  transform().SetPosition(outcome.position);
  flags_ = outcome.flags;
  const float dt = Time::deltaTime();
  velocity_ = dt > 0 ? (outcome.position - start) / dt : glm::vec3(0.f);
  world()->Refresh(*this);
  return flags_;
}

bool CharacterController::SimpleMove(glm::vec3 speed, bool applyGravity) {
  if (!glm::all(glm::isfinite(speed))) {
    Refuse("SimpleMove with a speed that is not a number");
    return isGrounded();
  }
  const float dt = Time::deltaTime();
  const glm::vec3 gravity = world() ? world()->gravity() : glm::vec3(0.f);
  if (!applyGravity)
    fallVelocity_ = glm::vec3(0.f);
  else
    fallVelocity_ = isGrounded() ? gravity * dt : fallVelocity_ + gravity * dt;
  Move((glm::vec3(speed.x, 0.f, speed.z) + fallVelocity_) * dt);
  return isGrounded();
}

// Lifted by the step offset first (when it may step), then across, then up or down; the
// drop takes back the lift and settles onto ground found within a little further.
CharacterController::Outcome CharacterController::Travel(const glm::vec3& start, const glm::vec3& motion,
                                                         bool mayStep) const {
  Outcome out;
  glm::vec3 position = start;
  const glm::vec3 across(motion.x, 0.f, motion.z);
  float lifted = 0;
  if (mayStep && glm::length(across) > kMinMove && stepOffset_ > 0) {
    int ignored = 0;
    lifted = Rise(position, stepOffset_, ignored);
    position.y += lifted;
  }
  position = Slide(position, across, out.flags);
  if (motion.y > 0) position.y += Rise(position, motion.y, out.flags);
  const float drop = lifted + std::max(0.f, -motion.y);
  const float probe = motion.y > 0 ? 0.f : 2.f * skinWidth_;
  std::optional<RaycastHit> ground = Cast(position, -kUp * (drop + probe));
  if (ground) {
    position.y -= std::max(ground->distance - skinWidth_, 0.f);
    out.flags |= kCollidedBelow;
    out.ground = ground;
  } else {
    position.y -= drop;
  }
  out.position = position;
  return out;
}

std::optional<RaycastHit> CharacterController::Cast(const glm::vec3& from, const glm::vec3& motion) const {
  const float length = glm::length(motion);
  if (length < kMinMove) return std::nullopt;
  const QueryFilter filter{LayerMask::Everything, false, &gameObject()};
  return world()->Sweep(GeometryAt(from, {}, {}), motion, length, filter);
}

// Stops short of each hit by the skin and carries on along the surface. Walkable slopes are
// climbed; anything steeper acts as an upright wall.
glm::vec3 CharacterController::Slide(glm::vec3 position, glm::vec3 motion, int& flags) const {
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = glm::length(motion);
    if (length < kMinMove) break;
    std::optional<RaycastHit> hit = Cast(position, motion);
    if (!hit) {
      position += motion;
      break;
    }
    const glm::vec3 dir = motion / length;
    const float approach = std::max(-glm::dot(dir, hit->normal), kMinApproach);
    const float travel = std::max(0.f, hit->distance - skinWidth_ / approach);
    position += dir * travel;
    const glm::vec3 rest = dir * (length - travel);
    glm::vec3 normal = hit->normal;
    if (!Walkable(normal)) {
      flags |= normal.y < -0.1f ? kCollidedAbove : kCollidedSides;
      const glm::vec3 flat(normal.x, 0.f, normal.z);
      if (glm::length(flat) > 1e-4f) normal = glm::normalize(flat);
    }
    motion = rest - normal * glm::dot(rest, normal);
  }
  return position;
}

float CharacterController::Rise(const glm::vec3& position, float height, int& flags) const {
  std::optional<RaycastHit> hit = Cast(position, kUp * height);
  if (!hit) return height;
  flags |= kCollidedAbove;
  return std::max(0.f, hit->distance - skinWidth_);
}

// A move that stepped up must end on ground no higher than the step offset above the feet
// it started from, and walkable: a slope within the limit or the top of a step.
bool CharacterController::StepHolds(const Outcome& outcome, const glm::vec3& start) const {
  if (!outcome.ground) return true;
  const ColliderGeometry g = GeometryAt(start, {}, {});
  const float feet = g.center.y - g.halfLength - g.radius;
  if (outcome.ground->point.y > feet + stepOffset_ + skinWidth_) return false;
  return Walkable(outcome.ground->normal) || Walkable(SurfaceUnder(*outcome.ground, outcome.position));
}

bool CharacterController::Walkable(const glm::vec3& normal) const {
  return normal.y >= std::cos(glm::radians(slopeLimit_)) - 1e-4f;
}

// The normal of the surface just past a contact, away from the capsule's axis: the top of a
// step when the capsule rests on its edge, the slope itself on a slope.
glm::vec3 CharacterController::SurfaceUnder(const RaycastHit& contact, const glm::vec3& position) const {
  glm::vec3 outward = contact.point - position;
  outward.y = 0;
  if (glm::length(outward) > 1e-6f) outward = glm::normalize(outward);
  const glm::vec3 origin = contact.point + outward * kProbeInset + kUp * kProbeRise;
  const QueryFilter filter{LayerMask::Everything, false, &gameObject()};
  std::optional<RaycastHit> surface = world()->Raycast(origin, -kUp, 2.f * kProbeRise, filter);
  return surface ? surface->normal : contact.normal;
}

}  // namespace kestrel
