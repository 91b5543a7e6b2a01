#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/EngineModule.h"
#include "platform/NavMeshBuilder.h"

namespace kestrel {

class GameObject;
class Scene;

// The navigation mesh of the live scene, built when the scene goes live from its static
// geometry: objects marked isStatic that are active, with their enabled solid box, sphere and
// capsule colliders. A module made after its scene went live builds on first use. Without a
// mesh (a scene without static geometry) paths are straight lines.
class NavigationWorld : public EngineModule {
 public:
  NavigationWorld();
  ~NavigationWorld() override;

  void SceneActivated(Scene& scene) override;
  // Replaces the mesh with one built from the scene; false when the scene gave none.
  bool Build(Scene& scene);
  // The same from one object tree, whether or not it is live or active itself (a level checked
  // on its own).
  bool Build(GameObject& root);

  bool hasMesh();
  // The nearest point of the mesh close to `point` (within a couple of metres), if any.
  std::optional<glm::vec3> SamplePosition(glm::vec3 point);
  // The corners of a path from `from` to `to`, ending at `to` or at the nearest point that can
  // be reached; none when either end is off the mesh.
  std::optional<std::vector<glm::vec3>> FindPath(glm::vec3 from, glm::vec3 to);

 private:
  struct Impl;
  void EnsureBuilt();
  static void AddGeometry(GameObject& root, NavMeshBuilder& builder, bool activeOnly);

  NavMeshSettings settings_;
  std::unique_ptr<Impl> impl_;
  bool built_ = false;
};

}  // namespace kestrel
