/*
 * Turns a content folder into what the engine loads from: the build list, declared assets, string
 * tables, and built scenes and templates. Open reads the folder-wide lists; scenes and templates
 * are built on first request and kept, a scene as a prototype that each load copies, a template as
 * a prototype handed out itself. The loaders that build them call back into LoadTemplate and
 * InstanceData, so building one file can pull in others. Faults collect in lists of ContentError,
 * so one pass can report many. Open has to come before any scene is built, because a scene is
 * accepted only by its place in the build list.
 */
#include "platform/ContentLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/DataDirectory.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ContentJson.h"
#include "platform/Log.h"
#include "platform/NavMeshBake.h"
#include "platform/NavigationWorld.h"

namespace kestrel {

namespace fs = std::filesystem;

namespace {

// Names become file names: no separators, no leading dot.
bool IsValidName(const std::string& name) {
  // Refusing a leading dot rules out "." and "..", and refusing the empty name rules out the
  // middle part of "a//b"; InstanceData relies on both when it checks a path part by part.
  if (name.empty() || name.front() == '.') return false;
  // The parameter is unsigned char because isalnum is undefined for negative values, which a plain
  // char may hold for bytes above 127.
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

// The last part of the absolute, normalized path, so that "." still gives a real folder name.
// "content/" normalizes to a path ending in a separator, whose filename is empty, so the parent is
// taken and gives "content". For the root folder, or when no absolute path can be made, the text
// is returned as given.
std::string FolderName(const std::string& dir) {
  std::error_code ec;
  fs::path path = fs::absolute(dir, ec).lexically_normal();
  if (path.filename().empty()) path = path.parent_path();
  return path.filename().empty() ? dir : path.filename().generic_string();
}

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

using EntryReader = std::function<void(const Json& entry, const std::string& name, const std::string& path)>;

// One list of assets.json: objects with a unique, non-empty "name" and the kind's keys.
void ReadAssetList(const Json& document, const std::string& kind, std::initializer_list<std::string_view> keys,
                   FileFaults& faults, const EntryReader& read) {
  auto list = document.find(kind);
  // A missing list is no fault: each kind may be left out.
  if (list == document.end()) return;
  if (!list->is_array()) {
    faults.Add(kind, "expected a list");
    return;
  }
  std::set<std::string> names;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    const std::string path = PathIndex(kind, i);
    if (!entry.is_object()) {
      faults.Add(path, R"(expected {"name": ...})");
      continue;
    }
    // An unknown key is reported but does not stop the entry, so its other faults show in the same
    // run.
    for (const std::string& k : UnknownKeys(entry, keys)) faults.Add(PathKey(path, k), "unknown key '" + k + "'");
    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      // The name enters the set before the entry is read. The first entry with a name therefore
      // claims it even when its other keys turn out bad, and a later one is reported and never
      // read.
      faults.Add(PathKey(path, "name"), "expected a non-empty text");
    } else if (!names.insert(name->get<std::string>()).second) {
      faults.Add(PathKey(path, "name"), "'" + name->get<std::string>() + "' is declared twice");
    } else {
      read(entry, name->get<std::string>(), path);
    }
  }
}

// Curve keys: [time, value] pairs in time order; the curve is added only when all fit.
bool ReadCurveKeys(const Json& entry, const std::string& path, FileFaults& faults, AnimationCurve& curve) {
  auto keys = entry.find("keys");
  // A curve without "keys" is accepted and stays empty.
  if (keys == entry.end()) return true;
  const std::string keysPath = PathKey(path, "keys");
  if (!keys->is_array()) {
    faults.Add(keysPath, "expected a list of [time, value] pairs");
    return false;
  }
  for (std::size_t i = 0; i < keys->size(); ++i) {
    glm::vec2 key(0.f);
    if (auto err = ReadNumbers((*keys)[i], &key[0], 2, 2)) {
      faults.Add(PathIndex(keysPath, i), *err);
      return false;
    }
    // Only a step back in time is refused: a key at 0.5 after another at 0.5 passes, which allows
    // a jump, while 0.4 after 0.5 fails.
    if (!curve.keys.empty() && key.x < curve.keys.back().x) {
      faults.Add(PathIndex(keysPath, i), "the keys are not in time order");
      return false;
    }
    curve.keys.push_back(key);
  }
  return true;
}

// A button on a screen (under a canvas) that takes taps but has no click bound: the player can
// tap it, and nothing happens. Reported under the object's path of names.
void ReportUnboundButtons(const GameObject& object, const std::string& parentPath, FileFaults& faults) {
  // Names are joined from the root down, as in "HUD/Menu/Play", and each call hands its own path
  // to its children.
  const std::string path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
  for (const Button* button : object.GetComponents<Button>())
    if (button->interactable && button->onClick.empty() && object.GetComponentInParent<Canvas>())
      faults.Add(path, "the button is shown on a screen but bound to nothing (its onClick is empty)");
  for (const auto& child : object.children()) ReportUnboundButtons(*child, path, faults);
}

}  // namespace

