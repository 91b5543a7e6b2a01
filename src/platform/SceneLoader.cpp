/*
 * Builds game objects from parsed JSON in two phases. The first creates the tree in workbench_,
 * records ids in ids_ and puts each reference aside in pending_; the second, ResolveAll, looks up
 * the targets, assigns them and then discards objects that overrides removed. A reference can
 * therefore name an object that comes later in the document. Faults are collected with their paths
 * while loading goes on, and scope_ holds the file name and id prefix that apply to the data being
 * read.
 */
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
  // The path grows from the inside out: the matching node adds nothing, and each level above puts
  // its own step in front. Finding x in {"a": {"b": x}} gives ".b" and then ".a.b", so callers
  // pass in an empty path.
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
  // The length test keeps out "[]", whose empty range of digits would pass all_of.
  if (text.size() < 3 || text.front() != '[' || text.back() != ']') return false;
  // Taking unsigned char matters because isdigit is undefined for negative char values.
  return std::all_of(text.begin() + 1, text.end() - 1, [](unsigned char c) { return std::isdigit(c); });
}

// Error uses this to tell a path step from prose: "component" passes, while "unknown type 'X'"
// fails on its spaces and quotes.
bool IsName(const std::string& text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front()))) return false;
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// A component of a derived type matches too, and the first match in component order wins.
// Components without type information are skipped.
Component* FirstOfType(const GameObject& object, const TypeInfo& type) {
  for (auto& c : object.components()) {
    const TypeInfo* t = c->typeInfo();
    if (t && t->IsA(type)) return c.get();
  }
  return nullptr;
}

}  // namespace

// The file parameter has been moved from by the time scope_ is set, so scope_ copies the member;
// file_ must stay declared before scope_ in the class.
SceneLoader::SceneLoader(std::string file, const AssetDatabase& assets, TemplateSource templates,
                         InstanceSource instances)
    : file_(std::move(file)),
      assets_(assets),
      templates_(std::move(templates)),
      instances_(std::move(instances)),
      scope_{file_, ""} {}

SceneLoader::~SceneLoader() = default;

