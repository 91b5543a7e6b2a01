#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ContentError.h"
#include "platform/FieldCodec.h"
#include "platform/Scene.h"

namespace kestrel {

struct TypeInfo;
struct FieldInfo;

// Where a {"template": name} reference leads: the live prototype, or why there is none (and
// the errors of the template's own file, when that file is broken).
struct TemplateResult {
  GameObject* prototype = nullptr;
  std::string reason;
  std::vector<ContentError> errors;
};
using TemplateSource = std::function<TemplateResult(const std::string& name)>;

// What a {"instance": name} object places: the template's object data and the file it comes
// from, or why there is none (and the faults of that file).
struct InstanceResult {
  const Json* object = nullptr;
  std::string file;
  std::string reason;
  std::vector<ContentError> errors;
};
using InstanceSource = std::function<InstanceResult(const std::string& name)>;

// Turns the JSON object trees of one scene or template file into game objects, in two
// phases: every object is built (fields read through the type registry, references put
// aside), then every reference is resolved against the ids of the file. An instance builds its
// template's objects in place, their ids and references under the instance's id ("ui/hud"),
// and then applies the instance's overrides. Nothing built here
// gets a lifecycle call; the caller decides when (and whether) the objects go live. On any
// error the result is withheld and errors() lists every fault found in the file.
class SceneLoader : public LoadContext {
 public:
  // Objects may nest this deep (a root is level 1).
  static constexpr int kMaxObjectDepth = 100;

  SceneLoader(std::string file, const AssetDatabase& assets, TemplateSource templates,
              InstanceSource instances = {});
  ~SceneLoader() override;
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // {"objects": [OBJECT...]}: the objects become roots of the scene. False on any error; the
  // scene then holds a partial build and is to be thrown away. One loader reads one file.
  bool LoadScene(const Json& document, Scene& scene);
  // {"object": OBJECT}: the one object tree; null on any error.
  std::unique_ptr<GameObject> LoadTemplate(const Json& document);
  const std::vector<ContentError>& errors() const { return errors_; }
  // The roots of the instances of files under the content folder (a name with '/': the level
  // files) that the file placed switched off: a load may leave their children unbuilt.
  const std::vector<const GameObject*>& inactiveFileInstances() const { return inactiveFileInstances_; }

  void Resolve(const Json& value, std::function<FieldError(GameObject*, Component*)> assign) override;
  const AssetDatabase& Assets() const override { return assets_; }

 private:
  // The file being read and the id prefix of its objects: "" for the file itself, "ui/" inside
  // the instance "ui".
  struct Scope {
    std::string file;
    std::string prefix;
  };
  struct Pending {
    std::string path;  // where the reference sits
    std::string key;   // set when the site is a binding whose "target" is the reference
    Json value;
    std::function<FieldError(GameObject*, Component*)> assign;
    Scope scope;
    // The field the reference belongs to, so that an override of the field drops it.
    const Component* component = nullptr;
    const FieldInfo* field = nullptr;
  };
  struct Target {
    GameObject* object = nullptr;
    Component* component = nullptr;
  };

  bool CheckDocument(const Json& document, const char* key, const char* shape);
  GameObject* BuildObject(const Json& data, const std::string& path, GameObject* parent, int depth);
  GameObject* BuildInstance(const Json& data, const std::string& path, GameObject* parent, int depth);
  void ApplyOverrides(GameObject& root, const std::string& prefix, const Json& overrides, const std::string& path,
                      int depth);
  void ApplyOverride(GameObject& root, GameObject& object, const Json& changes, const std::string& path, int depth);
  void OverrideComponents(GameObject& object, const Json& changes, const std::string& path);
  void RemoveObjects();
  bool IsRemoved(const GameObject* object) const;
  GameObject& CreateObject(const Json& data, const std::string& path, GameObject* parent);
  void RecordId(const Json& data, const std::string& path, GameObject& object);
  // `path` is the object's; the key's own path is made only for a fault, as in the readers below.
  void ReadObjectKey(GameObject& object, std::string_view key, const Json& value, const std::string& path);
  void ReadLayer(GameObject& object, const Json& value, const std::string& path);
  void BuildComponents(GameObject& object, const Json& list, const std::string& path);
  void BuildComponent(GameObject& object, const Json& data, const std::string& path);
  const TypeInfo* ComponentType(const Json& data, const std::string& path);
  void ReadField(Component& component, const FieldInfo& field, const Json& value, const std::string& path,
                 std::string_view key);
  void LocateSite(const Json& value, Pending& pending);
  void ResolveAll();
  FieldError FindTarget(const Json& value, Target& target);
  FieldError FindObject(const Json& value, GameObject*& object, std::string& described);
  FieldError FindTemplate(const std::string& name, GameObject*& object);
  void Error(std::string path, std::string reason);

  // The value of `key` in the object at `path`.
  template <class T>
  void ReadValue(const Json& value, T& out, const std::string& path, std::string_view key) {
    if (auto err = FieldCodec<T>::Read(value, out, *this)) Error(PathKey(path, key), *err);
  }

  std::string file_;
  const AssetDatabase& assets_;
  TemplateSource templates_;
  InstanceSource instances_;
  Scope scope_;
  std::vector<std::string> placing_;  // instances being built, to catch cycles
  std::vector<const GameObject*> inactiveFileInstances_;
  std::vector<GameObject*> removed_;   // taken out by overrides once references are resolved
  // Objects are made here and moved to their parent or destination at once.
  Scene workbench_{"Loading"};
  std::unordered_map<std::string, std::pair<GameObject*, std::string>> ids_;  // id -> object, path
  std::vector<Pending> pending_;
  std::vector<ContentError> errors_;
  std::vector<std::string> reportedTemplates_;
  std::vector<ContentError> templateErrors_;
  // The field being read, so that a reference put aside knows where it sits.
  const Json* fieldValue_ = nullptr;
  const std::string* fieldParent_ = nullptr;  // the path of the field's component
  std::string_view fieldKey_;
  const Component* fieldComponent_ = nullptr;
  const FieldInfo* fieldInfo_ = nullptr;
  std::vector<const Json*> claimedBindings_;
};

}  // namespace kestrel
