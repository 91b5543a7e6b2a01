/*
 * Aiming maths for the kits: one function scatters a direction, the other yaws a body by a limited
 * step.
 */
#include "platform/kits/Aim.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/Random.h"
#include "platform/Transform.h"

namespace kestrel {

glm::vec3 ScatterDirection(const glm::vec3& direction, float degrees) {
  glm::vec3 forward = glm::normalize(direction);
  if (!(degrees > 0)) return forward;
  // Near vertical, world up would be almost parallel to the aim and their cross product close to
  // zero, so the x axis stands in.
  glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  glm::vec3 side = glm::normalize(glm::cross(up, forward));
  glm::vec3 lift = glm::cross(forward, side);
  float yaw = glm::radians(Random::Range(-degrees, degrees));
  float pitch = glm::radians(Random::Range(-degrees, degrees));
  glm::quat turn = glm::angleAxis(yaw, lift) * glm::angleAxis(pitch, side);
  return glm::normalize(turn * forward);
}

void TurnTowards(Transform& body, const glm::vec3& direction, float maxDegrees) {
  if (std::abs(direction.x) + std::abs(direction.z) < 1e-4f) return;
  float wanted = glm::degrees(std::atan2(direction.x, direction.z));
  // The remainder picks the short way round: wanted 10 from 350 gives 20, not -340.
  float delta = std::remainder(wanted - body.eulerAngles().y, 360.f);
  body.Rotate({0, std::clamp(delta, -maxDegrees, maxDegrees), 0}, true);
}

}  // namespace kestrel