// A false result does not mean an empty scene: roots that could be built have already been added,
// even if they or their references had faults.
bool SceneLoader::LoadScene(const Json& document, Scene& scene) {
  if (CheckDocument(document, "objects", R"({"objects": [...]})")) {
    const Json& list = document.at("objects");
    if (!list.is_array()) Error("objects", "expected a list of objects");
    // One rehash of the id table instead of one per doubling, for files of many objects.
    if (list.is_array()) ids_.reserve(list.size());
    // A root changes owner only once its whole subtree is built. The object itself stays at its
    // address, so the pointers in ids_ and pending_ still hold when ResolveAll runs after the last
    // root.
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
  // The root stays in the workbench until references are resolved, because a fault found there
  // must also make the result null.
  ResolveAll();
  if (!root || !errors_.empty()) return nullptr;
  return workbench_.TakeRoot(*root);
}

bool SceneLoader::CheckDocument(const Json& document, const char* key, const char* shape) {
  if (!document.is_object()) {
    Error("", std::string("expected ") + shape);
    return false;
  }
  // An unknown key is reported but does not make the check fail, so the rest of the document is
  // still read and its faults are listed too.
  for (const std::string& k : UnknownKeys(document, {key})) Error(k, "unknown key '" + k + "'");
  if (document.contains(key)) return true;
  Error("", std::string("missing \"") + key + "\"");
  return false;
}

// Returns null when no object could be made at this place, and otherwise the object, even if some
// of its keys, components or children were faulty. It calls itself for children and goes through
// BuildInstance for templates, which calls back here.
GameObject* SceneLoader::BuildObject(const Json& data, const std::string& path, GameObject* parent, int depth) {
  // BuildInstance passes its depth on unchanged, so levels inside placed templates count towards
  // the same limit.
  if (depth > kMaxObjectDepth) {
    Error(path, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    return nullptr;
  }
  if (!data.is_object()) {
    Error(path, R"(expected an object {"name": ...})");
    return nullptr;
  }
  // Decided before CreateObject, because an instance takes its object and its default name from
  // the template and needs no "name" of its own.
  if (data.contains("instance")) return BuildInstance(data, path, parent, depth);
  GameObject& object = CreateObject(data, path, parent);
  RecordId(data, path, object);
  for (auto it = data.begin(); it != data.end(); ++it) ReadObjectKey(object, it.key(), it.value(), path);
  if (auto components = data.find("components"); components != data.end())
    BuildComponents(object, *components, PathKey(path, "components"));
  auto children = data.find("children");
  if (children == data.end()) return &object;
  const std::string childrenPath = PathKey(path, "children");
  if (!children->is_array()) Error(childrenPath, "expected a list of objects");
  // The result can be dropped: a child that was built is already attached to its parent, and one
  // that failed has reported why.
  for (std::size_t i = 0; children->is_array() && i < children->size(); ++i)
    BuildObject((*children)[i], PathIndex(childrenPath, i), &object, depth + 1);
  return &object;
}

// {"instance": "Name", "id": "ui", "position": ..., "overrides": {...}}: the template's objects,
// built here from its data under the ids "ui/...", then the instance's own keys on the root and
// the overrides on the objects they name.
GameObject* SceneLoader::BuildInstance(const Json& data, const std::string& path, GameObject* parent, int depth) {
  const std::string namePath = PathKey(path, "instance");
  const Json& name = data.at("instance");
  if (!name.is_string()) {
    Error(namePath, "expected a template name");
    return nullptr;
  }
  const std::string& templateName = name.get_ref<const std::string&>();
  auto id = data.find("id");
  if (id == data.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
    Error(PathKey(path, "id"), "an instance needs an id, which its objects' ids go under");
    return nullptr;
  }
  // placing_ is the stack of templates being built right now. If it holds A, B, C and C places B,
  // the message reads "B -> C -> B". Placing one template twice side by side is fine, since its
  // name is popped in between.
  if (auto first = std::find(placing_.begin(), placing_.end(), templateName); first != placing_.end()) {
    std::string chain;
    for (auto it = first; it != placing_.end(); ++it) chain += *it + " -> ";
    Error(namePath, "templates place each other in a cycle: " + chain + templateName);
    return nullptr;
  }
  InstanceResult source = instances_ ? instances_(templateName) : InstanceResult{};
  if (!source.object) {
    // A broken template may be placed many times; its own faults are listed once, while each place
    // that uses it still gets an error below. FindTemplate shares this list.
    if (std::find(reportedTemplates_.begin(), reportedTemplates_.end(), templateName) == reportedTemplates_.end()) {
      reportedTemplates_.push_back(templateName);
      templateErrors_.insert(templateErrors_.end(), source.errors.begin(), source.errors.end());
    }
    Error(namePath, source.reason.empty() ? "unknown template '" + templateName + "'" : source.reason);
    return nullptr;
  }
  const Scope outer = scope_;
  // Prefixes add up through nested instances: id "bar" inside prefix "ui/" gives "ui/bar/". Faults
  // found while the template is built carry the template's file name.
  scope_ = Scope{source.file, outer.prefix + id->get<std::string>() + "/"};
  placing_.push_back(templateName);
  GameObject* root = BuildObject(*source.object, "object", parent, depth);
  placing_.pop_back();
  const std::string prefix = scope_.prefix;
  // The outer scope must be back before the instance's own keys are read. Its id then belongs to
  // the placing file, so the root answers to "ui" there, besides any id the template gives it
  // under "ui/".
  scope_ = outer;
  if (!root) return nullptr;
  RecordId(data, path, *root);
  // These keys are read after the template's, so they replace its values on the root.
  for (auto it = data.begin(); it != data.end(); ++it) {
    const std::string& key = it.key();
    if (key == "name")
      ReadValue(it.value(), root->name, path, key);
    else if (key == "components" || key == "children")
      Error(PathKey(path, key), "unknown key '" + key + "' (an instance changes its objects through \"overrides\")");
    else if (key != "instance" && key != "id" && key != "overrides")
      ReadObjectKey(*root, key, it.value(), path);
  }
  // Overrides come last and win over the instance's keys. The inner prefix is handed over
  // separately because scope_ already points at the placing file again.
  if (auto overrides = data.find("overrides"); overrides != data.end())
    ApplyOverrides(*root, prefix, *overrides, PathKey(path, "overrides"), depth);
  // Tested at the end, since both the instance's keys and its overrides can change the root's
  // active state.
  if (templateName.find('/') != std::string::npos && !root->activeSelf()) inactiveFileInstances_.push_back(root);
  return root;
}

// {"hud": {"active": false}, "manager": {"components": {"Type": {"field": value}}}, ...}: keyed by
// the ids of the instance's objects; values and references read as in this file.
void SceneLoader::ApplyOverrides(GameObject& root, const std::string& prefix, const Json& overrides,
                                 const std::string& path, int depth) {
  if (!overrides.is_object()) {
    Error(path, R"(expected {"id": {...}, ...} keyed by the ids of the template's objects)");
    return;
  }
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    const std::string where = PathKey(path, it.key());
    // With prefix "ui/", the key "hud" finds "ui/hud", and "bar/hud" reaches on into an instance
    // "bar" placed inside the template.
    auto found = ids_.find(prefix + it.key());
    if (found == ids_.end()) {
      Error(where, "the instance has no object with id '" + it.key() + "'");
      continue;
    }
    ApplyOverride(root, *found->second.first, it.value(), where, depth);
  }
}

void SceneLoader::ApplyOverride(GameObject& root, GameObject& object, const Json& changes, const std::string& path,
                                int depth) {
  if (!changes.is_object()) {
    Error(path, R"(expected {"active": ..., "components": {...}, "addChildren": [...], "remove": true})");
    return;
  }
  for (auto it = changes.begin(); it != changes.end(); ++it) {
    const std::string& key = it.key();
    const Json& value = it.value();
    const std::string where = PathKey(path, key);
    if (key == "components") {
      OverrideComponents(object, value, where);
    } else if (key == "addChildren") {
      if (!value.is_array()) Error(where, "expected a list of objects");
      // The new children are read in the placing file's scope, so their ids do not get the
      // instance's prefix.
      for (std::size_t i = 0; value.is_array() && i < value.size(); ++i)
        BuildObject(value[i], PathIndex(where, i), &object, depth + 1);
    } else if (key == "remove") {
      // The object is only listed here. It has to stay alive until ResolveAll is done, because
      // ids_ and pending_ may still point to it or its components.
      bool remove = false;
      ReadValue(value, remove, path, key);
      if (remove && &object == &root)
        Error(where, "the instance's root cannot be removed; leave the instance out instead");
      else if (remove)
        removed_.push_back(&object);
    } else if (key == "name") {
      ReadValue(value, object.name, path, key);
    } else if (key == "id" || key == "children") {
      Error(where, "an override cannot change '" + key + "'; children are added with \"addChildren\"");
    } else {
      ReadObjectKey(object, key, value, path);
    }
  }
}

// {"Type": {"field": value}}: fields of the object's component of that type; a field given
// here replaces the template's value, references and all.
void SceneLoader::OverrideComponents(GameObject& object, const Json& changes, const std::string& path) {
  if (!changes.is_object()) {
    Error(path, R"(expected {"TypeName": {"field": value, ...}, ...})");
    return;
  }
  for (auto it = changes.begin(); it != changes.end(); ++it) {
    const std::string where = PathKey(path, it.key());
    const TypeInfo* type = TypeRegistry::Find(it.key());
    // The key may name a base type, in which case the first component derived from it is changed.
    Component* component = type ? FirstOfType(object, *type) : nullptr;
    if (!type) {
      Error(where, "unknown type '" + it.key() + "'");
      continue;
    }
    if (!component) {
      Error(where, "the object has no " + it.key());
      continue;
    }
    if (!it.value().is_object()) {
      Error(where, R"(expected {"field": value, ...})");
      continue;
    }
    for (auto f = it.value().begin(); f != it.value().end(); ++f) {
      // Looked up on the component's actual type, so fields of a derived type can be set under a
      // base type's name. FirstOfType has made sure that typeInfo() is not null.
      const FieldInfo* field = component->typeInfo()->FindField(f.key());
      if (!field) {
        Error(PathKey(where, f.key()), it.key() + " has no field '" + f.key() + "'");
        continue;
      }
      // Without this the template's reference would still be waiting and ResolveAll would assign
      // it as well as the new value. It must come before ReadField, which adds the new references
      // to the same list.
      std::erase_if(pending_, [&](const Pending& p) { return p.component == component && p.field == field; });
      ReadField(*component, *field, f.value(), where, f.key());
    }
  }
}

// Objects taken out by overrides go once every reference has been resolved; one inside another
// removed object goes with it.
void SceneLoader::RemoveObjects() {
  std::vector<GameObject*> outermost;
  for (GameObject* object : removed_) {
    bool inside = false;
    // If both a panel and its button are listed, walking up from the button meets the panel, so
    // just the panel is moved. An object listed twice, as nested overrides can do, is also kept
    // once.
    for (GameObject* p = object->parent(); p && !inside; p = p->parent())
      inside = std::count(removed_.begin(), removed_.end(), p) > 0;
    if (!inside && !std::count(outermost.begin(), outermost.end(), object)) outermost.push_back(object);
  }
  removed_.clear();
  if (outermost.empty()) return;
  // Wherever they sit now (the scene's roots may have left the workbench), they go into a bin
  // that is thrown away.
  GameObject& bin = workbench_.Create("Removed");
  for (GameObject* object : outermost) object->SetParent(&bin, false);
  // TakeRoot hands over ownership of the bin, and reset destroys it at once with the objects under
  // it.
  workbench_.TakeRoot(bin).reset();
}

bool SceneLoader::IsRemoved(const GameObject* object) const {
  // An object counts as removed when it or an ancestor is listed. The answer holds only until
  // RemoveObjects clears the list.
  for (const GameObject* p = object; p; p = p->parent())
    if (std::count(removed_.begin(), removed_.end(), p)) return true;
  return false;
}

GameObject& SceneLoader::CreateObject(const Json& data, const std::string& path, GameObject* parent) {
  std::string name = "GameObject";
  auto it = data.find("name");
  // A missing name is an error, yet the object is still made under the default name so that faults
  // further down are found in the same run.
  if (it == data.end())
    Error(path, R"(missing "name")");
  else
    ReadValue(*it, name, path, "name");
  GameObject& object = workbench_.Create(name);
  if (parent) object.SetParent(parent, false);
  return object;
}

void SceneLoader::RecordId(const Json& data, const std::string& path, GameObject& object) {
  auto it = data.find("id");
  if (it == data.end()) return;
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
    Error(PathKey(path, "id"), "expected a non-empty text");
    return;
  }
  const std::string& id = it->get_ref<const std::string&>();
  // A plain id "ui/hud" could clash with the object "hud" of an instance "ui", as both would have
  // the same key in ids_.
  if (id.find('/') != std::string::npos) {
    Error(PathKey(path, "id"), "an id cannot hold '/', which leads into an instance");
    return;
  }
  // try_emplace keeps the first entry, so after a duplicate the references still lead to the first
  // object, whose path the message gives.
  auto [slot, added] = ids_.try_emplace(scope_.prefix + id, &object, path);
  if (!added) Error(PathKey(path, "id"), "duplicate id '" + id + "' (first at " + slot->second.second + ")");
}

