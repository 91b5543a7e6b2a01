#pragma once
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kestrel {

class Transform;

// A turn in world space that a spinning object applies every frame, as Transform::Rotate does.
// At a steady speed and frame time the angles are the same frame after frame, so the rotation
// they make is kept and made again only when they change (bit for bit).
class WorldTurn {
 public:
  void Apply(Transform& transform, const glm::vec3& eulerDegrees);

 private:
  struct Bits {
    std::uint32_t x, y, z;
    bool operator==(const Bits&) const = default;
  };
  std::optional<Bits> madeFrom_;
  glm::quat turn_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace kestrel
