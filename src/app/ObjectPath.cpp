#include "app/ObjectPath.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kestrel {

namespace {

std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

}  // namespace

ObjectPath::Lookup ObjectPath::Resolve(const Engine& engine, std::string_view path) {
  const std::vector<std::string_view> parts = Split(path);
  std::vector<GameObject*> found;
  for (Scene* scene : engine.loadedScenes())
    for (const auto& root : scene->roots())
      if (!root->destroyed() && root->name == parts.front()) found.push_back(root.get());
  for (std::size_t i = 1; i < parts.size() && !found.empty(); ++i) {
    std::vector<GameObject*> next;
    for (GameObject* parent : found)
      for (const auto& child : parent->children())
        if (!child->destroyed() && child->name == parts[i]) next.push_back(child.get());
    found.swap(next);
  }
  Lookup result;
  if (found.size() == 1)
    result.object = found.front();
  else if (found.empty())
    result.error = "no object at '" + std::string(path) + "'";
  else
    result.error = "the path '" + std::string(path) + "' is ambiguous: " + std::to_string(found.size()) +
                   " objects have it";
  return result;
}

std::string ObjectPath::Of(const GameObject& object) {
  std::string path = object.name;
  for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

}  // namespace kestrel