std::string ContentLibrary::DefaultContentDir() {
  ContentLookup found = FindContentDirectory("");
  return found.dir.empty() ? "content" : found.dir;
}

std::string ContentLibrary::Install(Engine& engine, const std::string& contentDir) {
  return Install(engine, std::make_unique<ContentLibrary>(contentDir, engine.assets()));
}

std::string ContentLibrary::Install(Engine& engine, std::unique_ptr<ContentLibrary> library) {
  // Must come before Open, which adds clips, sprites and curves through this pointer; a library
  // checked earlier still points at the database it was made with.
  library->assets_ = &engine.assets();
  std::vector<ContentError> errors = library->Open();
  if (!errors.empty()) return JoinLines(errors);
  engine.Module<Localization>().SetTables(library->stringTables());
  // Copied before the library is moved into the engine, since the pointer is null afterwards and
  // the folder is still needed for the baked meshes.
  const std::string contentDir = library->contentDir();
  engine.SetSceneProvider(std::move(library));
  // Made now, so that every scene's mesh is made while the scene loads, never in its first frames.
  engine.Module<NavigationWorld>().UseBakedMeshes(NavMeshBake::FolderOf(contentDir));
  return {};
}

// The label is made from dir_, not from the parameter, which has been moved from by then. This
// depends on dir_ being declared before labelRoot_ in the class.
ContentLibrary::ContentLibrary(std::string contentDir, AssetDatabase& assets)
    : dir_(std::move(contentDir)), labelRoot_(FolderName(dir_)), assets_(&assets) {}

ContentLibrary::~ContentLibrary() = default;

// A fault in one step does not stop the next ones. The build list and the string tables start
// empty on each call, but documents, templates and scenes built earlier are kept, so a library can
// be opened again for another engine without building them anew.
std::vector<ContentError> ContentLibrary::Open() {
  std::vector<ContentError> errors;
  ReadBuild(errors);
  ReadAssets(errors);
  ReadStrings(errors);
  return errors;
}

std::vector<ContentError> ContentLibrary::CheckAll() {
  std::vector<ContentError> errors = Open();
  CheckSceneFiles(errors);
  const std::vector<std::string> sceneFiles = FilesIn("scenes");
  for (const std::string& name : scenes_) {
    // CheckSceneFiles has already reported a listed scene that has no file; building it would add
    // a second fault for the same cause.
    if (!Contains(sceneFiles, name)) continue;
    FileFaults faults{Label("scenes/" + name + ".json"), errors};
    if (const BuiltScene* built = Prototype(name, errors))
      for (const auto& root : built->prototype->roots()) ReportUnboundButtons(*root, "", faults);
  }
  for (const std::string& name : FilesIn("templates")) {
    TemplateResult result = LoadTemplate(name);
    if (result.prototype) {
      FileFaults faults{Label("templates/" + name + ".json"), errors};
      ReportUnboundButtons(*result.prototype, "", faults);
      continue;
    }
    // Some failures carry only a reason. A file "my menu.json" has a space in its name, so
    // LoadTemplate refuses it before reading anything; the reason becomes a fault here so that it
    // is not lost.
    if (result.errors.empty()) result.errors.push_back({Label("templates/" + name + ".json"), "", result.reason});
    errors.insert(errors.end(), result.errors.begin(), result.errors.end());
  }
  // A broken template shows up under every file that uses it; list each fault once.
  std::vector<ContentError> unique;
  // The first appearance of each fault is kept, so the list stays in the order of the checks.
  for (const ContentError& e : errors)
    if (!Contains(unique, e)) unique.push_back(e);
  return unique;
}

