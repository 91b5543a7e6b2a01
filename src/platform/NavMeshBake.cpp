/*
 * Derives from the content which navigation meshes ought to exist, compares that list with the
 * files on disk, and either reports the differences or repairs them. Check and Bake both start
 * from SourcesOf, judge each source with Fault and look for leftovers with Orphans, so they agree
 * on what counts as out of date. The link between geometry and file is the builder's key, computed
 * when the source is listed and stored in the mesh file. Sources have to be complete before
 * orphans are sought, because a file is an orphan only by belonging to none of them.
 */
#include "platform/NavMeshBake.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/ContentLibrary.h"
#include "platform/GameObject.h"
#include "platform/NavMeshFile.h"
#include "platform/NavigationWorld.h"
#include "platform/Scene.h"

namespace kestrel {

namespace {

// Ends a fault message; for a file that exists but is no use the caller adds " again", giving
// "...bakes it again".
constexpr const char* kRemake = "; `make content` bakes it";

// A file of the content with level geometry and the mesh baked for it.
struct Source {
  std::string label;     // the file, as faults name it
  std::string meshPath;  // where its mesh lives
  std::string meshName;  // the same, as faults name it
  NavMeshBuilder geometry;
  std::uint64_t key = 0;  // the geometry's
};

std::string MeshName(const std::string& name) {
  return std::string(NavMeshBake::kFolder) + "/" + name + NavMeshFile::kExtension;
}

void AddSource(std::vector<Source>& sources, ContentLibrary& library, const std::string& label,
               const std::string& name, NavMeshBuilder geometry) {
  // Geometry without triangles makes no source, so no mesh is expected for it, and a file left
  // from when it had some becomes an orphan.
  if (geometry.triangleCount() == 0) return;
  // Taken before the geometry is moved away: the braces below are evaluated left to right, so a
  // call to Key() there would see the moved-from builder.
  const std::uint64_t key = geometry.Key();
  sources.push_back({label, library.contentDir() + "/" + MeshName(name), MeshName(name), std::move(geometry), key});
}

// Compares keys, not triangles. SourcesOf asks this for scenes only, so two levels with equal
// geometry still get a mesh each, while a scene equal to an earlier scene gets none.
bool Covered(const std::vector<Source>& sources, const NavMeshBuilder& geometry) {
  return std::any_of(sources.begin(), sources.end(),
                     [key = geometry.Key()](const Source& s) { return s.key == key; });
}

// Every level file and template with level geometry, built on its own; then every scene whose
// geometry as it loads (its objects as the file switches them on) is none of theirs: a scene
// that only places a level uses the level's mesh.
std::vector<Source> SourcesOf(ContentLibrary& library, std::vector<ContentError>& errors) {
  std::vector<std::string> names;
  for (int i = 0; i < library.SceneCount(); ++i) {
    const std::string folder = "levels/" + library.SceneNameAt(i);
    for (const std::string& file : library.FilesIn(folder)) names.push_back(folder + "/" + file);
  }
  for (const std::string& name : library.FilesIn("templates")) names.push_back(name);
  std::vector<Source> sources;
  for (const std::string& name : names)
    if (std::unique_ptr<GameObject> root = library.BuildInstance(name, errors))
      AddSource(sources, library, library.InstanceData(name).file, name, NavigationWorld::GeometryOf(*root));
  // Scenes come last because Covered has to see every level and template first.
  for (int i = 0; i < library.SceneCount(); ++i) {
    const std::string scene = library.SceneNameAt(i);
    std::string error;
    std::unique_ptr<Scene> built = library.BuildScene(scene, error);
    if (!built) continue;
    NavMeshBuilder geometry = NavigationWorld::GeometryOf(*built);
    if (!Covered(sources, geometry))
      AddSource(sources, library, library.Label("scenes/" + scene + ".json"), "scenes/" + scene, std::move(geometry));
  }
  return sources;
}

// The mesh files of the folder that belong to no source.
std::vector<std::string> Orphans(const std::string& folder, const std::vector<Source>& sources) {
  std::vector<std::string> orphans;
  std::error_code ec;
  // When the folder does not exist, `ec` is set and the loop is skipped, so there are no orphans.
  // Passing `ec` also keeps a failing step from throwing.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string path = it->path().string();
    if (it->path().extension() != NavMeshFile::kExtension) continue;
    // Paths are compared as text, so `folder` must start with the same spelling of the content
    // directory that AddSource put into meshPath.
    if (std::none_of(sources.begin(), sources.end(), [&](const Source& s) { return s.meshPath == path; }))
      orphans.push_back(path);
  }
  // Directory order is unspecified; sorting keeps reports the same from run to run.
  std::sort(orphans.begin(), orphans.end());
  return orphans;
}

// What is wrong with a source's baked mesh, or nothing.
std::optional<std::string> Fault(const Source& s) {
  // Tested before reading, so that an absent file is called missing and not unreadable.
  if (!std::filesystem::exists(s.meshPath)) return "its navigation mesh " + s.meshName + " is missing" + kRemake;
  std::string error;
  std::optional<BakedNavMesh> mesh = NavMeshFile::Read(s.meshPath, error);
  if (!mesh) return "its navigation mesh " + s.meshName + " " + error + kRemake + " again";
  if (mesh->key != s.key)
    return "its navigation mesh " + s.meshName + " was baked from other geometry or settings" + kRemake + " again";
  return std::nullopt;
}

}  // namespace

std::string NavMeshBake::FolderOf(const std::string& contentDir) { return contentDir + "/" + kFolder; }

std::vector<ContentError> NavMeshBake::Check(ContentLibrary& library) {
  std::vector<ContentError> errors;
  const std::vector<Source> sources = SourcesOf(library, errors);
  for (const Source& s : sources)
    if (std::optional<std::string> fault = Fault(s)) errors.push_back({s.label, "", *fault});
  const std::string folder = FolderOf(library.contentDir());
  // The reported path starts at the content directory's own name: with "a/content", the orphan
  // "a/content/navmesh/x.navmesh" is shown as "content/navmesh/x.navmesh".
  for (const std::string& orphan : Orphans(folder, sources))
    errors.push_back({std::filesystem::path(library.contentDir()).filename().string() + "/" +
                          orphan.substr(library.contentDir().size() + 1),
                      "",
                      "a navigation mesh of no scene, level or template; `make content` removes it"});
  return errors;
}

NavMeshBake::Counts NavMeshBake::Bake(ContentLibrary& library, std::vector<ContentError>& errors) {
  Counts counts;
  const std::vector<Source> sources = SourcesOf(library, errors);
  for (const Source& s : sources) {
    // A mesh with no fault is left alone, which spares the slow Build and keeps the file's
    // timestamp.
    if (!Fault(s)) {
      ++counts.unchanged;
      continue;
    }
    std::string error;
    // An empty tile is written as well. Its key then matches on the next run, so geometry that
    // yields nothing walkable counts as unchanged.
    if (NavMeshFile::Write(s.meshPath, BakedNavMesh{s.key, s.geometry.Build()}, error))
      ++counts.written;
    else
      errors.push_back({s.label, "", error});
  }
  for (const std::string& orphan : Orphans(FolderOf(library.contentDir()), sources)) {
    std::error_code ec;
    // remove() returns false when it fails, so only files really deleted are counted.
    if (std::filesystem::remove(orphan, ec)) ++counts.removed;
  }
  return counts;
}

}  // namespace kestrel
