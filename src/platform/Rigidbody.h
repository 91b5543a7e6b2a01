#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace kestrel {

class PhysicsWorld;
template <class T>
class TypeBuilder;

// How AddForce applies its vector: a force over the next physics step, an instant impulse
// (mass-dependent), an instant change of velocity, or an acceleration over the next step.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Puts the object under the physics simulation. The colliders on the same object (not the
// triggers) make its shape. A dynamic body moves by forces and gravity and writes its pose
// into the transform after each step; a kinematic body follows its transform and pushes
// dynamic ones. Forces and velocity changes take effect at the next physics step.
class Rigidbody : public Component {
 public:
  static void describe(TypeBuilder<Rigidbody>& t);
  ~Rigidbody() override;

  bool useGravity = true;

  float mass() const { return mass_; }
  void SetMass(float mass);  // positive; other values are refused (logged)
  float drag() const { return drag_; }
  void SetDrag(float drag);  // zero or more
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);

  glm::vec3 velocity() const { return velocity_; }
  void SetVelocity(glm::vec3 velocity);
  glm::vec3 angularVelocity() const { return angularVelocity_; }  // radians per second
  void SetAngularVelocity(glm::vec3 velocity);
  // The point the body turns about and forces act on, in world space.
  glm::vec3 worldCenterOfMass() const;

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // A push away from `centre` that falls off linearly to nothing at `radius` (a radius of
  // zero pushes at full power at any distance). The direction is taken from a centre lowered
  // by `upwardsModifier`, which throws bodies upwards.
  void AddExplosionForce(float power, glm::vec3 center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  // Moves the body to `position` at the next physics step.
  void MovePosition(glm::vec3 position);

 protected:
  void LifecycleEnable() override;
  void LifecycleDisable() override;
  void LifecycleDestroy() override;

 private:
  friend class PhysicsWorld;
  void Unregister();
  void Reconfigure();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  glm::vec3 velocity_{0.f};
  glm::vec3 angularVelocity_{0.f};
  // Waiting for the next step.
  bool velocitySet_ = false;
  glm::vec3 force_{0.f};
  glm::vec3 velocityChange_{0.f};
  std::optional<glm::vec3> movePosition_;

  PhysicsWorld* world_ = nullptr;
  int slot_ = -1;  // place in the world's body list
};

}  // namespace kestrel
