#pragma once
#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Color.h"

namespace kestrel {

// A texture shown as it is (overlays such as the pain flash), tinted by `color`.
class RawImage : public Behaviour {
 public:
  static void describe(TypeBuilder<RawImage>& t);

  SpriteRef texture;
  Color color;
};

}  // namespace kestrel
