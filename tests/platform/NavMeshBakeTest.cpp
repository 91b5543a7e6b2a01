// Baked navigation meshes: what `kestrel check` says of them as their scenes and levels change,
// what a scene that places a level or has geometry of its own loads, and that the content's own meshes are what their generator
// makes of the levels as they are now.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NavMeshBake.h"
#include "platform/NavMeshFile.h"
#include "platform/NavigationWorld.h"
#include "platform/Scene.h"
#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// A static floor and a wall on it; the wall's x moves the level's geometry.
std::string Level(float wallX) {
  // The floor's top lies at y = 0 and the wall stands on it, reaching from z = -5 to 5 on a floor
  // that reaches from -10 to 10. A way round both ends stays open. The same wallX gives the same
  // text, so a test can restore an earlier level exactly.
  return R"({"object": {"name": "Level", "children": [
    {"name": "Floor", "static": true, "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "Wall", "static": true, "position": [)" +
         std::to_string(wallX) + R"(, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 2, 10]}]}]}})";
}

// One scene, "Yard", placing its level 01; a scene, "Range", with a floor of its own; a template
// with a floor; a template with nothing static.
class BakedContent : public ::testing::Test {
 protected:
  // Runs for each test, so each starts with fresh content and no meshes. Three of these sources
  // have static geometry of their own, the level, Range and Pad, which is where the counts of
  // three below come from.
  BakedContent() {
    Write("build.json", R"({"scenes": ["Yard", "Range"]})");
    Write("assets.json", "{}");
    Write("scenes/Yard.json", R"({"objects": [{"instance": "levels/Yard/01", "id": "level"}]})");
    Write("scenes/Range.json", R"({"objects": [{"name": "Ground", "static": true,
      "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]}]})");
    Write("levels/Yard/01.json", Level(2));
    Write("templates/Pad.json", R"({"object": {"name": "Pad", "static": true,
      "components": [{"type": "BoxCollider", "size": [6, 1, 6]}]}})");
    Write("templates/Marker.json", R"({"object": {"name": "Marker"}})");
  }

  // Makes the folders on the way and replaces a file that is already there, which is how the tests
  // change a source after baking.
  void Write(const std::string& relative, const std::string& text) const {
    fs::create_directories((dir() / relative).parent_path());
    std::ofstream(dir() / relative, std::ios::binary) << text;
  }
  fs::path dir() const { return temp.path() / "content"; }
  // Levels and scenes keep their folder in the name and templates have none: "levels/Yard/01"
  // gives navmesh/levels/Yard/01.navmesh, while "Pad" gives navmesh/Pad.navmesh.
  std::string Mesh(const std::string& name) const { return (dir() / "navmesh" / (name + ".navmesh")).string(); }

  // Opens a new library on each call, so files changed since the last call are read again. Each
  // fault comes back as the line it prints.
  std::vector<std::string> Faults() {
    Engine engine;
    ContentLibrary library(dir().string(), engine.assets());
    EXPECT_TRUE(library.Open().empty());
    std::vector<std::string> lines;
    for (const ContentError& e : NavMeshBake::Check(library)) lines.push_back(e.Line());
    return lines;
  }
  NavMeshBake::Counts Bake() {
    Engine engine;
    ContentLibrary library(dir().string(), engine.assets());
    EXPECT_TRUE(library.Open().empty());
    std::vector<ContentError> errors;
    NavMeshBake::Counts counts = NavMeshBake::Bake(library, errors);
    EXPECT_TRUE(errors.empty());
    return counts;
  }
  // The source of the mesh the Yard scene has once it is open.
  NavigationWorld::MeshSource OpenYard(Engine& engine) {
    // Install reports failure as text, so an empty string means the content was opened.
    EXPECT_EQ(ContentLibrary::Install(engine, dir().string()), "");
    EXPECT_TRUE(engine.OpenScene("Yard"));
    return engine.Module<NavigationWorld>().source();
  }

  testing::TempDir temp;
};

// Both parts must stand in the same line; otherwise the name from one fault could be paired with
// the reason of another.
bool Mentions(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
  for (const std::string& line : lines)
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
  return false;
}

