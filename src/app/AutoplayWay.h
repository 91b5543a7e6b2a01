#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace kestrel {

class Engine;

// The way the autoplay bot walks to a point on the ground: the corners of a path on the level's
// navigation mesh, so that it goes round the walls and the low cover in between rather than
// pressing into them; a straight line where the mesh offers no path. Planned again from where
// the walker stands as it moves on.
class AutoplayWay {
 public:
  explicit AutoplayWay(Engine& engine) : engine_(engine) {}

  void Plan(const glm::vec3& from, const glm::vec3& goal);
  // The corner to make for from `at`: the first one not yet reached, else the way's end.
  glm::vec3 Next(const glm::vec3& at);
  // How far the way still goes from `at`, along the ground.
  float Left(const glm::vec3& at) const;

 private:
  Engine& engine_;
  std::vector<glm::vec3> corners_;
};

}  // namespace kestrel
