#pragma once
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"

namespace kestrel {

template <class T>
class TypeBuilder;

// Where a transform is in the world: its position, rotation and scale (as lossyScale gives it).
struct WorldPose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};

  bool operator==(const WorldPose&) const = default;
};

// Position, rotation and scale relative to the parent. The hierarchy itself is held by the
// game objects; these are views on it.
class Transform : public Component {
 public:
  static void describe(TypeBuilder<Transform>& t);

  glm::vec3 localPosition{0.f};
  glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale{1.f};

  glm::mat4 localToWorldMatrix() const;
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;
  // position(), rotation() and lossyScale() together, from one look up the parents. Inline, so
  // that an accessor that serves one of them makes only that one.
  WorldPose pose() const;

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  void Translate(const glm::vec3& delta, bool inWorldSpace = false);
  void Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace = false);
  // SetRotation(worldTurn * rotation()), the same arithmetic with one look up the parents.
  void Turn(const glm::quat& worldTurn);
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const;
  Transform* GetChild(int index) const;
  // A direct child by name, or a path "a/b/c" below this transform.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

 private:
  // The world pose of a transform below a parent, kept with what it was made from: its own
  // locals as they were, and the parent and the version of the parent's pose. The locals are
  // public fields anyone may write, so every read compares them (bit for bit) up the chain and
  // makes the pose again, by the same arithmetic, only where something differs.
  struct World {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    const Transform* parent = nullptr;
    std::uint64_t parentVersion = 0;
    std::uint64_t version = 0;  // 0 until made; unique across every transform's poses
    glm::mat4 matrix{1.f};
    glm::quat worldRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 worldScale{1.f};
    // The inverse of the matrix, worked out on the first ask after the pose was made (a child
    // placed in world space under a moving parent asks for it, often more than once a frame).
    bool inverseKnown = false;
    glm::mat4 inverse{1.f};
  };
  const World& world() const;
  // Makes the pose again from the locals and the parent's (out of line: most reads find it current).
  [[gnu::noinline]] const World& Remake(const Transform* p, const World* up) const;

  mutable World world_;
};

inline WorldPose Transform::pose() const {
  const Transform* p = parent();
  if (!p) return {localPosition, localRotation, localScale};
  const World& up = p->world();
  return {glm::vec3(up.matrix * glm::vec4(localPosition, 1.f)), up.worldRotation * localRotation,
          up.worldScale * localScale};
}

// Rotation from Euler angles in degrees, applied z, then x, then y.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace kestrel
