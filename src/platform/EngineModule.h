#pragma once

namespace kestrel {

class Scene;

// A service of the engine that takes part in the frame (physics, navigation, input, audio).
// Modules are created on first use and live as long as their engine.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // After the time update, before the fixed steps.
  virtual void BeginFrame() {}
  // One physics step, after FixedUpdate.
  virtual void FixedStep(double /*dt*/) {}
  // After a loaded scene has gone live and its objects ran their first activation.
  virtual void SceneActivated(Scene&) {}
  // After end-of-frame destruction.
  virtual void EndFrame() {}
};

}  // namespace kestrel
