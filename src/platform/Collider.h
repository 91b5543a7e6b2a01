#pragma once
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"

namespace kestrel {

class PhysicsWorld;
class Rigidbody;
template <class T>
class TypeBuilder;

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 center{0.f};
  glm::vec3 extents{0.f};

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.f; }
};

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape in its object's local space, before the transform's scale.
struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 center{0.f};
  glm::vec3 halfExtents{0.5f};  // box
  float radius = 0.5f;          // sphere, capsule
  float height = 2.f;           // capsule, end to end
  int axis = 1;                 // capsule: 0 x, 1 y, 2 z

  bool operator==(const ColliderShape&) const = default;
};

// The same shape placed in the world: scale applied (absolute, never below a minimum size),
// centre and rotation in world space.
struct ColliderGeometry {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 center{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 halfExtents{0.5f};  // box
  float radius = 0.5f;          // sphere, capsule
  float halfLength = 0.f;       // capsule: half the length of the straight part along its axis
  int axis = 1;

  Bounds bounds() const;
  // False when any part is not a number (or infinite).
  bool finite() const;
};

// The smallest extent a shape is given, so that a zero scale never makes a degenerate shape.
inline constexpr float kMinShapeExtent = 0.001f;

// A solid shape or, with isTrigger, a volume that reports what enters and leaves it. It
// follows its object's transform and takes part in physics while enabled on an active
// object. Colliders on an object with a Rigidbody are moved by that body. The physics world
// reads the shape each step and logs a bad size once, when it first sees it.
class Collider : public Component {
 public:
  static void describe(TypeBuilder<Collider>& t);
  ~Collider() override;

  bool isTrigger = false;

  // The Rigidbody on the same object, if any.
  Rigidbody* attachedRigidbody() const;
  // The world-space box around the shape, from the transform as it is now.
  Bounds bounds() const { return geometry().bounds(); }
  virtual ColliderShape shape() const = 0;
  // The shape placed by the transform as it is now, or by a given pose.
  ColliderGeometry geometry() const;
  virtual ColliderGeometry GeometryAt(const glm::vec3& position, const glm::quat& rotation,
                                      const glm::vec3& scale) const;
  // Whether the collider currently takes part in physics.
  bool inWorld() const { return world_ != nullptr; }

 protected:
  PhysicsWorld* world() const { return world_; }
  void LifecycleEnable() override;
  void LifecycleDisable() override;
  void LifecycleDestroy() override;

 private:
  friend class PhysicsWorld;
  void Unregister();

  PhysicsWorld* world_ = nullptr;
  int slot_ = -1;  // place in the world's collider list
};

// Places a local shape with an object's world position, rotation and scale.
ColliderGeometry PlaceShape(const ColliderShape& shape, const glm::vec3& position, const glm::quat& rotation,
                            const glm::vec3& scale);

// What is wrong with a shape's sizes (not positive, an axis out of range), or empty. Such a
// shape is placed with its sizes raised to the minimum extent and its axis clamped.
std::string ShapeProblem(const ColliderShape& shape);

}  // namespace kestrel