// Sets the one property that the key names and leaves the others alone. That lets plain objects,
// instance roots and overrides share it, with a later call replacing what an earlier one set.
void SceneLoader::ReadObjectKey(GameObject& object, std::string_view key, const Json& value, const std::string& path) {
  Transform& t = object.transform();
  if (key == "name" || key == "id" || key == "components" || key == "children") {
    return;  // read by BuildObject
  } else if (key == "tag") {
    std::string tag = object.tag();
    ReadValue(value, tag, path, key);
    object.SetTag(std::move(tag));
  } else if (key == "layer") {
    ReadLayer(object, value, path);
  } else if (key == "static") {
    ReadValue(value, object.isStatic, path, key);
  } else if (key == "position") {
    ReadValue(value, t.localPosition, path, key);
  } else if (key == "rotation") {
    ReadValue(value, t.localRotation, path, key);
  } else if (key == "scale") {
    ReadValue(value, t.localScale, path, key);
  } else if (key == "active") {
    bool active = true;
    ReadValue(value, active, path, key);
    object.SetActive(active);
  } else {
    Error(PathKey(path, key), "unknown key '" + std::string(key) + "'");
  }
}

void SceneLoader::ReadLayer(GameObject& object, const Json& value, const std::string& path) {
  // The type is tested first, so 3.0 is refused as a non-integer, and the range is tested before
  // get<int>, so a huge number cannot be narrowed into a valid layer.
  if (!value.is_number_integer() || value < 0 || value > 31) {
    Error(PathKey(path, "layer"), "expected a whole number from 0 to 31");
    return;
  }
  object.SetLayer(value.get<int>());
}