int ContentLibrary::SceneCount() const { return int(scenes_.size()); }

// The position in the build list is the index: with "Consent" and "Splash" listed, "Splash" gives
// 1 and an unlisted name gives -1.
int ContentLibrary::BuildIndexOf(const std::string& name) const {
  auto it = std::find(scenes_.begin(), scenes_.end(), name);
  return it == scenes_.end() ? -1 : int(it - scenes_.begin());
}

std::string ContentLibrary::SceneNameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
  return scenes_[std::size_t(buildIndex)];
}

std::unique_ptr<Scene> ContentLibrary::BuildScene(const std::string& name, std::string& error) {
  std::vector<ContentError> errors;
  std::unique_ptr<Scene> scene = Build(name, errors);
  error = JoinLines(errors);
  return scene;
}

// The object returned belongs to prototypes_, not to the caller. A failure is logged on every
// request, even when the result comes from the cache.
GameObject* ContentLibrary::Template(const std::string& name) {
  TemplateResult result = LoadTemplate(name);
  if (!result.prototype) {
    std::string details = JoinLines(result.errors);
    Log::Error("Template '" + name + "' is not available: " + result.reason + (details.empty() ? "" : "\n" + details));
  }
  return result.prototype;
}

TemplateResult ContentLibrary::LoadTemplate(const std::string& name) {
  if (auto it = templates_.find(name); it != templates_.end()) {
    const CachedTemplate& cached = it->second;
    // Failures are cached too: a result without a prototype is returned again with its faults, and
    // nothing is rebuilt. A successful one counts only while its object exists.
    if (!cached.result.prototype || cached.alive) return cached.result;
    templates_.erase(it);  // destroyed by game code: load it afresh
  }
  if (!IsValidName(name)) return {nullptr, "'" + name + "' is not a valid template name", {}};
  // loading_ works as a stack of the templates under construction, since a loader asks for the
  // templates it meets before its own build ends. With X, A and B on it, a request for A from B
  // starts the chain at A and reports "A -> B -> A", leaving out X, which is not part of the
  // cycle.
  if (auto first = std::find(loading_.begin(), loading_.end(), name); first != loading_.end()) {
    std::string chain;
    for (auto it = first; it != loading_.end(); ++it) chain += *it + " -> ";
    return {nullptr, "templates use each other in a cycle: " + chain + name, {}};
  }
  loading_.push_back(name);
  TemplateResult result = BuildTemplate(name);
  loading_.pop_back();
  // Stored only after the build, when nested requests have made their own entries. The Ref is what
  // later shows that the prototype was destroyed; the plain pointer in the result cannot.
  templates_[name] = CachedTemplate{result, Ref<GameObject>(result.prototype)};
  return result;
}

// A copy of the scene's prototype: a later load of a scene costs a copy of its objects, not a
// read, a validation and a build of its file and of every file it places.
std::unique_ptr<Scene> ContentLibrary::Build(const std::string& name, std::vector<ContentError>& errors) {
  BuiltScene* built = Prototype(name, errors);
  if (!built) return nullptr;
  std::vector<const GameObject*> roots;
  for (const auto& root : built->prototype->roots()) roots.push_back(root.get());
  // Worked out once per prototype and reused by later loads. The set holds pointers to the
  // prototype's objects, so it is kept beside the prototype and goes away with it when the entry
  // is erased.
  if (!built->unbuilt) built->unbuilt = Engine::SelfContained(roots, built->inactiveLevels);
  auto scene = std::make_unique<Scene>(name, built->prototype->buildIndex());
  for (std::unique_ptr<GameObject>& copy : Engine::CopyTrees(roots, *built->unbuilt, built->prototype))
    scene->AddRoot(std::move(copy));
  return scene;
}

