#pragma once
#include <glm/glm.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Collider;
class playercontroller;

// A ladder's trigger volume. While the player is inside, its controller may climb: along
// `climbDirection`, facing the ladder's forward, pulled to the ladder's line at its own height.
class LadderVolume : public Behaviour {
 public:
  static void describe(TypeBuilder<LadderVolume>& t);

  glm::vec3 climbDirection{0, 1, 0};

  void LateUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Hold(playercontroller& climber);

  Ref<playercontroller> climber_;
};

}  // namespace kestrel
