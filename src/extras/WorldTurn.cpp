/*
 * Turns a transform by Euler angles, converting them to a quaternion only when their bits differ
 * from those of the last conversion.
 */
#include "extras/WorldTurn.h"

#include <bit>

#include "platform/Transform.h"

namespace kestrel {

void WorldTurn::Apply(Transform& transform, const glm::vec3& eulerDegrees) {
  const Bits bits{std::bit_cast<std::uint32_t>(eulerDegrees.x), std::bit_cast<std::uint32_t>(eulerDegrees.y),
                  std::bit_cast<std::uint32_t>(eulerDegrees.z)};
  // madeFrom_ is empty before the first call, so that call converts whatever the angles are.
  if (madeFrom_ != bits) {
    turn_ = EulerToQuat(eulerDegrees);
    madeFrom_ = bits;
  }
  transform.Turn(turn_);
}

}  // namespace kestrel
