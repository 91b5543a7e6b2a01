#pragma once
#include <string>

#include "platform/EngineModule.h"
#include "platform/NamedValues.h"

namespace kestrel {

// Named buttons (or keys): held, went down, went up. An edge belongs to the frame after the
// one in which it was set: a driver that presses before Engine::Step is seen as "down" in
// exactly that step, and so is a press made by game code during a frame in the next one.
// Pressing a held button or releasing a free one is no edge.
class ButtonTable {
 public:
  void Press(const std::string& name);
  void Release(const std::string& name);
  bool Held(const std::string& name) const;
  bool Down(const std::string& name) const;
  bool Up(const std::string& name) const;

 private:
  struct State {
    bool held = false;
    long downFrame = -2;  // frame counts when the edges were set
    long upFrame = -2;
  };
  const State* Find(const std::string& name) const;

  NamedValues<State> states_;
};

// The input of the current engine, set by a driver (playtest script, autoplay bot, window)
// and read through the facades TouchInput, VirtualButtonInput and Input. Edges are kept by
// frame count rather than cleared at the end of a frame, so a press set between frames or
// during one both last one whole frame.
class InputState : public EngineModule {
 public:
  static InputState& Current();

  ButtonTable touchButtons;
  ButtonTable virtualButtons;
  ButtonTable keys;

  // An axis the driver set, until it sets another value; 0 when never set. A value that is
  // not a finite number is taken as 0.
  float Axis(const std::string& name) const;
  void SetAxis(const std::string& name, float value);

 private:
  NamedValues<float> axes_;
};

}  // namespace kestrel
