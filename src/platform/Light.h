#pragma once
#include "platform/Color.h"
#include "platform/Component.h"

namespace kestrel {

template <class T>
class TypeBuilder;

// A light of the scene. The game sets its intensity (flicker, day cycles); front ends that draw
// the world may use it, a headless run only keeps it.
class Light : public Component {
 public:
  static void describe(TypeBuilder<Light>& t);

  float intensity = 1;
  float range = 10;
  Color color = Color::White();
};

}  // namespace kestrel
