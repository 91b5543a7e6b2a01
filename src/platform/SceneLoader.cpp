#include "platform/SceneLoader.h"

#include <algorithm>
#include <cctype>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

// How deep the search for a reference's place inside one field value goes.
constexpr int kMaxSearchDepth = 64;

// Depth-first search of a value for a node; `path` gets the node's place relative to the value.
bool FindPath(const Json& node, const std::function<bool(const Json&)>& match, std::string& path, int depth) {
  if (match(node)) return true;
  if (depth >= kMaxSearchDepth || !node.is_structured()) return false;
  std::size_t index = 0;
  for (auto it = node.begin(); it != node.end(); ++it, ++index) {
    if (!FindPath(*it, match, path, depth + 1)) continue;
    path = (node.is_array() ? PathIndex("", index) : "." + it.key()) + path;
    return true;
  }
  return false;
}

bool IsIndex(const std::string& text) {
  if (text.size() < 3 || text.front() != '[' || text.back() != ']') return false;
  return std::all_of(text.begin() + 1, text.end() - 1, [](unsigned char c) { return std::isdigit(c); });
}

bool IsName(const std::string& text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front()))) return false;
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

Component* FirstOfType(const GameObject& object, const TypeInfo& type) {
  for (auto& c : object.components()) {
    const TypeInfo* t = c->typeInfo();
    if (t && t->IsA(type)) return c.get();
  }
  return nullptr;
}

}  // namespace

SceneLoader::SceneLoader(std::string file, const AssetDatabase& assets, TemplateSource templates)
    : file_(std::move(file)), assets_(assets), templates_(std::move(templates)) {}

SceneLoader::~SceneLoader() = default;

bool SceneLoader::LoadScene(const Json& document, Scene& scene) {
  if (CheckDocument(document, "objects", R"({"objects": [...]})")) {
    const Json& list = document.at("objects");
    if (!list.is_array()) Error("objects", "expected a list of objects");
    for (std::size_t i = 0; list.is_array() && i < list.size(); ++i)
      if (GameObject* root = BuildObject(list[i], PathIndex("objects", i), nullptr, 1))
        scene.AddRoot(workbench_.TakeRoot(*root));
  }
  ResolveAll();
  return errors_.empty();
}

std::unique_ptr<GameObject> SceneLoader::LoadTemplate(const Json& document) {
  GameObject* root = nullptr;
  if (CheckDocument(document, "object", R"({"object": {...}})"))
    root = BuildObject(document.at("object"), "object", nullptr, 1);
  ResolveAll();
  if (!root || !errors_.empty()) return nullptr;
  return workbench_.TakeRoot(*root);
}

bool SceneLoader::CheckDocument(const Json& document, const char* key, const char* shape) {
  if (!document.is_object()) {
    Error("", std::string("expected ") + shape);
    return false;
  }
  for (const std::string& k : UnknownKeys(document, {key})) Error(k, "unknown key '" + k + "'");
  if (document.contains(key)) return true;
  Error("", std::string("missing \"") + key + "\"");
  return false;
}

GameObject* SceneLoader::BuildObject(const Json& data, const std::string& path, GameObject* parent, int depth) {
  if (depth > kMaxObjectDepth) {
    Error(path, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    return nullptr;
  }
  if (!data.is_object()) {
    Error(path, R"(expected an object {"name": ...})");
    return nullptr;
  }
  GameObject& object = CreateObject(data, path, parent);
  RecordId(data, path, object);
  for (auto it = data.begin(); it != data.end(); ++it)
    ReadObjectKey(object, it.key(), it.value(), PathKey(path, it.key()));
  if (auto components = data.find("components"); components != data.end())
    BuildComponents(object, *components, PathKey(path, "components"));
  auto children = data.find("children");
  if (children == data.end()) return &object;
  const std::string childrenPath = PathKey(path, "children");
  if (!children->is_array()) Error(childrenPath, "expected a list of objects");
  for (std::size_t i = 0; children->is_array() && i < children->size(); ++i)
    BuildObject((*children)[i], PathIndex(childrenPath, i), &object, depth + 1);
  return &object;
}

GameObject& SceneLoader::CreateObject(const Json& data, const std::string& path, GameObject* parent) {
  std::string name = "GameObject";
  auto it = data.find("name");
  if (it == data.end())
    Error(path, R"(missing "name")");
  else
    ReadValue(*it, name, PathKey(path, "name"));
  GameObject& object = workbench_.Create(name);
  if (parent) object.SetParent(parent, false);
  return object;
}

void SceneLoader::RecordId(const Json& data, const std::string& path, GameObject& object) {
  auto it = data.find("id");
  if (it == data.end()) return;
  const std::string idPath = PathKey(path, "id");
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
    Error(idPath, "expected a non-empty text");
    return;
  }
  const std::string& id = it->get_ref<const std::string&>();
  auto [slot, added] = ids_.try_emplace(id, &object, path);
  if (!added) Error(idPath, "duplicate id '" + id + "' (first at " + slot->second.second + ")");
}

