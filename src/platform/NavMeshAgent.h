#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Behaviour.h"

namespace kestrel {

// Walks its object along the navigation mesh to a destination, each frame on scaled time.
// A new destination is planned on the next frame (pathPending until then); the agent keeps
// to the path's corners, speeding up and (with autoBraking) slowing down by `acceleration`,
// and stops `stoppingDistance` short. It turns towards where it goes when updateRotation is
// set: upright (updateUpAxis) or about its own up axis.
class NavMeshAgent : public Behaviour {
 public:
  static void describe(TypeBuilder<NavMeshAgent>& t);

  float speed = 3.5f;
  float angularSpeed = 120.f;  // degrees per second
  float acceleration = 8.f;
  float stoppingDistance = 0.f;
  bool autoBraking = true;
  bool updateRotation = true;
  bool updateUpAxis = true;
  bool isStopped = false;

  // False (logged) when the destination or the agent is off the mesh: the agent then stays still.
  bool SetDestination(glm::vec3 target);
  glm::vec3 destination() const { return destination_; }
  bool pathPending() const { return pending_; }
  bool hasPath() const { return hasPath_; }
  // Along the rest of the path; infinity while no path is known.
  float remainingDistance() const;
  glm::vec3 velocity() const { return velocity_; }
  void ResetPath();
  // Moves the agent at once to the point of the mesh nearest `position`; false (logged) when off it.
  bool Warp(glm::vec3 position);

  void Update() override;

 private:
  std::optional<glm::vec3> CheckDestination(const glm::vec3& target) const;
  void Plan();
  void Advance(float dt);
  void Turn(const glm::vec3& direction, float dt);
  float DistanceAlong(const glm::vec3& from) const;

  glm::vec3 destination_{0.f};
  std::vector<glm::vec3> corners_;
  std::size_t next_ = 0;
  long requestFrame_ = 0;
  bool pending_ = false;
  bool hasPath_ = false;
  glm::vec3 velocity_{0.f};
};

}  // namespace kestrel
