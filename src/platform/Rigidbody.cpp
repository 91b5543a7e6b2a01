/*
 * Checks and stores a body's settings and pending motion, and leaves the simulation to the
 * PhysicsWorld it belongs to. Mass, drag and kinematic changes are stored first and then passed on
 * through Reconfigure, while velocities, forces and moves wait in members for the next step.
 * Outside a world, world_ is null, and Reconfigure and Unregister do nothing.
 */
#include "platform/Rigidbody.h"

#include <cmath>
#include <string>

#include <glm/gtx/compatibility.hpp>

#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
  t.Base<Component>();
  // Given with their setters, these fields keep the range checks and the call to the world;
  // useGravity is a bare member and has neither.
  t.Field("mass", &Rigidbody::mass, &Rigidbody::SetMass);
  t.Field("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
  t.Field("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
  t.Field("useGravity", &Rigidbody::useGravity);
  t.Field("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
}

namespace {

void Refuse(const std::string& what) { Log::Error("Rigidbody: " + what + "; ignored"); }
}  // namespace

Rigidbody::~Rigidbody() { Unregister(); }

void Rigidbody::SetMass(float mass) {
  // NaN compares false with `<= 0`, so the finite test is what stops it. A mass above zero also
  // keeps the division in AddForce defined.
  if (!std::isfinite(mass) || mass <= 0) {
    Refuse("mass must be positive, got " + std::to_string(mass));
    return;
  }
  mass_ = mass;
  Reconfigure();
}

void Rigidbody::SetDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0) {
    Refuse("drag must be zero or more, got " + std::to_string(drag));
    return;
  }
  drag_ = drag;
  Reconfigure();
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0) {
    Refuse("angular drag must be zero or more, got " + std::to_string(drag));
    return;
  }
  angularDrag_ = drag;
  Reconfigure();
}

// A body made kinematic comes to rest, so that released again it falls from rest rather
// than with the speed it had before.
void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same state again leaves the velocities and the world alone.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (kinematic) {
    velocity_ = glm::vec3(0.f);
    angularVelocity_ = glm::vec3(0.f);
  }
  Reconfigure();
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  if (!glm::all(glm::isfinite(velocity))) {
    Refuse("velocity is not a number");
    return;
  }
  velocity_ = velocity;
  velocitySet_ = true;
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
  if (!glm::all(glm::isfinite(velocity))) {
    Refuse("angular velocity is not a number");
    return;
  }
  angularVelocity_ = velocity;
  velocitySet_ = true;
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
  return world_ ? world_->CenterOfMass(*this) : transform().position();
}

// Kinematic bodies are moved by their transform only; forces on them are dropped.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (!glm::all(glm::isfinite(force))) {
    Refuse("force is not a number");
    return;
  }
  if (isKinematic_) return;
  // Four modes become two sums. With a mass of 2, an acceleration of 3 adds a force of 6, and an
  // impulse of 6 adds a velocity change of 3.
  switch (mode) {
    case ForceMode::Force: force_ += force; break;
    case ForceMode::Acceleration: force_ += force * mass_; break;
    case ForceMode::Impulse: velocityChange_ += force / mass_; break;
    case ForceMode::VelocityChange: velocityChange_ += force; break;
  }
}

void Rigidbody::AddExplosionForce(float power, glm::vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const bool finite = std::isfinite(power) && std::isfinite(radius) && std::isfinite(upwardsModifier);
  if (!finite || !glm::all(glm::isfinite(center))) {
    Refuse("explosion with a value that is not a number");
    return;
  }
  if (radius < 0) {
    Refuse("explosion radius must be zero or more");
    return;
  }
  const glm::vec3 body = worldCenterOfMass();
  // Falloff uses the true centre, direction the lowered one. With power 100, radius 10,
  // upwardsModifier 8, the centre at the origin and the body at (6, 0, 0), falloff is 0.4, the
  // direction (0.6, 0.8, 0) and the push (24, 32, 0).
  const float distance = glm::length(body - center);
  if (radius > 0 && distance >= radius) return;
  const float falloff = radius > 0 ? 1.f - distance / radius : 1.f;
  glm::vec3 away = body - (center - glm::vec3(0, upwardsModifier, 0));
  const float length = glm::length(away);
  // A body right at the lowered centre has no direction to normalize, so it goes straight up.
  away = length > 1e-6f ? away / length : glm::vec3(0, 1, 0);
  AddForce(away * (power * falloff), mode);
}

void Rigidbody::MovePosition(glm::vec3 position) {
  if (!glm::all(glm::isfinite(position))) {
    Refuse("position is not a number");
    return;
  }
  movePosition_ = position;
}

void Rigidbody::LifecycleEnable() {
  // A body already in a world must not be added twice.
  if (world_) return;
  if (Engine* engine = Engine::CurrentOrNull()) engine->Module<PhysicsWorld>().Add(*this);
}

void Rigidbody::LifecycleDisable() { Unregister(); }
void Rigidbody::LifecycleDestroy() { Unregister(); }

void Rigidbody::Unregister() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::Reconfigure() {
  if (world_) world_->Reconfigure(*this);
}

}  // namespace kestrel