TEST_F(BakedContent, CheckNamesEveryMeshThatIsMissingStaleDamagedOrOfNothingAndBakingMendsIt) {
  std::vector<std::string> faults = Faults();
  EXPECT_EQ(faults.size(), 3u);
  EXPECT_TRUE(Mentions(faults, "levels/Yard/01.json", "navmesh/levels/Yard/01.navmesh is missing"));
  EXPECT_TRUE(Mentions(faults, "templates/Pad.json", "navmesh/Pad.navmesh is missing"));
  EXPECT_TRUE(Mentions(faults, "scenes/Range.json", "navmesh/scenes/Range.navmesh is missing"));

  NavMeshBake::Counts counts = Bake();
  EXPECT_EQ(counts.written, 3);
  EXPECT_TRUE(Faults().empty());
  EXPECT_FALSE(fs::exists(Mesh("Marker"))) << "a template without level geometry has no mesh";
  EXPECT_FALSE(fs::exists(Mesh("scenes/Yard"))) << "a scene that only places a level uses the level's mesh";

  // The floor grows from 30 to 40, so the mesh no longer belongs to its source. The other two
  // sources are untouched and must not be named.
  Write("scenes/Range.json", R"({"objects": [{"name": "Ground", "static": true,
    "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]}]})");
  faults = Faults();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(Mentions(faults, "scenes/Range.json", "was baked from other geometry or settings"));
  // Mends Range so that the next change is the only fault left to find.
  Bake();

  // This level is not baked again until after the next two faults are made, so it is still stale
  // when three faults are counted below.
  Write("levels/Yard/01.json", Level(3));
  faults = Faults();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(Mentions(faults, "levels/Yard/01.json", "was baked from other geometry or settings"));

  // There is no level 02, so this mesh has no source. It is reported for that, not for being
  // empty.
  Write("navmesh/levels/Yard/02.navmesh", "");
  {
    std::fstream mesh(Mesh("Pad"), std::ios::in | std::ios::out | std::ios::binary);
    // Overwrites one byte in place. The mode names in as well as out, because out alone would
    // empty the file on opening.
    mesh.seekp(40);
    mesh.put('\x7f');
  }
  faults = Faults();
  EXPECT_EQ(faults.size(), 3u);
  EXPECT_TRUE(Mentions(faults, "templates/Pad.json", "navmesh/Pad.navmesh is damaged"));
  EXPECT_TRUE(Mentions(faults, "navmesh/levels/Yard/02.navmesh", "of no scene, level or template"));

  // Writes the stale level mesh and the damaged Pad, and removes 02. Range is already right and is
  // not written again, as the next Bake shows for all three.
  counts = Bake();
  EXPECT_EQ(counts.written, 2);
  EXPECT_EQ(counts.removed, 1);
  EXPECT_TRUE(Faults().empty());
  counts = Bake();
  EXPECT_EQ(counts.written, 0);
  EXPECT_EQ(counts.unchanged, 3);
}

TEST_F(BakedContent, ASceneLoadsTheMeshBakedForItsGeometryKeepsItOnReloadAndBuildsAnyOther) {
  Bake();
  {
    Engine engine;
    EXPECT_EQ(OpenYard(engine), NavigationWorld::MeshSource::Baked);
    NavigationWorld& nav = engine.Module<NavigationWorld>();
    // The straight line from x = -8 to 8 at z = 0 meets the wall at x = 2, so a usable path must
    // have more than one point.
    const auto path = nav.FindPath({-8, 0, 0}, {8, 0, 0});
    ASSERT_TRUE(path);
    EXPECT_GT(path->size(), 1u) << "the path turns round the wall";
    // Opening the same scene again keeps the mesh in place. The build count of 0 shows that
    // neither opening had to build one.
    EXPECT_TRUE(engine.OpenScene("Yard"));
    EXPECT_EQ(nav.source(), NavigationWorld::MeshSource::Kept);
    EXPECT_EQ(nav.buildCount(), 0);

    // The same mesh built from the level: the baked one finds the very same path.
    NavigationWorld built;
    std::vector<ContentError> errors;
    ContentLibrary library(dir().string(), engine.assets());
    ASSERT_TRUE(library.Open().empty());
    // Built straight from the level, outside any scene, so this second world has no access to the
    // baked mesh and must work it out.
    std::unique_ptr<GameObject> level = library.BuildInstance("levels/Yard/01", errors);
    ASSERT_TRUE(level);
    ASSERT_TRUE(built.Build(*level));
    EXPECT_EQ(built.source(), NavigationWorld::MeshSource::Built);
    EXPECT_EQ(built.FindPath({-8, 0, 0}, {8, 0, 0}), path);

    // A scene with other geometry must replace the kept mesh with its own, not go on with Yard's.
    EXPECT_TRUE(engine.OpenScene("Range"));
    EXPECT_EQ(nav.source(), NavigationWorld::MeshSource::Baked) << "a scene's own geometry";
  }
  // Changes the level without baking, so the mesh on disk is whole but belongs to a wall at x = 2.
  Write("levels/Yard/01.json", Level(3));
  {
    Engine engine;
    EXPECT_EQ(OpenYard(engine), NavigationWorld::MeshSource::Built) << "a stale mesh is never used";
  }
  // Back to the geometry the mesh was baked from, so that damage is the only reason left to refuse
  // it.
  Write("levels/Yard/01.json", Level(2));
  {
    std::fstream mesh(Mesh("levels/Yard/01"), std::ios::in | std::ios::out | std::ios::binary);
    // Counts from the end of the file, so here the damage lies near its end, while the test above
    // puts it near the beginning.
    mesh.seekp(-8, std::ios::end);
    mesh.put('\x01');
  }
  Engine engine;
  EXPECT_EQ(OpenYard(engine), NavigationWorld::MeshSource::Built) << "a damaged mesh is never used";
  // The scene still opens with a usable mesh, so the log line is what tells that the baked one was
  // passed over.
  EXPECT_TRUE(engine.log().Contains("01.navmesh is damaged; the mesh is built instead"));
}