// The pointer returned leads into builtScenes_ and holds until that entry is erased. Failures are
// not kept, so a scene with faults is read and reported again on the next request.
ContentLibrary::BuiltScene* ContentLibrary::Prototype(const std::string& name, std::vector<ContentError>& errors) {
  if (auto it = builtScenes_.find(name); it != builtScenes_.end()) {
    BuiltScene& built = it->second;
    // A scene that refers to no template passes this test every time and is never rebuilt for this
    // reason.
    if (std::all_of(built.templates.begin(), built.templates.end(), [](const Ref<GameObject>& t) { return bool(t); }))
      return &built;
    builtScenes_.erase(it);  // a template it refers to was destroyed by game code: build it afresh
  }
  const int index = BuildIndexOf(name);
  // A scene file that exists but is not listed is refused here, before any reading.
  if (index < 0) {
    errors.push_back({Label("build.json"), "scenes", "no scene named '" + name + "' in the build"});
    return nullptr;
  }
  const std::string relative = "scenes/" + name + ".json";
  std::optional<Json> document = ReadJson(relative, errors);
  if (!document) return nullptr;
  BuiltScene built{std::make_shared<Scene>(name, index), {}, {}, {}};
  // The loader keeps a pointer to the local list of templates, so loading has to finish before
  // `built` is moved into the map.
  SceneLoader loader = MakeLoader(relative, &built.templates);
  const bool loaded = loader.LoadScene(*document, *built.prototype);
  errors.insert(errors.end(), loader.errors().begin(), loader.errors().end());
  if (!loaded) return nullptr;
  // These point at objects owned by the prototype scene. Moving `built` moves only the shared
  // pointer to that scene, so they stay valid in the map.
  built.inactiveLevels = loader.inactiveFileInstances();
  return &builtScenes_.insert_or_assign(name, std::move(built)).first->second;
}

TemplateResult ContentLibrary::BuildTemplate(const std::string& name) {
  const std::string relative = "templates/" + name + ".json";
  std::error_code ec;
  // Tested first so that a wrong name gives a plain reason instead of a read fault, and leaves no
  // entry in documents_.
  if (!fs::exists(fs::path(dir_) / relative, ec)) return {nullptr, "unknown template '" + name + "'", {}};
  TemplateResult result;
  // This reference is held while the loader runs, which may add other documents for nested
  // templates and instances. That works because inserting into a std::map leaves references to its
  // elements valid; a container that moves its elements would break it.
  const Document& document = DocumentOf(relative);
  result.errors = document.errors;
  if (document.json) {
    SceneLoader loader = MakeLoader(relative);
    std::unique_ptr<GameObject> root = loader.LoadTemplate(*document.json);
    result.errors.insert(result.errors.end(), loader.errors().begin(), loader.errors().end());
    if (root) {
      // The address is taken before ownership passes to prototypes_, which keeps the object in
      // place of the local pointer.
      result.prototype = root.get();
      prototypes_.AddRoot(std::move(root));
    }
  }
  if (!result.prototype) result.reason = "template '" + name + "' has errors";
  return result;
}

// "Name" is templates/Name.json; a name with '/' is a file under the content folder, each part
// a valid name (so it stays inside the folder).
InstanceResult ContentLibrary::InstanceData(const std::string& name) {
  std::string relative = "templates/" + name + ".json";
  if (name.find('/') != std::string::npos) relative = name + ".json";
  // Checks each part between slashes. "levels/A/01" gives "levels" (start 0, end 6), "A" (7, 8)
  // and "01" (9, npos), and the npos ends the loop. Names such as "../x", "/x" and "a//b" fail on
  // a part that starts with a dot or is empty.
  for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
    end = name.find('/', start);
    if (!IsValidName(name.substr(start, end == std::string::npos ? end : end - start)))
      return {nullptr, "", "'" + name + "' is not a valid template name", {}};
  }
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(dir_) / relative, ec)) return {nullptr, "", "unknown template '" + name + "'", {}};
  const Document& document = DocumentOf(relative);
  // The object handed out points into the kept document instead of being copied, so it stays
  // usable after this call; the read faults are copied along.
  InstanceResult result{nullptr, Label(relative), "", document.errors};
  if (document.json && (!document.json->is_object() || document.json->size() != 1 || !document.json->contains("object")))
    result.errors.push_back({Label(relative), "", R"(expected {"object": {...}})"});
  else if (document.json)
    result.object = &document.json->at("object");
  if (!result.object) result.reason = "template '" + name + "' has errors";
  return result;
}