void SceneLoader::BuildComponents(GameObject& object, const Json& list, const std::string& path) {
  if (!list.is_array()) {
    Error(path, "expected a list of components");
    return;
  }
  // A faulty component is reported and skipped, and the ones after it are still built.
  for (std::size_t i = 0; i < list.size(); ++i) BuildComponent(object, list[i], PathIndex(path, i));
}

void SceneLoader::BuildComponent(GameObject& object, const Json& data, const std::string& path) {
  const TypeInfo* type = ComponentType(data, path);
  if (!type) return;
  Component* component = object.AddComponent(*type);
  for (auto it = data.begin(); it != data.end(); ++it) {
    // ComponentType has already used this key, and as a field name it would be reported as
    // unknown.
    if (std::string_view(it.key()) == "type") continue;
    const FieldInfo* field = type->FindField(it.key());
    if (field)
      ReadField(*component, *field, it.value(), path, it.key());
    else
      Error(PathKey(path, it.key()), type->name + " has no field '" + it.key() + "'");
  }
}

const TypeInfo* SceneLoader::ComponentType(const Json& data, const std::string& path) {
  if (!data.is_object()) {
    Error(path, R"(expected a component {"type": ...})");
    return nullptr;
  }
  auto it = data.find("type");
  const std::string* name = it != data.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
  const TypeInfo* type = name ? TypeRegistry::Find(*name) : nullptr;
  const bool isTransform = type && type->type == std::type_index(typeid(Transform));
  // Accepts a known type that has a factory and is not the Transform, which each object is given
  // with its own keys instead. Anything else falls through to the messages below.
  if (type && !isTransform && type->factory) return type;
  const std::string typePath = PathKey(path, "type");
  // The missing name has to come first, because the other messages dereference the pointer.
  if (!name)
    Error(typePath, "expected a type name");
  else if (!type)
    Error(typePath, "unknown type '" + *name + "'");
  else if (isTransform)
    Error(typePath, "the Transform is set with position, rotation and scale");
  else
    Error(typePath, "'" + *name + "' cannot be created");
  return nullptr;
}

