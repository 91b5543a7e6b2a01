/*
 * Keeps the walk as a list of corners that Plan replaces, Next shortens from the front as they are
 * passed, and Left adds up. Before the first Plan the list is empty: Next then returns the
 * walker's own position and Left returns 0.
 */
#include "app/AutoplayWay.h"

#include <optional>

#include "platform/Engine.h"
#include "platform/NavigationWorld.h"

namespace kestrel {

namespace {

// A corner this near is passed, and the next one is made for.
constexpr float kCornerMetres = 0.3f;

// Height is left out, so a corner counts as reached even if it lies above or below the walker's
// origin.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void AutoplayWay::Plan(const glm::vec3& from, const glm::vec3& goal) {
  std::optional<std::vector<glm::vec3>> path = engine_.Module<NavigationWorld>().FindPath(from, goal);
  corners_ = path && !path->empty() ? *path : std::vector<glm::vec3>{goal};
}

glm::vec3 AutoplayWay::Next(const glm::vec3& at) {
  while (corners_.size() > 1 && FlatDistance(at, corners_.front()) < kCornerMetres) corners_.erase(corners_.begin());
  // The last corner is never dropped, so the walker keeps being sent to the end even when it
  // stands there.
  return corners_.empty() ? at : corners_.front();
}

float AutoplayWay::Left(const glm::vec3& at) const {
  float length = 0;
  glm::vec3 from = at;
  for (const glm::vec3& corner : corners_) {
    // With 3 m to the first corner and 4 m on to the second, this adds up to 7.
    length += FlatDistance(from, corner);
    from = corner;
  }
  return length;
}

}  // namespace kestrel