// The geometry a mesh of the content is baked from: a scene as it loads, or a level or template.
NavMeshBuilder GeometryOf(ContentLibrary& library, const std::string& name) {
  // BuildScene takes the name without its folder, so "scenes/Range" becomes "Range". Other names,
  // such as "levels/Yard/01" or "Pad", go to BuildInstance whole.
  const std::string scenes = "scenes/";
  std::string error;
  std::vector<ContentError> errors;
  if (name.starts_with(scenes)) {
    std::unique_ptr<Scene> scene = library.BuildScene(name.substr(scenes.size()), error);
    EXPECT_TRUE(scene) << name << " " << error;
    // The failure is already noted by the check above; an empty builder lets the caller go on
    // without touching a null scene.
    return scene ? NavigationWorld::GeometryOf(*scene) : NavMeshBuilder();
  }
  std::unique_ptr<GameObject> source = library.BuildInstance(name, errors);
  EXPECT_TRUE(source) << name;
  return source ? NavigationWorld::GeometryOf(*source) : NavMeshBuilder();
}

// Every mesh of the content is, byte for byte, what the generator makes of its level or
// template now. The sanitizer build compares every sixth.
TEST(ContentNavMeshes, EachIsWhatItsGeneratorMakesOfItsSource) {
  Engine engine;
  const std::string content = KESTREL_SOURCE_DIR "/content";
  ContentLibrary library(content, engine.assets());
  ASSERT_TRUE(library.Open().empty());
  EXPECT_TRUE(NavMeshBake::Check(library).empty()) << "`make content` bakes the meshes again";
#ifdef KESTREL_SANITIZED
  constexpr int kEvery = 6;
#else
  constexpr int kEvery = 1;
#endif
  int index = 0, compared = 0;
  const fs::path folder = NavMeshBake::FolderOf(content);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // The extension is tested first, so only mesh files advance index. With kEvery at 6, the files
    // numbered 0, 6, 12 and so on are compared; with 1, all of them.
    if (entry.path().extension() != NavMeshFile::kExtension || index++ % kEvery != 0) continue;
    // The path below the folder without its extension is the name of the source, the reverse of
    // how a mesh gets its place.
    const std::string name = fs::relative(entry.path(), folder).replace_extension().string();
    std::string error;
    std::optional<BakedNavMesh> baked = NavMeshFile::Read(entry.path().string(), error);
    // Has to stop the test here, since the lines below read through baked.
    ASSERT_TRUE(baked) << name << " " << error;
    NavMeshBuilder geometry = GeometryOf(library, name);
    // The key tells whether the source is still the one that was baked, the tile whether building
    // it gives the same result. A differing tile under an equal key points to the generator, not
    // the level.
    EXPECT_EQ(baked->key, geometry.Key()) << name;
    EXPECT_TRUE(baked->tile == geometry.Build()) << name << " is not what its generator makes";
    ++compared;
  }
  // Without this an empty folder would pass, as the loop would have nothing to compare.
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace kestrel
