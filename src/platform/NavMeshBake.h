#pragma once
#include <string>
#include <vector>

#include "platform/ContentError.h"

namespace kestrel {

class ContentLibrary;

// The navigation meshes baked as content: one for each scene file, level file
// (levels/SCENE/NN.json) and template that holds level geometry, at navmesh/scenes/SCENE.navmesh,
// navmesh/levels/SCENE/NN.navmesh and navmesh/TEMPLATE.navmesh. A scene whose live geometry is one of them loads its mesh instead
// of building it; any other geometry is built as before, so a stale mesh costs time, never
// correctness. `kestrel check` reports a mesh that is missing, stale (baked from other geometry
// or settings), damaged, or of nothing; `kestrel bake` (make content) writes them.
class NavMeshBake {
 public:
  static constexpr const char* kFolder = "navmesh";

  struct Counts {
    int written = 0;
    int unchanged = 0;
    int removed = 0;
  };

  static std::string FolderOf(const std::string& contentDir);
  static std::vector<ContentError> Check(ContentLibrary& library);
  // Writes the meshes that are missing or stale and removes those of nothing.
  static Counts Bake(ContentLibrary& library, std::vector<ContentError>& errors);
};

}  // namespace kestrel
