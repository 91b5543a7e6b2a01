#pragma once
// The content folder and its formats.
//
// build.json            {"scenes": ["Consent", "Splash", "MM", ...]}
//     The ordered scene list; a scene's position is its build index. Every listed scene has
//     a file scenes/NAME.json and every file there is listed. Scene and template names use
//     letters, digits, '_', '-' and '.' (not first); each scene is listed once.
// assets.json           {"clips":   [{"name": "shot", "length": 1.5}],
//                        "sprites": [{"name": "coin"}],
//                        "curves":  [{"name": "ease", "keys": [[0, 0], [0.5, 1]]}]}
//     Each list may be left out. Names are unique per kind. A clip's length is in seconds
//     (0 when left out, never negative). Curve keys are [time, value] pairs in time order.
// scenes/NAME.json      {"objects": [OBJECT, ...]}
// templates/NAME.json   {"object": OBJECT}
// levels/SCENE/NN.json  {"object": OBJECT}: one level of a gameplay scene, placed there as an
//                       instance "levels/SCENE/NN"
// strings/CODE.json     {"language": "Español", "index": 1, "texts": {"menu.play": "Jugar", ...}}
//     One language's texts by key (Localization); the index is the language's number, unique,
//     0 for the default language the scene data is written in. The folder may be left out.
// navmesh/**.navmesh    the navigation meshes baked from the level files and templates with
//                       level geometry (NavMeshBake), written by `kestrel bake`
//
// OBJECT     {"id": "door", "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//             "static": false, "position": [x, y, z], "rotation": [ex, ey, ez],
//             "scale": [x, y, z], "components": [COMPONENT, ...], "children": [OBJECT, ...]}
//     Only "name" is required; "id" (unique in its file) is needed only when the object is
//     referenced. "rotation" is Euler angles in degrees; "layer" is 0 to 31. Left out: tag
//     "Untagged", layer 0, active, not static, position 0, rotation 0, scale 1.
// COMPONENT  {"type": "TypeName", "field": value, ...}
//     Every key but "type" is a field registered for the type or one of its bases, by its
//     registered name. Values by the field's kind: true/false; whole numbers (also enums);
//     numbers; "text"; vectors [x, y], [x, y, z], [x, y, z, w]; rotations [ex, ey, ez] in
//     degrees; colours [r, g, b] or [r, g, b, a]; assets by name ("shot", declared in
//     assets.json) or null; lists [value, ...]; plain structs {"field": value, ...};
//     references (below) or null; bindings
//     {"target": "id", "component": "Type", "method": "Name", "arg": value} ("arg" optional).
// References
//     {"ref": "id"}                        the object of this file with that id; for a field
//                                          that holds a component, that object's component of
//                                          the field's type
//     {"ref": "id", "component": "Text"}   that object's component of the named type
//     {"template": "Name"}                 the live prototype of templates/Name.json, loaded
//                                          on first use (optionally with "component" too);
//                                          templates may use other templates, never in a cycle
//     {"ref": "ui/hud"}                    the object with id "hud" inside the instance "ui"
//                                          (instances inside instances: "ui/feed/row0")
// Instances
//     {"instance": "GameplayUI", "id": "ui", "position": [0, 0, 0], "overrides": {...}}
//         Builds the objects of templates/GameplayUI.json in place (a name with '/' is a file
//         under the content folder: "levels/GamePlay_Env_1/01"). The id is required; the
//         template's ids become "ui/ID" and its references stay among its own objects. Besides
//         "overrides" only the object keys name, tag, layer, active, static, position,
//         rotation and scale may be given; they apply to the template's root.
//     "overrides": {"hud": {"active": false, "addChildren": [OBJECT, ...]},
//                   "crosshair": {"remove": true},
//                   "manager": {"components": {"UIManagerScript": {"otherUI": [{"ref": "rig/hud"}]}}}}
//         Keyed by the ids of the template's objects: object keys, fields of the object's
//         component of a type (a field given replaces the template's value), children added
//         at the end, or the object taken out (not the root). Values and references here are
//         read as in the placing file.
//
// Limits: a file is at most 64 MB and holds at most 100,000 objects (children included); JSON
// nests at most 256 levels and objects at most 100; numbers fit a float; a key appears once per
// JSON object; a file holds no NUL byte. Every fault is reported as one line
// "content/scenes/MM.json: objects[3].components[0].speed: expected a number" (control
// characters in names written as escapes, "\n"), and a file with any fault is not loaded.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/SceneLoader.h"

