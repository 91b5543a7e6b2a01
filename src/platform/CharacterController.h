#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/Collider.h"
#include "platform/RaycastHit.h"

namespace kestrel {

// An upright capsule moved by code rather than by forces. Move sweeps it through the world,
// sliding along solid colliders, climbing steps up to stepOffset and refusing slopes steeper
// than slopeLimit; it keeps skinWidth away from what it touches. The capsule ignores the
// transform's rotation and scale. It is a collider itself, for ray casts and triggers.
class CharacterController : public Collider {
 public:
  static void describe(TypeBuilder<CharacterController>& t);

  // Sides of the capsule that touched something during the last move.
  static constexpr int kCollidedSides = 1;
  static constexpr int kCollidedAbove = 2;
  static constexpr int kCollidedBelow = 4;

  // The capsule, which may change at any time (a crouch lowers height and centre).
  glm::vec3 center{0.f};
  float height = 2.f;  // end to end, never less than two radii
  float radius = 0.5f;

  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset);
  float slopeLimit() const { return slopeLimit_; }  // degrees, 0..90
  void SetSlopeLimit(float degrees);
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float width);

  // Moves by `motion` (world units, this frame) and returns the collided sides.
  int Move(glm::vec3 motion);
  // Moves horizontally at `speed` per second for this frame, falling under gravity unless
  // asked not to; returns isGrounded.
  bool SimpleMove(glm::vec3 speed, bool applyGravity = true);

  bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
  int collisionFlags() const { return flags_; }
  // The displacement of the last move over the frame time.
  glm::vec3 velocity() const { return velocity_; }

  ColliderShape shape() const override;
  ColliderGeometry GeometryAt(const glm::vec3& position, const glm::quat& rotation,
                              const glm::vec3& scale) const override;

 private:
  struct Outcome {
    glm::vec3 position{0.f};
    int flags = 0;
    std::optional<RaycastHit> ground;  // what it stands on
  };

  Outcome Travel(const glm::vec3& start, const glm::vec3& motion, bool mayStep) const;
  std::optional<RaycastHit> Cast(const glm::vec3& from, const glm::vec3& motion) const;
  glm::vec3 Slide(glm::vec3 position, glm::vec3 motion, int& flags) const;
  float Rise(const glm::vec3& position, float height, int& flags) const;
  bool StepHolds(const Outcome& outcome, const glm::vec3& start) const;
  bool Walkable(const glm::vec3& normal) const;
  glm::vec3 SurfaceUnder(const RaycastHit& contact, const glm::vec3& position) const;

  float stepOffset_ = 0.3f;
  float slopeLimit_ = 45.f;
  float skinWidth_ = 0.08f;
  int flags_ = 0;
  glm::vec3 velocity_{0.f};
  glm::vec3 fallVelocity_{0.f};
};

}  // namespace kestrel