void SceneLoader::ReadObjectKey(GameObject& object, const std::string& key, const Json& value,
                                const std::string& path) {
  Transform& t = object.transform();
  if (key == "name" || key == "id" || key == "components" || key == "children") {
    return;  // read by BuildObject
  } else if (key == "tag") {
    ReadValue(value, object.tag, path);
  } else if (key == "layer") {
    ReadLayer(object, value, path);
  } else if (key == "static") {
    ReadValue(value, object.isStatic, path);
  } else if (key == "position") {
    ReadValue(value, t.localPosition, path);
  } else if (key == "rotation") {
    ReadValue(value, t.localRotation, path);
  } else if (key == "scale") {
    ReadValue(value, t.localScale, path);
  } else if (key == "active") {
    bool active = true;
    ReadValue(value, active, path);
    object.SetActive(active);
  } else {
    Error(path, "unknown key '" + key + "'");
  }
}

void SceneLoader::ReadLayer(GameObject& object, const Json& value, const std::string& path) {
  if (!value.is_number_integer() || value < 0 || value > 31) {
    Error(path, "expected a whole number from 0 to 31");
    return;
  }
  object.SetLayer(value.get<int>());
}

void SceneLoader::BuildComponents(GameObject& object, const Json& list, const std::string& path) {
  if (!list.is_array()) {
    Error(path, "expected a list of components");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) BuildComponent(object, list[i], PathIndex(path, i));
}

void SceneLoader::BuildComponent(GameObject& object, const Json& data, const std::string& path) {
  const TypeInfo* type = ComponentType(data, path);
  if (!type) return;
  Component* component = object.AddComponent(*type);
  for (auto it = data.begin(); it != data.end(); ++it) {
    if (it.key() == "type") continue;
    const std::string fieldPath = PathKey(path, it.key());
    const FieldInfo* field = type->FindField(it.key());
    if (field)
      ReadField(*component, *field, it.value(), fieldPath);
    else
      Error(fieldPath, type->name + " has no field '" + it.key() + "'");
  }
}

const TypeInfo* SceneLoader::ComponentType(const Json& data, const std::string& path) {
  if (!data.is_object()) {
    Error(path, R"(expected a component {"type": ...})");
    return nullptr;
  }
  const std::string typePath = PathKey(path, "type");
  auto it = data.find("type");
  if (it == data.end() || !it->is_string()) {
    Error(typePath, "expected a type name");
    return nullptr;
  }
  const std::string& name = it->get_ref<const std::string&>();
  const TypeInfo* type = TypeRegistry::Find(name);
  if (!type)
    Error(typePath, "unknown type '" + name + "'");
  else if (type->type == std::type_index(typeid(Transform)))
    Error(typePath, "the Transform is set with position, rotation and scale");
  else if (!type->factory)
    Error(typePath, "'" + name + "' cannot be created");
  else
    return type;
  return nullptr;
}

void SceneLoader::ReadField(Component& component, const FieldInfo& field, const Json& value, const std::string& path) {
  const std::size_t before = pending_.size();
  fieldValue_ = &value;
  fieldPath_ = path;
  claimedBindings_.clear();
  FieldError err = field.read(component, value, *this);
  fieldValue_ = nullptr;
  if (!err) return;
  // References put aside by a value that did not fit would only repeat the fault.
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(before), pending_.end());
  Error(path, *err);
}

void SceneLoader::Resolve(const Json& value, std::function<FieldError(GameObject*, Component*)> assign) {
  Pending pending{fieldPath_, "", value, std::move(assign)};
  if (fieldValue_) LocateSite(value, pending);
  pending_.push_back(std::move(pending));
}

