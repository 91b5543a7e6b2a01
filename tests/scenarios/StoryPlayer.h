#pragma once
// A player's thumbs on the game's real content: taps on buttons by path, the look pad, the
// stick and the fire button, as the touch controls give them. Every wait runs on the engine's
// unscaled clock, so it also ends while a screen holds the game paused.
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace kestrel::testing {

class StoryPlayer {
 public:
  explicit StoryPlayer(Engine& engine) : engine_(engine) {}

  // Presses the button of the active object at `path`.
  ::testing::AssertionResult Tap(const std::string& path);
  // Steps frames until `done` holds or `seconds` pass; whether it holds.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  bool Shown(const std::string& path) const { return engine_.Find(path) != nullptr; }
  bool WaitUntilShown(const std::string& path, double seconds);
  // The active scene, once its first frame has run.
  bool WaitForScene(const std::string& name, double seconds);

  // Shoots the nearest enemy still alive (a soldier's head, the dog's body, a carton) until `done` holds,
  // the player is gone or `seconds` pass; whether `done` holds. The player does not walk.
  bool FightUntil(const std::function<bool()>& done, double seconds);
  // Walks the player to `point`, turning with the look pad and pushing the stick forward;
  // false if it does not get there within `seconds` or is taken away on the way.
  bool WalkTo(const glm::vec3& point, double seconds);
  // Thumbs off the screen.
  void HoldStill();
  // Turns the view onto `point` with the look pad over up to `seconds`; whether it got there.
  bool LookAt(const glm::vec3& point, double seconds);

 private:
  std::optional<glm::vec3> NearestTarget(const glm::vec3& from) const;
  void AimAndShoot(const glm::vec3& point);
  // One frame's flick of the look pad towards `point`; whether the view is on it.
  bool Turn(const glm::vec3& point);
  double Now() const { return engine_.clock().unscaledTime; }

  Engine& engine_;
};

}  // namespace kestrel::testing