void SceneLoader::ReadField(Component& component, const FieldInfo& field, const Json& value, const std::string& path,
                            std::string_view key) {
  const std::size_t before = pending_.size();
  // These members tell Resolve which field a reference belongs to, as field.read gets the loader
  // itself and may call back into it. They point at this call's arguments, so they are cleared
  // right after the read.
  fieldValue_ = &value;
  fieldParent_ = &path;
  fieldKey_ = key;
  fieldComponent_ = &component;
  fieldInfo_ = &field;
  // Claims are node addresses within one field's value and mean nothing for the next one.
  claimedBindings_.clear();
  FieldError err = field.read(component, value, *this);
  fieldValue_ = nullptr;
  fieldParent_ = nullptr;
  fieldComponent_ = nullptr;
  fieldInfo_ = nullptr;
  if (!err) return;
  // References put aside by a value that did not fit would only repeat the fault.
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(before), pending_.end());
  Error(PathKey(path, key), *err);
}

void SceneLoader::Resolve(const Json& value, std::function<FieldError(GameObject*, Component*)> assign) {
  std::string path = fieldParent_ ? PathKey(*fieldParent_, fieldKey_) : std::string();
  // The current scope is stored with the reference, because by the time ResolveAll runs the
  // instance it was read in has been left. The component and field let OverrideComponents find and
  // drop it.
  Pending pending{std::move(path), "", value, std::move(assign), scope_, fieldComponent_, fieldInfo_};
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
    // With two bindings to the same target, the first call claims the first node and the second
    // call skips to the next, so their errors point to different places.
    if (!node.is_object() || std::count(claimedBindings_.begin(), claimedBindings_.end(), &node)) return false;
    auto target = node.find("target");
    if (target == node.end() || *target != *ref) return false;
    site = &node;
    return true;
  };
  if (!FindPath(*fieldValue_, isBinding, where, 0)) return;
  claimedBindings_.push_back(site);
  pending.path += where;
  // ResolveAll puts this in front of the reason as "target: ...", and Error then moves it to the
  // end of the path.
  pending.key = "target";
}