std::unique_ptr<GameObject> ContentLibrary::BuildInstance(const std::string& name, std::vector<ContentError>& errors) {
  InstanceResult data = InstanceData(name);
  errors.insert(errors.end(), data.errors.begin(), data.errors.end());
  if (!data.object) {
    // No object and no faults means the name itself was refused or no such file exists, so the
    // reason is all there is to report.
    if (data.errors.empty()) errors.push_back({Label(name), "", data.reason});
    return nullptr;
  }
  // Undoes Label, because MakeLoader adds the folder name again: from "content/levels/A/01.json"
  // the first 7 + 1 characters are dropped, leaving "levels/A/01.json".
  SceneLoader loader = MakeLoader(data.file.substr(labelRoot_.size() + 1));
  // The loader expects a whole template document, so the bare object is wrapped under "object"
  // again.
  std::unique_ptr<GameObject> root = loader.LoadTemplate(Json{{"object", *data.object}});
  errors.insert(errors.end(), loader.errors().begin(), loader.errors().end());
  return root;
}

// A failed read is kept as well: the entry then has no JSON but holds the faults, and each later
// user of the file reports the same ones without reading it again.
const ContentLibrary::Document& ContentLibrary::DocumentOf(const std::string& relative) {
  auto [it, added] = documents_.try_emplace(relative);
  if (added) it->second.json = ReadJson(relative, it->second.errors);
  return it->second;
}

void ContentLibrary::ReadBuild(std::vector<ContentError>& errors) {
  // Cleared before reading, so a build.json that cannot be used leaves no scenes from an earlier
  // read.
  scenes_.clear();
  FileFaults faults{Label("build.json"), errors};
  std::optional<Json> document = ReadJson("build.json", errors);
  if (!document) return;
  if (!document->is_object() || !document->contains("scenes") || !document->at("scenes").is_array()) {
    faults.Add("", R"(expected {"scenes": ["Name", ...]})");
    return;
  }
  for (const std::string& k : UnknownKeys(*document, {"scenes"})) faults.Add(k, "unknown key '" + k + "'");
  const Json& list = document->at("scenes");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string path = PathIndex("scenes", i);
    if (!list[i].is_string() || !IsValidName(list[i].get<std::string>())) {
      faults.Add(path, "expected a scene name of letters, digits, '_', '-' and '.'");
      continue;
    }
    const std::string name = list[i].get<std::string>();
    // scenes_ holds the names accepted so far, so looking a name up in it doubles as the test for
    // repeats.
    if (BuildIndexOf(name) < 0) {
      scenes_.push_back(name);
      continue;
    }
    // The first position is searched in the JSON list, not in scenes_, because skipped entries
    // make the two differ: in ["A", 5, "B", "B"] the first "B" is entry 2 of the list but entry 1
    // of scenes_.
    const std::size_t first = std::size_t(std::find(list.begin(), list.end(), list[i]) - list.begin());
    faults.Add(path, "'" + name + "' is listed twice (first at " + PathIndex("scenes", first) + ")");
  }
}

void ContentLibrary::ReadAssets(std::vector<ContentError>& errors) {
  FileFaults faults{Label("assets.json"), errors};
  std::optional<Json> document = ReadJson("assets.json", errors);
  if (!document) return;
  if (!document->is_object()) {
    faults.Add("", R"(expected {"clips": [...], "sprites": [...], "curves": [...]})");
    return;
  }
  for (const std::string& k : UnknownKeys(*document, {"clips", "sprites", "curves"}))
    faults.Add(k, "unknown key '" + k + "'");
  ReadAssetList(*document, "clips", {"name", "length"}, faults,
                [&](const Json& e, const std::string& name, const std::string& path) {
                  auto length = e.find("length");
                  // The comparison with 0 runs only when the value is a number. A clip with a bad
                  // length is reported and not added; one without a length gets 0.
                  if (length != e.end() && (!length->is_number() || *length < 0))
                    faults.Add(PathKey(path, "length"), "expected a length in seconds, not negative");
                  else
                    assets_->AddClip(AudioClip{name, length == e.end() ? 0.f : length->get<float>()});
                });
  ReadAssetList(*document, "sprites", {"name"}, faults,
                [&](const Json&, const std::string& name, const std::string&) { assets_->AddSprite(Sprite{name}); });
  ReadAssetList(*document, "curves", {"name", "keys"}, faults,
                [&](const Json& e, const std::string& name, const std::string& path) {
                  AnimationCurve curve{name, {}};
                  // A curve whose keys fail part way through is dropped whole with the local
                  // variable, so the database never gets half of one.
                  if (ReadCurveKeys(e, path, faults, curve)) assets_->AddCurve(std::move(curve));
                });
}

