#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Arg.h"
#include "platform/Behaviour.h"
#include "platform/CastCache.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace kestrel {

class Scene;
struct TypeInfo;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  // Static objects are the level geometry the navigation mesh is built from.
  bool isStatic = false;

  int layer() const { return layer_; }
  void SetLayer(int layer);  // clamped to 0..31
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const {
    BuildChildren();
    return children_;
  }
  // The children made so far, for a walk over everything that need not build what a load left
  // unbuilt (Engine::CopyTrees): nothing there is active or has woken.
  const std::vector<std::unique_ptr<GameObject>>& builtChildren() const { return children_; }
  // Moves this object under another (or to its scene's roots with null).
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  GameObject& root();

  template <class T>
  T* AddComponent() {
    auto c = MakeComponent<T>();
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(const TypeInfo& type);
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = CastComponent<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = CastComponent<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its children depth-first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scene_live()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    BuildChildren();
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls a method by name on every behaviour here; a missing receiver is no error.
  void SendMessage(std::string_view method, const Arg& arg = {});
  void SendMessageUpwards(std::string_view method, const Arg& arg = {});

  // A descendant by path "a/b/c".
  GameObject* FindChild(std::string_view path) const;
  bool destroyed() const { return destroyed_; }
  // How many times, on this thread, an object became active or inactive in its hierarchy, left or
  // joined a parent or a scene's roots, gained or lost a component, or took another tag. A walk
  // over the active objects that saw the same count meets the same objects again, in the same
  // order, each with as many components and the same tag.
  static std::uint64_t hierarchyChanges() { return hierarchyChanges_; }
  // This object and every descendant, parents first.
  template <class F>
  void ForEachInTree(F&& visit) {
    visit(*this);
    BuildChildren();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(visit);
  }

 private:
  // A copy's object, with room for its `components` (the transform included) from the start.
  GameObject(std::string name, std::size_t components);

  friend class Engine;
  friend class Scene;
  friend class Transform;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && scene_live()) return;
    for (auto& c : components_)
      if (auto* t = CastComponent<T>(c.get())) out.push_back(t);
    BuildChildren();
    for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  // Children a load left in the scene's prototype (Engine::CopyTrees): copied on first need.
  struct UnbuiltChildren {
    const GameObject* original;
    std::shared_ptr<const void> keepAlive;  // the prototype, until then
  };
  void BuildChildren() const {
    if (unbuilt_) BuildUnbuiltChildren();
  }
  void BuildUnbuiltChildren() const;

  void Attach(std::unique_ptr<Component> component);
  bool scene_live() const;
  bool ParentActive() const;
  void PropagateActivation();
  void PropagateDeactivation();
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<GameObject> DetachFromParent();
  static void NoteHierarchyChange() { ++hierarchyChanges_; }

  static thread_local inline std::uint64_t hierarchyChanges_ = 0;

  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::unique_ptr<UnbuiltChildren> unbuilt_;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace kestrel