void SceneLoader::ResolveAll() {
  const Scope file = scope_;
  for (Pending& p : pending_) {
    // Each reference is looked up, and its faults reported, in the scope it was read in; the
    // prefix decides which ids it sees and the file name goes into the error.
    scope_ = p.scope;
    Target target;
    if (FieldError err = FindTarget(p.value, target))
      Error(p.path, p.key.empty() ? *err : p.key + ": " + *err);
    else if (FieldError bad = p.assign(target.object, target.component))
      Error(p.path, *bad);
  }
  scope_ = file;
  pending_.clear();
  // Runs after the loop because FindObject needs the removed list to refuse such targets, and
  // because assigns may still write to components of removed objects.
  RemoveObjects();
  errors_.insert(errors_.end(), templateErrors_.begin(), templateErrors_.end());
  templateErrors_.clear();
}

FieldError SceneLoader::FindTarget(const Json& value, Target& target) {
  if (!value.is_object()) return "expected a reference";
  std::vector<std::string> unknown = UnknownKeys(value, {"ref", "template", "component"});
  if (!unknown.empty()) return "unknown reference key '" + unknown.front() + "'";
  // Equal answers mean both keys or neither. Past this line exactly one is present, which
  // FindObject relies on when it reads "template" without a check.
  if (value.contains("ref") == value.contains("template")) return R"(a reference names either "ref" or "template")";
  std::string described;
  if (FieldError err = FindObject(value, target.object, described)) return err;
  auto component = value.find("component");
  if (component == value.end()) return std::nullopt;
  if (!component->is_string()) return "component: expected a type name";
  const std::string& typeName = component->get_ref<const std::string&>();
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) return "component: unknown type '" + typeName + "'";
  // FindObject has succeeded by now, so the object is not null.
  target.component = FirstOfType(*target.object, *type);
  if (!target.component) return described + " has no " + typeName;
  return std::nullopt;
}

FieldError SceneLoader::FindObject(const Json& value, GameObject*& object, std::string& described) {
  if (auto ref = value.find("ref"); ref != value.end()) {
    if (!ref->is_string()) return "ref: expected an object id";
    const std::string& id = ref->get_ref<const std::string&>();
    // From inside instance "ui", the id "hud" is looked up as "ui/hud", so a template sees its own
    // objects and those of instances nested in it. A file reaches into an instance it placed by
    // writing "ui/hud" itself.
    auto it = ids_.find(scope_.prefix + id);
    if (it == ids_.end()) return "no object with id '" + id + "' in this file";
    if (IsRemoved(it->second.first)) return "object '" + id + "' is removed by an override";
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
  // With no template source set, the empty result takes the same way as a failed lookup and reads
  // as an unknown template.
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
  // Leading steps move over one at a time: path "door" with reason "[2]: method: expected a text"
  // gains [2] and then method, leaving "expected a text". The loop stops at the first head that is
  // neither an index nor a name, so colons later in the prose stay put.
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
  errors_.push_back(ContentError{scope_.file, std::move(path), std::move(reason)});
}

}  // namespace kestrel