namespace kestrel {

// Scenes and templates from a content folder, for the engine's scene loading.
class ContentLibrary : public SceneProvider {
 public:
  // The folder FindContentDirectory finds without an option; "content" when none is found.
  static std::string DefaultContentDir();
  // Reads build.json and assets.json (into the engine's assets) and makes a library of the
  // folder the engine's scene provider. Returns the faults, one per line; nothing is
  // installed when there is any.
  static std::string Install(Engine& engine, const std::string& contentDir = DefaultContentDir());
  // The same with a library that was checked (CheckAll) under an engine that has gone since:
  // its build list and assets are read again, into this engine's database, and the prototypes
  // it built (which hold their own assets) serve this engine's loads.
  static std::string Install(Engine& engine, std::unique_ptr<ContentLibrary> library);

  ContentLibrary(std::string contentDir, AssetDatabase& assets);
  ~ContentLibrary() override;

  // Reads build.json, assets.json and the string tables; the assets that are sound go into the
  // database.
  std::vector<ContentError> Open();
  // Every fault of the folder: build.json, assets.json, scene files against the build list,
  // every listed scene and every template.
  std::vector<ContentError> CheckAll();

  int SceneCount() const override;
  int BuildIndexOf(const std::string& name) const override;
  std::string SceneNameAt(int buildIndex) const override;
  std::unique_ptr<Scene> BuildScene(const std::string& name, std::string& error) override;
  GameObject* Template(const std::string& name) override;

  // A template's prototype, or why there is none.
  TemplateResult LoadTemplate(const std::string& name);
  // The object data an instance of `name` builds from, or why there is none.
  InstanceResult InstanceData(const std::string& name);
  // The objects of such a file on their own (not live), or null with the faults.
  std::unique_ptr<GameObject> BuildInstance(const std::string& name, std::vector<ContentError>& errors);
  // The names of the .json files of a folder of the content, sorted.
  std::vector<std::string> FilesIn(const std::string& folder) const;
  const std::string& contentDir() const { return dir_; }
  // How faults name a file of the folder: "content/scenes/MM.json".
  std::string Label(const std::string& relative) const;
  // The string tables that are sound, as Open read them.
  const std::vector<StringTable>& stringTables() const { return strings_; }

 private:
  // A scene as its file builds it, validated, never live: each load gets a copy of it. Built on
  // first use and kept while the templates it refers to are (game code may destroy one). The
  // switched-off level files it places are copied without their children where that is sound
  // (Engine::SelfContained, worked out on the first load): a load builds the level it plays.
  struct BuiltScene {
    std::shared_ptr<Scene> prototype;
    std::vector<Ref<GameObject>> templates;
    std::vector<const GameObject*> inactiveLevels;
    std::optional<std::unordered_set<const GameObject*>> unbuilt;
  };

  std::unique_ptr<Scene> Build(const std::string& name, std::vector<ContentError>& errors);
  BuiltScene* Prototype(const std::string& name, std::vector<ContentError>& errors);
  TemplateResult BuildTemplate(const std::string& name);
  void ReadBuild(std::vector<ContentError>& errors);
  void ReadAssets(std::vector<ContentError>& errors);
  void ReadStrings(std::vector<ContentError>& errors);
  void CheckSceneFiles(std::vector<ContentError>& errors) const;
  std::optional<Json> ReadJson(const std::string& relative, std::vector<ContentError>& errors) const;
  // A file's data, read once; the faults of the file when it has any.
  struct Document {
    std::optional<Json> json;
    std::vector<ContentError> errors;
  };
  const Document& DocumentOf(const std::string& relative);
  // `templates`, when given, collects the prototypes of the templates the file refers to.
  SceneLoader MakeLoader(const std::string& relative, std::vector<Ref<GameObject>>* templates = nullptr);

  std::string dir_;
  std::string labelRoot_;  // the folder's own name, which error lines start with
  AssetDatabase* assets_;
  std::vector<std::string> scenes_;
  std::vector<StringTable> strings_;
  // A template as loaded; `alive` tells whether game code has destroyed its prototype since.
  struct CachedTemplate {
    TemplateResult result;
    Ref<GameObject> alive;
  };

  // Prototypes live here for the library's life; the scene never goes live.
  Scene prototypes_{"Templates"};
  std::map<std::string, CachedTemplate> templates_;
  std::vector<std::string> loading_;  // templates being built, to catch cycles
  std::map<std::string, Document> documents_;
  // After the templates' prototypes, which the scenes' refer to: destroyed first.
  std::map<std::string, BuiltScene> builtScenes_;
};

}  // namespace kestrel
