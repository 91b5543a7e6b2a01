#include "platform/Scene.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace kestrel {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::Create(const std::string& name) {
  auto object = std::make_unique<GameObject>(name);
  GameObject& ref = *object;
  AddRoot(std::move(object));
  return ref;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
  object->parent_ = nullptr;
  object->SetSceneRecursive(this);
  GameObject* raw = object.get();
  roots_.push_back(std::move(object));
  GameObject::NoteHierarchyChange();
  raw->PropagateActivation();
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& object) {
  // Searched from the newest root: what is taken out again is mostly what came in last (shots,
  // effects), so a scene with many roots does not make every short-lived object cost them all.
  auto it = std::find_if(roots_.rbegin(), roots_.rend(), [&](auto& p) { return p.get() == &object; });
  if (it == roots_.rend()) return nullptr;
  std::unique_ptr<GameObject> taken = std::move(*it);
  roots_.erase(std::next(it).base());
  GameObject::NoteHierarchyChange();
  return taken;
}

GameObject* Scene::FindRoot(const std::string& name) const {
  for (auto& r : roots_)
    if (r->name == name) return r.get();
  return nullptr;
}

}  // namespace kestrel
