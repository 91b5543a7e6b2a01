#pragma once
#include <glm/vec2.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace kestrel {

// A scroll view over its `content`. The position is normalised: (0, 0) bottom left, (1, 1)
// top right; a new view starts at the top.
class ScrollRect : public Behaviour {
 public:
  static void describe(TypeBuilder<ScrollRect>& t);

  Ref<Transform> content;
  bool horizontal = true;
  bool vertical = true;

  glm::vec2 normalizedPosition() const { return position_; }
  // Each axis kept within 0..1.
  void SetNormalizedPosition(glm::vec2 position);

 private:
  glm::vec2 position_{0.f, 1.f};
};

}  // namespace kestrel