void ContentLibrary::ReadStrings(std::vector<ContentError>& errors) {
  strings_.clear();
  // The folder is optional: FilesIn gives an empty list when it does not exist, and no table is
  // read.
  for (const std::string& name : FilesIn("strings")) {
    const std::string relative = "strings/" + name + ".json";
    std::optional<Json> document = ReadJson(relative, errors);
    if (!document) continue;
    FileFaults faults{Label(relative), errors};
    StringTable table;
    table.file = relative;
    if (!Localization::ReadTable(*document, table, faults)) continue;
    // Files come in name order, so when two claim the same index the earlier name keeps it, and
    // the later file gets the fault and is left out.
    auto same = std::find_if(strings_.begin(), strings_.end(), [&](const StringTable& t) { return t.index == table.index; });
    if (same != strings_.end())
      faults.Add("index", "language " + std::to_string(table.index) + " is also " + same->file);
    else
      strings_.push_back(std::move(table));
  }
  // Sorted by index, but a position need not equal the index: with languages 0 and 2, the second
  // table is language 2.
  std::sort(strings_.begin(), strings_.end(), [](const StringTable& a, const StringTable& b) { return a.index < b.index; });
}

// Compares both ways, listed scenes without a file and files not listed. It reads scenes_, so the
// build list must have been read before.
void ContentLibrary::CheckSceneFiles(std::vector<ContentError>& errors) const {
  const std::vector<std::string> files = FilesIn("scenes");
  FileFaults build{Label("build.json"), errors};
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (!Contains(files, scenes_[i]))
      build.Add(PathIndex("scenes", i), "there is no file scenes/" + scenes_[i] + ".json");
  for (const std::string& name : files)
    if (BuildIndexOf(name) < 0)
      errors.push_back({Label("scenes/" + name + ".json"), "", "the scene is not listed in build.json"});
}

// The names of the .json files of a folder of the content, sorted.
std::vector<std::string> ContentLibrary::FilesIn(const std::string& folder) const {
  std::vector<std::string> names;
  std::error_code ec;
  // The calls that take an error code are used so that a missing or unreadable folder ends the
  // loop instead of throwing. Subfolders are not entered.
  for (fs::directory_iterator it(fs::path(dir_) / folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) names.push_back(it->path().stem().string());
  // Directory order is unspecified; sorting keeps the order of faults, and the choice between
  // string tables with the same index, the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

// Reads the file from disk on each call; DocumentOf is the way to a kept copy.
std::optional<Json> ContentLibrary::ReadJson(const std::string& relative, std::vector<ContentError>& errors) const {
  return ContentJson::ReadFile(fs::path(dir_) / relative, Label(relative), errors);
}

std::string ContentLibrary::Label(const std::string& relative) const { return labelRoot_ + "/" + relative; }

// Both callbacks capture this library, so a loader must not outlive it. Templates are asked for
// through LoadTemplate rather than BuildTemplate, which gives nested ones the cache and the cycle
// test too.
SceneLoader ContentLibrary::MakeLoader(const std::string& relative, std::vector<Ref<GameObject>>* templates) {
  return SceneLoader(
      Label(relative), *assets_,
      [this, templates](const std::string& name) {
        TemplateResult result = LoadTemplate(name);
        // Only templates that loaded are recorded; a null Ref in the list would make Prototype
        // treat the scene as stale on every request.
        if (templates && result.prototype) templates->emplace_back(result.prototype);
        return result;
      },
      [this](const std::string& name) { return InstanceData(name); });
}

}  // namespace kestrel
