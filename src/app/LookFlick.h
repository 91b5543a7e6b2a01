#pragma once
#include "platform/EngineModule.h"

namespace kestrel {

// A flick of the look pad: the "Mouse X" and "Mouse Y" axes for one frame, put back to rest at
// the end of the frame that read them, unless something else has set them since.
class LookFlick : public EngineModule {
 public:
  void Flick(float mouseX, float mouseY);
  void EndFrame() override;

 private:
  bool pending_ = false;
  float x_ = 0;
  float y_ = 0;
};

}  // namespace kestrel
