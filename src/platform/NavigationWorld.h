#pragma once
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/EngineModule.h"
#include "platform/BakedNavMeshes.h"
#include "platform/NavMeshBuilder.h"

namespace kestrel {

class GameObject;
class Scene;

// The navigation mesh of the live scene, made when the scene goes live from its static
// geometry: objects marked isStatic that are active, with their enabled solid box, sphere and
// capsule colliders. A module made after its scene went live makes it on first use. Without a
// mesh (a scene without static geometry) paths are straight lines.
//
// A mesh is known by the key of its geometry and settings (NavMeshBuilder::Key): the same key
// as the mesh in use keeps it (a restart), a key baked in the content loads the baked tile
// (the content's levels), and anything else is built.
class NavigationWorld : public EngineModule {
 public:
  enum class MeshSource { None, Built, Baked, Kept };

  NavigationWorld();
  ~NavigationWorld() override;

  // Meshes are looked for among the files baked into this folder before they are built.
  void UseBakedMeshes(const std::string& folder);
  // The level geometry of one object tree, whether or not it is live or active itself (a level
  // checked or baked on its own); what is switched off inside the tree counts as off.
  static NavMeshBuilder GeometryOf(GameObject& root, const NavMeshSettings& settings = {});
  // The level geometry of a scene's active objects, as it goes live (a scene baked on its own).
  static NavMeshBuilder GeometryOf(Scene& scene, const NavMeshSettings& settings = {});

  void SceneActivated(Scene& scene) override;
  // Replaces the mesh with one built from the scene; false when the scene gave none.
  bool Build(Scene& scene);
  // The same from one object tree, whether or not it is live or active itself (a level checked
  // on its own).
  bool Build(GameObject& root);

  bool hasMesh();
  // Where the mesh in use came from, and how many meshes this module has built.
  MeshSource source() const { return source_; }
  int buildCount() const { return buildCount_; }
  // The nearest point of the mesh close to `point` (within a couple of metres), if any.
  std::optional<glm::vec3> SamplePosition(glm::vec3 point);
  // The corners of a path from `from` to `to`, ending at `to` or at the nearest point that can
  // be reached; none when either end is off the mesh.
  std::optional<std::vector<glm::vec3>> FindPath(glm::vec3 from, glm::vec3 to);

 private:
  struct Impl;
  void EnsureBuilt();
  bool Take(const NavMeshBuilder& builder);
  static void AddGeometry(GameObject& root, NavMeshBuilder& builder, bool activeOnly);

  NavMeshSettings settings_;
  std::unique_ptr<Impl> impl_;
  std::optional<BakedNavMeshes> baked_;
  bool built_ = false;
  MeshSource source_ = MeshSource::None;
  std::uint64_t key_ = 0;
  int buildCount_ = 0;
};

}  // namespace kestrel
