#pragma once
#include "platform/Behaviour.h"
#include "platform/Color.h"

namespace kestrel {

// A marker for the scene editor: a sphere of radius `size` in `color` at the object. It does
// nothing in the running game.
class DrawGizmos : public Behaviour {
 public:
  static void describe(TypeBuilder<DrawGizmos>& t);

  Color color = Color::Green();
  float size = 1;
};

}  // namespace kestrel
