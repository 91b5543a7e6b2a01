/*
 * Checks how a content folder of JSON files becomes scenes and templates, and how its faults are
 * reported. Tests that need particular files write them to a temporary folder through TempContent;
 * the others read a fixed folder of fixtures. A ContentLibrary is opened before BuildScene is
 * asked for a scene, or Install connects one to an Engine, after which scenes load through the
 * engine and SceneManager. A fault is one line holding the file, the path inside it and the
 * reason, and the tests compare those lines, so a changed wording shows up here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "Probe.h"
#include "support/TestTypes.h"
#include "platform/Binding.h"
#include "platform/ContentJson.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/TypeRegistry.h"

namespace kestrel::testing {

// An element type for the waves list: a plain struct that is no component, so it lists its fields
// itself. Faults inside it carry the index and the field, as in waves[1].spawn.
struct LibraryWave {
  int count = 0;
  Ref<GameObject> spawn;
  static const std::vector<StructField<LibraryWave>>& Fields() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<StructField<LibraryWave>> fields = {MakeStructField("count", &LibraryWave::count),
                                                                 MakeStructField("spawn", &LibraryWave::spawn)};
    return fields;
  }
};

// Has one field of each kind the tests write in JSON: a number, lists, references to a component
// and to an object, an asset, calls and nested structs. The keys in the test files are the names
// given in describe, and a key not named there is a fault.
class LibraryPart : public Behaviour {
 public:
  static void describe(TypeBuilder<LibraryPart>& t) {
    t.Base<Behaviour>();
    t.Field("speeds", &LibraryPart::speeds);
    t.Field("hits", &LibraryPart::hits);
    t.Field("probe", &LibraryPart::probe);
    t.Field("prefab", &LibraryPart::prefab);
    t.Field("clip", &LibraryPart::clip);
    t.Field("onClick", &LibraryPart::onClick);
    t.Field("waves", &LibraryPart::waves);
  }
  std::vector<float> speeds;
  int hits = 0;
  Ref<Probe> probe;
  Ref<GameObject> prefab;
  ClipRef clip;
  BindingList onClick;
  std::vector<LibraryWave> waves;
};
KESTREL_TEST_TYPE(LibraryPart);

namespace {

namespace fs = std::filesystem;

// The build defines KESTREL_SOURCE_DIR. These files are shared by several tests and are only read;
// a test that changes files uses TempContent.
std::string LibraryDir() { return std::string(KESTREL_SOURCE_DIR) + "/tests/fixtures/content/library"; }

// An empty text gives no lines, and a newline at the end adds no empty one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// rfind with position 0 can match only at the start, so this is a prefix test for each line. Any
// line may match: a file with several faults still passes if the wanted one is among them.
bool HasLineStartingWith(const std::string& text, const std::string& start) {
  for (const std::string& line : Lines(text))
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

// A content folder named "table" in a fresh temporary place, written by the test.
class TempContent {
 public:
  // The test's name and the process id keep test processes that run at once out of each other's
  // folders. root_ is declared before dir_ because dir_ is made from it; the last part of the
  // path, table, is the name that the expected faults begin with.
  explicit TempContent(const std::string& test)
      : root_(fs::temp_directory_path() / ("kestrel-" + test + "-" + std::to_string(getpid()))), dir_(root_ / "table") {
    fs::remove_all(root_);
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates");
    // A small folder that opens without faults: one listed scene, one clip, a template that loads
    // and one, Cracked, that fails on its key colour. A test then replaces just the file it is
    // about.
    Write("build.json", R"({"scenes": ["Case"]})");
    Write("assets.json", R"({"clips": [{"name": "beep"}]})");
    Write("scenes/Case.json", R"({"objects": []})");
    Write("templates/Fine.json", R"({"object": {"name": "Fine"}})");
    Write("templates/Cracked.json", R"({"object": {"name": "Cracked", "colour": 1}})");
  }
  ~TempContent() {
    // This form reports a failure through ec instead of throwing, which a destructor must not do.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Write(const std::string& relative, const std::string& text) const {
    // The stream is a temporary, so the file is closed and complete when the statement ends.
    // Binary mode keeps bytes such as NUL and newlines as given. The folder must exist already,
    // since a stream does not create one.
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }
  void Remove(const std::string& relative) const { fs::remove(dir_ / relative); }
  std::string dir() const { return dir_.string(); }

 private:
  fs::path root_;
  fs::path dir_;
};

// A scene with a plain object "a", an object "p" with a Probe, and a LibraryPart with these
// fields at objects[2].components[0].
std::string PartScene(const std::string& fields) {
  // fields is pasted in as it stands, right after the type, so it may hold faults but not be
  // empty: the comma before it would then be one too many.
  return R"({"objects": [{"id": "a", "name": "A"}, {"id": "p", "name": "P", "components": [{"type": "Probe"}]},
            {"name": "X", "components": [{"type": "LibraryPart", )" +
         fields + "}]}]}";
}

// Builds from the inside out: one level is the leaf alone, and each further level wraps what is
// there. With 101 levels the leaf lies below 100 steps of children[0].
std::string NestedObjects(int levels) {
  std::string text = R"({"name": "leaf"})";
  for (int i = 1; i < levels; ++i) text = R"({"name": "n", "children": [)" + text + "]}";
  return R"({"objects": [)" + text + "]}";
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

struct BrokenScene {
  std::string text;
  std::string line;  // the start of one line of the faults: file, path and reason
};

// The cases share one library and overwrite one scene file. That works because a build that fails
// is not kept: the next BuildScene reads the file again.
TEST(ContentLibrary, EachBrokenSceneNamesTheFilePathAndReason) {
  const std::string f = "table/scenes/Case.json: ";
  const std::string p = f + "objects[2].components[0].";
  // Some cases turn on a limit. 1e39 fits a double but not a float, so the loader names the
  // element; 1e309 overflows the double, so the parser stops at column 41, where the number
  // starts. The NUL case gives its length, 31, because a text built without one would end at the
  // NUL. Of the 300 nested lists, objects is level 2 counting the outer object, so 255 steps of
  // [0] reach level 257, the first past the limit of 256. Cracked appears twice: the scene and the
  // template's own file each get a line.
  const std::vector<BrokenScene> cases = {
      {"", f + "invalid JSON: parse error at line 1"},
      {R"({"objects": [{"name": "a"})", f + "invalid JSON: parse error"},
      {"[1, 2]", f + R"(expected {"objects": [...]})"},
      {"{}", f + R"(missing "objects")"},
      {R"({"objects": {}})", f + "objects: expected a list of objects"},
      {R"({"objects": [], "extra": 1})", f + "extra: unknown key 'extra'"},
      {R"({"objects": [7]})", f + R"(objects[0]: expected an object {"name": ...})"},
      {R"({"objects": [{"id": "a"}]})", f + R"(objects[0]: missing "name")"},
      {R"({"objects": [{"name": 5}]})", f + "objects[0].name: expected a text"},
      {R"({"objects": [{"name": "a", "name": "b"}]})", f + "objects[0].name: the key is written twice"},
      {R"({"objects": [{"name": "a", "layer": 32}]})", f + "objects[0].layer: expected a whole number from 0 to 31"},
      {R"({"objects": [{"name": "a", "active": "yes"}]})", f + "objects[0].active: expected true or false"},
      {R"({"objects": [{"name": "a", "position": [1, 2]}]})", f + "objects[0].position: expected a list of 3 numbers"},
      {R"({"objects": [{"name": "a", "position": [1e39, 0, 0]}]})",
       f + "objects[0].position[0]: the number is too large"},
      {R"({"objects": [{"name": "a", "position": [1e309, 0, 0]}]})",
       f + "invalid JSON: number overflow parsing '1e309' at line 1, column 41"},
      {std::string("{\"objects\": []}\n\0{\"objects\": 5}", 31), f + "invalid JSON: a NUL byte at line 2, column 1"},
      {R"({"objects": [{"name": "a", "colour": 1}]})", f + "objects[0].colour: unknown key 'colour'"},
      {R"({"objects": [{"name": "a", "co\nlour\u001b": 1}]})",
       f + R"(objects[0].co\nlour\x1b: unknown key 'co\nlour\x1b')"},
      {R"({"objects": [{"id": "a", "name": "a"}, {"id": "a", "name": "b"}]})",
       f + "objects[1].id: duplicate id 'a' (first at objects[0])"},
      {R"({"objects": [{"name": "a", "children": [{"id": "", "name": "b"}]}]})",
       f + "objects[0].children[0].id: expected a non-empty text"},
      {R"({"objects": [{"name": "a", "children": [{"name": "b"}, {"name": "c", "components": [{"type": "Nope"}]}]}]})",
       f + "objects[0].children[1].components[0].type: unknown type 'Nope'"},
      {R"({"objects": [{"name": "a", "components": [{"speeds": []}]}]})",
       f + "objects[0].components[0].type: expected a type name"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Transform"}]}]})",
       f + "objects[0].components[0].type: the Transform is set with position, rotation and scale"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Collider"}]}]})",
       f + "objects[0].components[0].type: 'Collider' cannot be created"},
      {NestedObjects(101), f + "objects[0]" + Repeat(".children[0]", 100) + ": objects nest deeper than 100 levels"},
      {R"({"objects": [)" + Repeat("[", 300) + Repeat("]", 300) + "]}",
       f + "objects" + Repeat("[0]", 255) + ": the data nests deeper than 256 levels"},
      {PartScene(R"("sped": 1)"), p + "sped: LibraryPart has no field 'sped'"},
      {PartScene(R"("enabled": 1)"), p + "enabled: expected true or false"},
      {PartScene(R"("hits": 1.5)"), p + "hits: expected a whole number"},
      {PartScene(R"("speeds": [1, "x"])"), p + "speeds[1]: expected a number"},
      {PartScene(R"("probe": 3)"), p + R"(probe: expected a reference {"ref": id} or {"template": name})"},
      {PartScene(R"("probe": {"ref": "ghost"})"), p + "probe: no object with id 'ghost' in this file"},
      {PartScene(R"("probe": {"ref": "a"})"), p + "probe: the target has no component of the field's type"},
      {PartScene(R"("probe": {"ref": "a", "component": "Probe"})"), p + "probe: object 'a' has no Probe"},
      {PartScene(R"("probe": {"ref": "p", "component": "Nope"})"), p + "probe.component: unknown type 'Nope'"},
      {PartScene(R"("probe": {"ref": "p", "comp": "Probe"})"), p + "probe: unknown reference key 'comp'"},
      {PartScene(R"("waves": [{"count": 1}, {"spawn": {"ref": "ghost"}}])"),
       p + "waves[1].spawn: no object with id 'ghost' in this file"},
      {PartScene(R"("waves": [{"cout": 1}])"), p + "waves[0]: unknown field 'cout'"},
      {PartScene(R"("prefab": {"template": "Nope"})"), p + "prefab: unknown template 'Nope'"},
      {PartScene(R"("prefab": {"template": "../build"})"), p + "prefab: '../build' is not a valid template name"},
      {PartScene(R"("prefab": {"template": "Cracked"})"), p + "prefab: template 'Cracked' has errors"},
      {PartScene(R"("prefab": {"template": "Cracked"})"), "table/templates/Cracked.json: object.colour: unknown key"},
      {PartScene(R"("clip": "nope")"), p + "clip: unknown asset 'nope'"},
      {PartScene(R"("onClick": [{"target": "p", "component": "Probe", "method": "Nope"}])"),
       p + "onClick[0].method: Probe has no method 'Nope'"},
      {PartScene(R"("onClick": [{"target": "p", "component": "Probe", "method": "Add", "arg": "two"}])"),
       p + "onClick[0].arg: the method takes an int"},
      {PartScene(R"("onClick": [{"target": "ghost", "component": "Probe", "method": "Ping"}])"),
       p + "onClick[0].target: no object with id 'ghost' in this file"},
      {PartScene(R"("onClick": [{"target": "p", "component": "Probe", "method": "Ping"},
                                {"target": "a", "component": "Probe", "method": "Ping"}])"),
       p + "onClick[1].target: the object has no Probe"},
  };
  TempContent content("table");
  AssetDatabase assets;
  ContentLibrary library(content.dir(), assets);
  ASSERT_TRUE(library.Open().empty());
  for (const BrokenScene& c : cases) {
    // The nesting cases are long, so the trace shows only the first 200 characters.
    SCOPED_TRACE(c.text.substr(0, 200));
    content.Write("scenes/Case.json", c.text);
    std::string error;
    EXPECT_EQ(library.BuildScene("Case", error), nullptr);
    EXPECT_TRUE(HasLineStartingWith(error, c.line))
        << "expected a line starting with\n  " << c.line << "\ngot\n  " << error;
  }
}

// Loading takes time in step with the file; past the cap a file is refused before it is built.
TEST(ContentLibrary, AFileHoldsAtMostTheObjectCap) {
  // Each root has one child, so n roots make 2n objects. The last comma is overwritten to close
  // the list, which needs at least one root.
  auto scene = [](std::size_t roots) {
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < roots; ++i) text += R"({"name": "o", "children": [{"name": "c"}]},)";
    text.back() = ']';
    return text + "}";
  };
  TempContent content("cap");
  AssetDatabase assets;
  ContentLibrary library(content.dir(), assets);
  ASSERT_TRUE(library.Open().empty());
  std::string error;
  // Half the cap in roots, with a child each, is exactly the cap and still loads.
  content.Write("scenes/Case.json", scene(ContentJson::kMaxObjects / 2));
  EXPECT_NE(library.BuildScene("Case", error), nullptr) << error;
  // A library reads a scene once; another library reads the file as it is now.
  content.Write("scenes/Case.json", scene(ContentJson::kMaxObjects / 2 + 1));
  ContentLibrary later(content.dir(), assets);
  ASSERT_TRUE(later.Open().empty());
  EXPECT_EQ(later.BuildScene("Case", error), nullptr);
  // Roots 0 to 49999 with their children fill the 100000, so the first object too many is the next
  // root.
  EXPECT_EQ(error, "table/scenes/Case.json: objects[50000]: the file holds more than 100000 objects");
}

// A scene's file is read, validated and built once per library; every load gets its own copy,
// whose references lead among its own objects.
TEST(ContentLibrary, EachLoadOfASceneIsAFreshCopyOfItsFirstBuild) {
  TempContent content("copies");
  content.Write("scenes/Case.json", PartScene(R"("hits": 3, "probe": {"ref": "p"}, "prefab": {"ref": "a"})"));
  Engine engine;
  ContentLibrary library(content.dir(), engine.assets());
  ASSERT_TRUE(library.Open().empty());
  std::string error;
  std::unique_ptr<Scene> first = library.BuildScene("Case", error);
  ASSERT_NE(first, nullptr) << error;
  // With the file gone, the second scene can only come from what the library kept of the first
  // build.
  fs::remove(content.dir() + "/scenes/Case.json");
  std::unique_ptr<Scene> second = library.BuildScene("Case", error);
  ASSERT_NE(second, nullptr) << error;
  for (const std::unique_ptr<Scene>* scene : {&first, &second}) {
    const auto& roots = (*scene)->roots();
    // The roots keep the order of PartScene: a, p and the object with the part. Comparing
    // addresses with this scene's own roots shows that no reference leads into the other copy or
    // the kept original.
    ASSERT_EQ(roots.size(), 3u);
    const LibraryPart* part = roots[2]->GetComponent<LibraryPart>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->hits, 3);
    EXPECT_EQ(part->prefab.get(), roots[0].get());
    EXPECT_EQ(part->probe.get(), roots[1]->GetComponent<Probe>());
  }
  EXPECT_NE(first->roots()[0].get(), second->roots()[0].get());
}

// Whatever the file system does, a file that cannot be read is one fault that says why.
TEST(ContentLibrary, AFileThatCannotBeReadSaysWhy) {
  TempContent content("unreadable");
  AssetDatabase assets;
  ContentLibrary library(content.dir(), assets);
  ASSERT_TRUE(library.Open().empty());
  const fs::path scene = fs::path(content.dir()) / "scenes" / "Case.json";
  // Each case pairs what to put in the scene's place with the reason expected; the second is a
  // link to a file that does not exist.
  std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { fs::create_directory(scene); }, "not a regular file"},
      {[&] { fs::create_symlink("nowhere.json", scene); }, "No such file or directory"},
  };
  // Reading a process's own memory from its start fails with an I/O error.
  if (fs::exists("/proc/self/mem")) cases.push_back({[&] { fs::create_symlink("/proc/self/mem", scene); }, "Input/output error"});
  for (const auto& [make, reason] : cases) {
    SCOPED_TRACE(reason);
    // Creating a folder or link needs the name to be free. remove_all deletes a link itself and
    // does not follow it, so the link's target is left alone.
    fs::remove_all(scene);
    make();
    std::string error;
    EXPECT_EQ(library.BuildScene("Case", error), nullptr);
    EXPECT_EQ(error, "table/scenes/Case.json: the file cannot be read (" + reason + ")");
  }
}

// A button on a screen that nothing is bound to can be tapped, and nothing happens: a player is
// stuck, and so is a bot. The check finds it in scenes and templates.
TEST(ContentLibrary, TheCheckFindsAButtonOnAScreenBoundToNothing) {
  TempContent content("buttons");
  // Ok presses itself, which is enough to count as bound; Dead has no onClick at all.
  const std::string canvas =
      R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
           {"id": "ok", "name": "Ok", "components": [{"type": "Button", "onClick": [
             {"target": "ok", "component": "Button", "method": "Press"}]}]},
           {"name": "Dead", "components": [{"type": "Button"}]}]})";
  // Loose is as unbound as Dead, but it stands outside the Canvas and so is not on a screen: no
  // fault is expected for it.
  content.Write("scenes/Case.json", R"({"objects": [)" + canvas +
                                        R"(, {"name": "Loose", "components": [{"type": "Button"}]}]})");
  // Replaces the broken default text, whose unknown key would add a fault of its own to the list.
  content.Write("templates/Cracked.json", R"({"object": )" + canvas + "}");
  AssetDatabase assets;
  Engine engine;
  ContentLibrary library(content.dir(), assets);
  std::vector<std::string> lines;
  for (const ContentError& e : library.CheckAll()) lines.push_back(e.Line());
  const std::string reason = ": the button is shown on a screen but bound to nothing (its onClick is empty)";
  EXPECT_EQ(lines, (std::vector<std::string>{"table/scenes/Case.json: Canvas/Dead" + reason,
                                             "table/templates/Cracked.json: Canvas/Dead" + reason}));
}

TEST(ContentLibrary, EveryFaultOfAFileIsReportedOnItsOwnLine) {
  TempContent content("lines");
  AssetDatabase assets;
  ContentLibrary library(content.dir(), assets);
  ASSERT_TRUE(library.Open().empty());
  content.Write("scenes/Case.json", PartScene(R"("hits": "x", "probe": {"ref": "ghost"}, "clip": "nope")"));
  std::string error;
  EXPECT_EQ(library.BuildScene("Case", error), nullptr);
  const std::string p = "table/scenes/Case.json: objects[2].components[0].";
  // The faults come in the order of the keys' names, clip, hits, probe, not in the order written.
  EXPECT_EQ(Lines(error),
            (std::vector<std::string>{p + "clip: unknown asset 'nope'", p + "hits: expected a whole number",
                                      p + "probe: no object with id 'ghost' in this file"}));
  // A scene not in the build list is a fault of build.json, and error is replaced, not added to.
  EXPECT_EQ(library.BuildScene("Nope", error), nullptr);
  EXPECT_EQ(error, "table/build.json: scenes: no scene named 'Nope' in the build");
}

struct BrokenSetup {
  std::string file;
  std::string text;  // empty: the file is missing
  std::string line;
};

TEST(ContentLibrary, ABrokenBuildListOrAssetListStopsTheInstall) {
  const std::vector<BrokenSetup> cases = {
      {"build.json", "", "table/build.json: the file cannot be read"},
      {"build.json", R"({"scenes": "Case"})", R"(table/build.json: expected {"scenes": ["Name", ...]})"},
      {"build.json", R"({"scenes": ["Case", "Case"]})",
       "table/build.json: scenes[1]: 'Case' is listed twice (first at scenes[0])"},
      {"build.json", R"({"scenes": ["../Case"]})", "table/build.json: scenes[0]: expected a scene name"},
      {"build.json", R"({"scenes": [], "extra": 1})", "table/build.json: extra: unknown key 'extra'"},
      {"assets.json", "", "table/assets.json: the file cannot be read"},
      {"assets.json", "{", "table/assets.json: invalid JSON"},
      {"assets.json", R"({"sounds": []})", "table/assets.json: sounds: unknown key 'sounds'"},
      {"assets.json", R"({"clips": {}})", "table/assets.json: clips: expected a list"},
      {"assets.json", R"({"clips": [{"name": "a", "length": -1}]})",
       "table/assets.json: clips[0].length: expected a length in seconds, not negative"},
      {"assets.json", R"({"clips": [{"length": 1}]})", "table/assets.json: clips[0].name: expected a non-empty text"},
      {"assets.json", R"({"sprites": [{"name": "s"}, {"name": "s"}]})",
       "table/assets.json: sprites[1].name: 's' is declared twice"},
      {"assets.json", R"({"curves": [{"name": "c", "keys": [[1, 0], [0, 1]]}]})",
       "table/assets.json: curves[0].keys[1]: the keys are not in time order"},
      {"assets.json", R"({"curves": [{"name": "c", "keys": [[1, 0, 2]]}]})",
       "table/assets.json: curves[0].keys[0]: expected a list of 2 numbers"},
  };
  for (const BrokenSetup& c : cases) {
    SCOPED_TRACE(c.file + " " + c.text);
    // A new folder for each case, so that a file broken or removed by one case is whole again for
    // the next.
    TempContent content("setup");
    if (c.text.empty())
      content.Remove(c.file);
    else
      content.Write(c.file, c.text);
    Engine engine;
    const std::string error = ContentLibrary::Install(engine, content.dir());
    EXPECT_TRUE(HasLineStartingWith(error, c.line)) << error;
    // A failed install connects nothing: the engine is left without a scene provider.
    EXPECT_EQ(engine.sceneProvider(), nullptr);
  }
}

TEST(ContentLibrary, InstallFillsTheEnginesAssets) {
  TempContent content("assets");
  content.Write("assets.json", R"({"clips": [{"name": "shot", "length": 0.25}], "sprites": [{"name": "coin"}],
                                   "curves": [{"name": "ramp", "keys": [[0, 0], [2, 4]]}]})");
  Engine engine;
  ASSERT_EQ(ContentLibrary::Install(engine, content.dir()), "");
  ASSERT_TRUE(engine.assets().Clip("shot") && engine.assets().FindSprite("coin") && engine.assets().Curve("ramp"));
  EXPECT_FLOAT_EQ(engine.assets().Clip("shot")->length, 0.25f);
  // Time 1 lies halfway between the keys (0, 0) and (2, 4), so the value is 2.
  EXPECT_FLOAT_EQ(engine.assets().Curve("ramp")->Evaluate(1), 2);
}

TEST(ContentLibrary, CheckAllListsEveryFaultOfTheFolderOnce) {
  AssetDatabase assets;
  ContentLibrary library(LibraryDir(), assets);
  std::vector<std::string> lines;
  for (const ContentError& e : library.CheckAll()) lines.push_back(e.Line());
  // Faults of the build list come first, then scenes, then templates. Cracked is used by a scene,
  // but its own fault is listed once. Loading Ping asks for Pong, which asks for Ping again, so
  // the cycle is reported in Pong, and Ping says only that Pong has errors.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "library/build.json: scenes[3]: there is no file scenes/Missing.json",
                       "library/scenes/Stray.json: the scene is not listed in build.json",
                       "library/scenes/Faulty.json: objects[0].components[0].type: unknown type 'Nope'",
                       "library/scenes/Faulty.json: objects[0].components[1].prefab: template 'Cracked' has errors",
                       "library/templates/Cracked.json: object.components[0].colour: LibraryPart has no field 'colour'",
                       "library/templates/Ping.json: object.components[0].prefab: template 'Pong' has errors",
                       "library/templates/Pong.json: object.components[0].prefab: templates use each other in a "
                       "cycle: Ping -> Pong -> Ping",
                   }));
}

struct LibraryScenes : ::testing::Test {
  Engine engine;

  void SetUp() override {
    // Install goes first because OpenScene gets its scene from what Install connected. The opened
    // scene is in place at once, so the tests start in Menu without running a frame.
    ASSERT_EQ(ContentLibrary::Install(engine, LibraryDir()), "");
    ASSERT_TRUE(engine.OpenScene("Menu"));
  }
  // Null when the object is absent and also when it has no Probe.
  Probe* ProbeOf(const std::string& object) {
    GameObject* o = engine.Find(object);
    return o ? o->GetComponent<Probe>() : nullptr;
  }
};

TEST_F(LibraryScenes, TheOpenedSceneIsLiveWithItsReferences) {
  Probe* probe = ProbeOf("MenuRoot");
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->awoken());
  auto* part = engine.Find("MenuRoot")->GetComponent<LibraryPart>();
  EXPECT_EQ(part->probe.get(), probe);
  // The field holds the same object that engine.Template returns, so a template named in a scene
  // is one shared prototype, not copied for the field.
  EXPECT_EQ(part->prefab.get(), engine.Template("Fine"));
  EXPECT_EQ(part->clip, engine.assets().Clip("beep"));
  CallAll(part->onClick);
  EXPECT_EQ(probe->calls, 3);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
  EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 0);
}

TEST_F(LibraryScenes, ScenesLoadByNameAndByIndex) {
  EXPECT_TRUE(SceneManager::LoadScene("Level"));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");  // replaced later in the frame
  engine.Step();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level");
  EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 1);
  // The old scene's objects are gone in the same frame that brings the new scene.
  EXPECT_EQ(engine.Find("MenuRoot"), nullptr);
  ASSERT_NE(ProbeOf("LevelRoot"), nullptr);
  EXPECT_TRUE(ProbeOf("LevelRoot")->awoken());

  EXPECT_TRUE(engine.LoadScene(0));
  engine.Step();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
  EXPECT_NE(ProbeOf("MenuRoot"), nullptr);
}

TEST_F(LibraryScenes, AnAsyncLoadReachesNineTenthsThenActivates) {
  std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Level");
  std::vector<float> progress;
  // At most ten frames, so a load that never finishes fails the test instead of hanging it.
  for (int frame = 0; frame < 10 && !op->isDone; ++frame) {
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
    engine.Step();
    progress.push_back(op->progress);
  }
  ASSERT_TRUE(op->isDone);
  // Guards the next line: with fewer than two values, size() - 2 would wrap round to a huge index.
  ASSERT_GE(progress.size(), 2u);
  // The last value belongs to the frame that activated the scene; the one before it is the wait at
  // 0.9.
  EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level");
  EXPECT_NE(ProbeOf("LevelRoot"), nullptr);
}

TEST_F(LibraryScenes, AnUnknownOrBrokenSceneIsALoggedErrorThatChangesNothing) {
  Probe* menu = ProbeOf("MenuRoot");
  EXPECT_FALSE(SceneManager::LoadScene("Nope"));
  EXPECT_TRUE(engine.log().Contains("Nope"));
  EXPECT_FALSE(SceneManager::LoadScene(4));
  EXPECT_FALSE(SceneManager::LoadScene(-1));
  // An unknown scene gives an operation that is already done, not a null, so code waiting on
  // isDone does not wait for ever.
  EXPECT_TRUE(SceneManager::LoadSceneAsync("Nope")->isDone);
  EXPECT_TRUE(SceneManager::LoadScene("Faulty"));  // in the build; its faults show when it is built
  // The load is tried in a later frame, so frames must pass before its faults are in the log.
  engine.StepFrames(5);
  EXPECT_TRUE(engine.log().Contains("library/scenes/Faulty.json: objects[0].components[0].type: unknown type 'Nope'"));
  EXPECT_TRUE(engine.log().Contains("library/templates/Cracked.json: object.components[0].colour"));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
  // The same address as before: the old scene was kept, not unloaded and built again.
  EXPECT_EQ(ProbeOf("MenuRoot"), menu);
  EXPECT_EQ(menu->gameObject().GetComponent<LibraryPart>()->probe.get(), menu);
}

TEST_F(LibraryScenes, ATemplateThatCannotLoadIsALoggedNull) {
  EXPECT_EQ(engine.Template("Nope"), nullptr);
  EXPECT_TRUE(engine.log().Contains("unknown template 'Nope'"));
  EXPECT_EQ(engine.Template("Cracked"), nullptr);
  EXPECT_TRUE(engine.log().Contains("library/templates/Cracked.json: object.components[0].colour"));
  EXPECT_EQ(engine.Template("Ping"), nullptr);
  EXPECT_TRUE(engine.log().Contains("cycle: Ping -> Pong -> Ping"));
  EXPECT_EQ(engine.Template("../build"), nullptr);
  // A good template still loads after the failures.
  EXPECT_NE(engine.Template("Fine"), nullptr);
}

TEST_F(LibraryScenes, APrototypeDestroyedByGameCodeIsLoadedAgain) {
  Ref<GameObject> fine = engine.Template("Fine");
  ASSERT_TRUE(fine);
  engine.Destroy(fine.get());
  engine.Step();
  EXPECT_FALSE(fine);
  GameObject* again = engine.Template("Fine");
  ASSERT_NE(again, nullptr);
  // Checks the content and not the address, since the new object may be given the memory of the
  // old one.
  EXPECT_EQ(again->GetComponent<Probe>()->label, "fine");
}

// A panel with a label and a part that points at its own label: placed twice, each copy's
// part points at its own label; the scene points into the copies by path.
class Instances : public ::testing::Test {
 protected:
  void SetUp() override {
    // Inside the file the part refers to label by its plain id; from a scene the same object is
    // reached through the instance, as in a/label.
    content.Write("templates/Panel.json", R"({"object": {"id": "panel", "name": "Panel", "children": [
        {"id": "label", "name": "Label", "components": [{"type": "Probe"}]},
        {"id": "extra", "name": "Extra"},
        {"id": "part", "name": "Part", "components": [{"type": "LibraryPart", "hits": 1, "probe": {"ref": "label"},
          "onClick": [{"target": "label", "component": "Probe", "method": "Ping"}]}]}]}})");
    // Places a Panel inside another template, so that paths with two instance ids, such as
    // f/inner/label, can be tried.
    content.Write("templates/Frame.json", R"({"object": {"name": "Frame", "children": [
        {"instance": "Panel", "id": "inner", "position": [0, 2, 0]}]}})");
    // TempContent makes only scenes and templates, and writing a file does not create its folder.
    fs::create_directories(fs::path(content.dir()) / "levels" / "Case");
    content.Write("levels/Case/01.json", R"({"object": {"name": "Level01"}})");
    ASSERT_TRUE(library.Open().empty());
  }
  // Writes the given roots as the only scene and builds it; on a fault the result is null and
  // error holds the lines.
  std::unique_ptr<Scene> Load(const std::string& objects) {
    content.Write("scenes/Case.json", R"({"objects": [)" + objects + "]}");
    return library.BuildScene("Case", error);
  }
  // Looks at direct children only and by name, not id: an override can rename an object, as Title
  // shows.
  static GameObject* Child(GameObject& o, const std::string& name) {
    for (auto& c : o.children())
      if (c->name == name) return c.get();
    return nullptr;
  }

  // The order matters: library is made from content's folder and the engine's assets, so both are
  // declared before it and are destroyed after it.
  Engine engine;
  TempContent content{"instances"};
  ContentLibrary library{content.dir(), engine.assets()};
  std::string error;
};

TEST_F(Instances, EachCopyPointsAtItsOwnObjectsAndTheSceneIntoThemByPath) {
  std::unique_ptr<Scene> scene = Load(R"(
      {"instance": "Panel", "id": "a", "name": "PanelA", "position": [1, 0, 0]},
      {"instance": "Panel", "id": "b", "active": false, "overrides": {
          "label": {"name": "Title", "addChildren": [{"id": "badge", "name": "Badge"}]},
          "extra": {"remove": true},
          "part": {"components": {"LibraryPart": {"hits": 7, "probe": {"ref": "a/label"}}}}}},
      {"instance": "Frame", "id": "f"},
      {"instance": "levels/Case/01", "id": "level"},
      {"name": "Reader", "components": [{"type": "LibraryPart", "probe": {"ref": "f/inner/label"},
          "prefab": {"ref": "badge"}, "onClick": [{"target": "a/label", "component": "Probe", "method": "Ping"}]}]})");
  ASSERT_NE(scene, nullptr) << error;
  GameObject* a = scene->FindRoot("PanelA");
  // b sets no name, so it keeps the template's own, Panel.
  GameObject* b = scene->FindRoot("Panel");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->transform().localPosition, glm::vec3(1, 0, 0));
  EXPECT_FALSE(b->activeSelf());
  Probe* labelA = Child(*a, "Label")->GetComponent<Probe>();
  EXPECT_EQ(Child(*a, "Part")->GetComponent<LibraryPart>()->probe.get(), labelA);
  EXPECT_EQ(Child(*a, "Part")->GetComponent<LibraryPart>()->hits, 1);
  auto* partB = Child(*b, "Part")->GetComponent<LibraryPart>();
  EXPECT_EQ(partB->hits, 7);
  EXPECT_EQ(partB->probe.get(), labelA) << "an overridden reference replaces the template's";
  ASSERT_EQ(partB->onClick.size(), 1u) << "fields not overridden keep the template's values";
  ASSERT_NE(Child(*b, "Title"), nullptr);
  EXPECT_EQ(Child(*b, "Extra"), nullptr);
  EXPECT_NE(Child(*a, "Extra"), nullptr);
  GameObject* frame = scene->FindRoot("Frame");
  GameObject* inner = Child(*frame, "Panel");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->transform().localPosition, glm::vec3(0, 2, 0));
  auto* reader = scene->FindRoot("Reader")->GetComponent<LibraryPart>();
  EXPECT_EQ(reader->probe.get(), Child(*inner, "Label")->GetComponent<Probe>());
  // badge was added by an override in the scene itself, so the scene refers to it by its plain id,
  // without the instance's.
  EXPECT_EQ(reader->prefab.get(), Child(*Child(*b, "Title"), "Badge"));
  EXPECT_NE(scene->FindRoot("Level01"), nullptr);
}

// A switched-off level file is copied without its children until they are needed, unless the
// scene refers to one of them; the root keeps what was set on it meanwhile, and its references
// lead to the copies once they exist.
TEST_F(Instances, ASwitchedOffLevelFileIsBuiltWhenFirstNeeded) {
  // The root and its child both refer to start. That shows references out of the part that exists
  // at once and inside the part that is built later.
  const std::string level = R"({"object": {"name": "L", "components": [{"type": "LibraryPart", "prefab": {"ref": "start"}}],
      "children": [{"id": "start", "name": "Start", "components": [{"type": "LibraryPart", "prefab": {"ref": "start"}}]}]}})";
  content.Write("levels/Case/02.json", level);
  content.Write("levels/Case/03.json", level);
  const std::string objects = R"(
      {"instance": "levels/Case/02", "id": "near", "name": "Near", "active": false},
      {"instance": "levels/Case/03", "id": "far", "name": "Far", "active": false},
      {"name": "Reader", "components": [{"type": "LibraryPart", "prefab": {"ref": "far/start"}}]})";
  std::unique_ptr<Scene> scene = Load(objects);
  ASSERT_NE(scene, nullptr) << error;
  GameObject* near = scene->FindRoot("Near");
  GameObject* far = scene->FindRoot("Far");
  ASSERT_TRUE(near && far);
  // builtChildren reports only what exists; asking through FindChild would build the children and
  // spoil the check.
  EXPECT_TRUE(near->builtChildren().empty());
  ASSERT_EQ(far->builtChildren().size(), 1u) << "the scene refers into it: built with the scene";
  EXPECT_EQ(scene->FindRoot("Reader")->GetComponent<LibraryPart>()->prefab.get(), far->builtChildren()[0].get());

  auto* root = near->GetComponent<LibraryPart>();
  // Set before the children exist, to see that building them adds to the root and does not write
  // its fields again.
  root->hits = 5;
  near->SetActive(true);
  ASSERT_EQ(near->builtChildren().size(), 1u);
  GameObject* start = near->builtChildren()[0].get();
  EXPECT_EQ(root->prefab.get(), start);
  EXPECT_EQ(start->GetComponent<LibraryPart>()->prefab.get(), start);
  EXPECT_EQ(root->hits, 5) << "what was set on the root before is kept";
  EXPECT_TRUE(start->activeInHierarchy() == near->activeInHierarchy());

  // near was built in the first scene; that must not carry over to the next load.
  std::unique_ptr<Scene> again = Load(objects);
  ASSERT_NE(again, nullptr) << error;
  GameObject* copy = again->FindRoot("Near");
  EXPECT_TRUE(copy->builtChildren().empty()) << "each load starts unbuilt";
  ASSERT_NE(copy->FindChild("Start"), nullptr) << "a look at the children builds them";
  EXPECT_NE(copy->FindChild("Start"), start);
}

TEST_F(Instances, EachFaultNamesTheFilePathAndReason) {
  // These are written after Open and are found even so: a template's file is looked for when it is
  // asked for.
  content.Write("templates/Loop.json", R"({"object": {"name": "Loop", "children": [{"instance": "Loop2", "id": "x"}]}})");
  content.Write("templates/Loop2.json", R"({"object": {"name": "Loop2", "children": [{"instance": "Loop", "id": "y"}]}})");
  content.Write("templates/Bent.json", R"({"object": {"name": "Bent", "children": [{"name": "B", "colour": 1}]}})");
  const std::string f = "table/scenes/Case.json: objects[0].";
  // In overrides a key is an id inside the template, but a reference is looked up in the scene:
  // the ref label fails where a/label works. The cycle is reported in Loop2, whose child closes
  // the circle back to Loop. A reference to a removed object gets its own reason, different from
  // that for an unknown id.
  const std::vector<BrokenScene> cases = {
      {R"({"instance": 3, "id": "a"})", f + "instance: expected a template name"},
      {R"({"instance": "Panel"})", f + "id: an instance needs an id"},
      {R"({"instance": "Nope", "id": "a"})", f + "instance: unknown template 'Nope'"},
      {R"({"instance": "levels/../build", "id": "a"})", f + "instance: 'levels/../build' is not a valid template name"},
      {R"({"instance": "Panel", "id": "a", "children": []})", f + "children: unknown key 'children'"},
      {R"({"instance": "Panel", "id": "a", "name": 5})", f + "name: expected a text"},
      {R"({"instance": "Panel", "id": "a", "layer": 40})", f + "layer: expected a whole number from 0 to 31"},
      {R"({"instance": "Panel", "id": "a", "colour": 1})", f + "colour: unknown key 'colour'"},
      {R"({"instance": "Loop", "id": "a"})", "table/templates/Loop2.json: object.children[0].instance: templates place "
                                             "each other in a cycle: Loop -> Loop2 -> Loop"},
      {R"({"instance": "Bent", "id": "a"})", "table/templates/Bent.json: object.children[0].colour: unknown key"},
      {R"({"instance": "Panel", "id": "a", "overrides": []})", f + "overrides: expected {\"id\""},
      {R"({"instance": "Panel", "id": "a", "overrides": {"ghost": {}}})",
       f + "overrides.ghost: the instance has no object with id 'ghost'"},
      {R"({"instance": "Panel", "id": "a", "overrides": {"panel": {"remove": true}}})",
       f + "overrides.panel.remove: the instance's root cannot be removed"},
      {R"({"instance": "Panel", "id": "a", "overrides": {"label": {"id": "x"}}})",
       f + "overrides.label.id: an override cannot change 'id'"},
      {R"({"instance": "Panel", "id": "a", "overrides": {"label": {"remove": "yes"}}})",
       f + "overrides.label.remove: expected true or false"},
      {R"({"instance": "Panel", "id": "a", "overrides": {"label": {"name": 5}}})",
       f + "overrides.label.name: expected a text"},
      {R"({"instance": "Panel", "id": "a", "overrides": {"label": {"position": [1]}}})",
       f + "overrides.label.position: expected a list of 3 numbers"},
      {R"({"instance": "Panel", "id": "a", "overrides": {"label": {"colour": 1}}})",
       f + "overrides.label.colour: unknown key 'colour'"},
      {R"({"instance": "Panel", "id": "a", "overrides": {"part": {"components": {"LibraryPart": {"hits": 1.5}}}}})",
       f + "overrides.part.components.LibraryPart.hits: expected a whole number"},
      {R"({"instance": "Panel", "id": "a", "overrides": {"label": {"components": {"LibraryPart": {}}}}})",
       f + "overrides.label.components.LibraryPart: the object has no LibraryPart"},
      {R"({"instance": "Panel", "id": "a", "overrides": {"part": {"components": {"Nope": {}}}}})",
       f + "overrides.part.components.Nope: unknown type 'Nope'"},
      {R"({"instance": "Panel", "id": "a", "overrides": {"part": {"components": {"LibraryPart": {"hitz": 1}}}}})",
       f + "overrides.part.components.LibraryPart.hitz: LibraryPart has no field 'hitz'"},
      {R"({"instance": "Panel", "id": "a", "overrides": {"part": {"components": {"LibraryPart": {"probe": {"ref": "label"}}}}}})",
       f + "overrides.part.components.LibraryPart.probe: no object with id 'label' in this file"},
      {R"({"instance": "Panel", "id": "a", "overrides": {"extra": {"remove": true}}},
          {"name": "R", "components": [{"type": "LibraryPart", "prefab": {"ref": "a/extra"}}]})",
       "table/scenes/Case.json: objects[1].components[0].prefab: object 'a/extra' is removed by an override"},
      {R"({"id": "a/b", "name": "A"})", f + "id: an id cannot hold '/'"},
  };
  for (const BrokenScene& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Load(c.text), nullptr);
    EXPECT_TRUE(HasLineStartingWith(error, c.line)) << "expected a line starting with\n  " << c.line << "\ngot\n  " << error;
  }
}

TEST(ContentLibrary, RandomlyDamagedFilesNeverCrashTheLoader) {
  std::ifstream in(LibraryDir() + "/scenes/Menu.json");
  const std::string original{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Characters with a meaning in JSON, so that an edit can leave text that still parses and
  // reaches the checks behind the parser.
  const std::string alphabet = "{}[]\":,0123456789.e-+ \\tnulrefa";
  TempContent content("damage");
  AssetDatabase assets;
  ContentLibrary library(content.dir(), assets);
  ASSERT_TRUE(library.Open().empty());
  // A fixed seed, so a failing round comes up again on the next run.
  std::mt19937 rng(7);
  // The distribution includes both ends, hence n - 1. n must not be 0, as that would wrap round;
  // the loop below stops editing once the text is empty.
  auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  for (int round = 0; round < 400; ++round) {
    std::string text = original;
    // One to four edits: round 0 makes one, round 3 four, round 4 one again.
    for (int edit = 0; edit < 1 + round % 4 && !text.empty(); ++edit) {
      const std::size_t at = pick(text.size());
      switch (pick(3)) {
        case 0: text[at] = alphabet[pick(alphabet.size())]; break;
        // Removes one to eight characters; erase stops at the end of the text when fewer are left.
        case 1: text.erase(at, 1 + pick(8)); break;
        default: text.insert(at, 1, alphabet[pick(alphabet.size())]); break;
      }
    }
    content.Write("scenes/Case.json", text);
    std::string error;
    std::unique_ptr<Scene> scene = library.BuildScene("Case", error);
    // Either a scene and no error, or no scene and an error; having both or neither fails.
    ASSERT_NE(scene == nullptr, error.empty()) << text;
  }
}

}  // namespace
}  // namespace kestrel::testing