// The reference is usually a node of the field's value. A binding hands over a copy
// {"ref": target} instead; its site is the first binding with that target not yet taken.
void SceneLoader::LocateSite(const Json& value, Pending& pending) {
  std::string where;
  if (FindPath(
          *fieldValue_, [&value](const Json& node) { return &node == &value; }, where, 0)) {
    pending.path += where;
    return;
  }
  auto ref = value.find("ref");
  if (ref == value.end()) return;
  const Json* site = nullptr;
  auto isBinding = [&](const Json& node) {
    if (!node.is_object() || std::count(claimedBindings_.begin(), claimedBindings_.end(), &node)) return false;
    auto target = node.find("target");
    if (target == node.end() || *target != *ref) return false;
    site = &node;
    return true;
  };
  if (!FindPath(*fieldValue_, isBinding, where, 0)) return;
  claimedBindings_.push_back(site);
  pending.path += where;
  pending.key = "target";
}

void SceneLoader::ResolveAll() {
  for (Pending& p : pending_) {
    Target target;
    if (FieldError err = FindTarget(p.value, target))
      Error(p.path, p.key.empty() ? *err : p.key + ": " + *err);
    else if (FieldError bad = p.assign(target.object, target.component))
      Error(p.path, *bad);
  }
  pending_.clear();
  errors_.insert(errors_.end(), templateErrors_.begin(), templateErrors_.end());
  templateErrors_.clear();
}

FieldError SceneLoader::FindTarget(const Json& value, Target& target) {
  if (!value.is_object()) return "expected a reference";
  std::vector<std::string> unknown = UnknownKeys(value, {"ref", "template", "component"});
  if (!unknown.empty()) return "unknown reference key '" + unknown.front() + "'";
  if (value.contains("ref") == value.contains("template")) return R"(a reference names either "ref" or "template")";
  std::string described;
  if (FieldError err = FindObject(value, target.object, described)) return err;
  auto component = value.find("component");
  if (component == value.end()) return std::nullopt;
  if (!component->is_string()) return "component: expected a type name";
  const std::string& typeName = component->get_ref<const std::string&>();
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) return "component: unknown type '" + typeName + "'";
  target.component = FirstOfType(*target.object, *type);
  if (!target.component) return described + " has no " + typeName;
  return std::nullopt;
}

FieldError SceneLoader::FindObject(const Json& value, GameObject*& object, std::string& described) {
  if (auto ref = value.find("ref"); ref != value.end()) {
    if (!ref->is_string()) return "ref: expected an object id";
    const std::string& id = ref->get_ref<const std::string&>();
    auto it = ids_.find(id);
    if (it == ids_.end()) return "no object with id '" + id + "' in this file";
    object = it->second.first;
    described = "object '" + id + "'";
    return std::nullopt;
  }
  const Json& name = *value.find("template");
  if (!name.is_string()) return "template: expected a template name";
  described = "template '" + name.get<std::string>() + "'";
  return FindTemplate(name.get<std::string>(), object);
}

FieldError SceneLoader::FindTemplate(const std::string& name, GameObject*& object) {
  TemplateResult result = templates_ ? templates_(name) : TemplateResult{};
  object = result.prototype;
  if (object) return std::nullopt;
  // The template's own faults are listed once, after this file's.
  if (std::find(reportedTemplates_.begin(), reportedTemplates_.end(), name) == reportedTemplates_.end()) {
    reportedTemplates_.push_back(name);
    templateErrors_.insert(templateErrors_.end(), result.errors.begin(), result.errors.end());
  }
  return result.reason.empty() ? "unknown template '" + name + "'" : result.reason;
}

// Codec reasons may begin with the place inside the value ("[2]: ...", "method: ..."); that
// part joins the path, so every line reads "file: path: reason".
void SceneLoader::Error(std::string path, std::string reason) {
  for (std::size_t colon = reason.find(": "); colon != std::string::npos; colon = reason.find(": ")) {
    const std::string head = reason.substr(0, colon);
    if (IsIndex(head))
      path += head;
    else if (IsName(head))
      path = PathKey(path, head);
    else
      break;
    reason.erase(0, colon + 2);
  }
  errors_.push_back(ContentError{file_, std::move(path), std::move(reason)});
}

}  // namespace kestrel
