#pragma once

namespace kestrel {

// The clock of one engine. Scaled time follows timeScale; unscaled and real time do not.
struct Clock {
  double time = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double realtimeSinceStartup = 0;
  double fixedTime = 0;
  double timeScale = 1;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  long frameCount = 0;
  bool inFixedStep = false;
};

// Static facade over the current engine's clock.
class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float seconds);
  static float timeScale();
  static void setTimeScale(float scale);
  static long frameCount();
  static void Bind(Clock* clock);
  static Clock& Current();
};

}  // namespace kestrel
