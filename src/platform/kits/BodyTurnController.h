#pragma once
#include <glm/glm.hpp>

#include "platform/Behaviour.h"

namespace kestrel {

// The first-person body's turn, on the player: "Mouse X" times `normalSensitivity` degrees per
// frame. While `climbing` it turns to face `ladderforward` instead.
class BodyTurnController : public Behaviour {
 public:
  static void describe(TypeBuilder<BodyTurnController>& t);

  float normalSensitivity = 2;
  bool climbing = false;
  glm::vec3 ladderforward{0, 0, 1};
  float climbTurnSpeed = 180;  // degrees per second towards the ladder

  void Update() override;
};

}  // namespace kestrel
