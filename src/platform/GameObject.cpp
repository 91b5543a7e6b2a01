/*
 * Keeps a tree of objects in which each object owns its components and children, and wakes or
 * disables them as activity changes. An object is active in the hierarchy when its own flag is set
 * and its parent is active, or, for a root, its scene is live. SetActive, SetParent and Attach all
 * lead to the same RunAwake and RunEnable steps. Changes to activity, parent, components or tag
 * also raise a shared count by which walks can tell that nothing moved.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <optional>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"
#include "platform/UiEvents.h"

namespace kestrel {

GameObject::GameObject(std::string objectName) : GameObject(std::move(objectName), 1) {}

// The transform is put in directly rather than through Attach, so its owner is set by hand; it
// always takes the first slot.
GameObject::GameObject(std::string objectName, std::size_t components) : name(std::move(objectName)) {
  components_.reserve(components);
  auto t = MakeComponent<Transform>();
  transform_ = t.get();
  t->owner_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children go first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetTag(std::string tag) {
  // Setting the same tag again leaves the change count alone.
  if (tag == tag_) return;
  tag_ = std::move(tag);
  NoteHierarchyChange();
}

void GameObject::SetLayer(int layer) {
  // Clamped before the comparison: 40 becomes 31, and on an object already in layer 31 physics is
  // not told.
  const int clamped = std::clamp(layer, 0, 31);
  if (clamped == layer_) return;
  layer_ = clamped;
  PhysicsWorld::LayerChanged(*this);
}

bool GameObject::scene_live() const { return scene_ && scene_->live(); }

bool GameObject::ParentActive() const { return parent_ ? parent_->activeInHierarchy_ : scene_live(); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // The activation walk goes over children_ directly, so children still unbuilt must exist before
  // it starts.
  if (active) BuildChildren();
  activeSelf_ = active;
  if (active)
    PropagateActivation();
  else
    PropagateDeactivation();
  UiEvents::LayoutChangedAt(*this);
}

// Awake and OnEnable run object by object, parents before children, inside the call that
// activates them. A hook that deactivates its own object stops the walk there.
void GameObject::PropagateActivation() {
  if (activeInHierarchy_ || !activeSelf_ || destroyed_ || !ParentActive()) return;
  // Set before any hook runs, so a nested call for this object returns at the guard above.
  activeInHierarchy_ = true;
  NoteHierarchyChange();
  // Walked by index with the size read each round, because a hook may add components and move the
  // vector's storage.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    c->RunAwake();
    if (!activeInHierarchy_) return;
    if (c->enabled_) c->RunEnable();
    if (!activeInHierarchy_) return;
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    children_[i]->PropagateActivation();
    if (!activeInHierarchy_) return;
  }
}

void GameObject::PropagateDeactivation() {
  if (!activeInHierarchy_) return;
  // Cleared before the hooks, which also tells an activation walk still running on this object to
  // stop.
  activeInHierarchy_ = false;
  NoteHierarchyChange();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    components_[i]->RunDisable();
    components_[i]->LifecycleDeactivated();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateDeactivation();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  NoteHierarchyChange();
  if (!activeInHierarchy_) return;
  c->RunAwake();
  // Checked again because Awake may have deactivated the object.
  if (activeInHierarchy_ && c->enabled_) c->RunEnable();
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.factory) {
    Log::Error("Cannot add a component of abstract type " + type.name);
    return nullptr;
  }
  std::unique_ptr<Component> made = type.factory();
  // Set before attaching, since Awake may run inside that call.
  made->type_ = &type;
  return AddComponent(std::move(made));
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  Attach(std::move(component));
  return raw;
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    // Ownership is taken out before the erase; erasing the slot while it still held the pointer
    // would destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    NoteHierarchyChange();
    parent_ = nullptr;
    return self;
  }
  return scene_ ? scene_->TakeRoot(*this) : nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walks up from the new parent; meeting this object there would close a loop and cut the branch
  // off from its root.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("Cannot make '" + name + "' a child of its own descendant");
      return;
    }
  }
  // The world pose is worked out only when it is to be kept.
  const std::optional<WorldPose> kept = worldPositionStays ? std::optional(transform_->pose()) : std::nullopt;
  // Reported here for the old place in the tree and again at the end for the new one.
  UiEvents::StructureChangedAt(*this);
  if (parent) parent->BuildChildren();
  std::unique_ptr<GameObject> self = DetachFromParent();
  if (!self) return;
  Scene* target = parent ? parent->scene_ : scene_;
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else if (target) {
    target->AddRoot(std::move(self));
  }
  SetSceneRecursive(target);
  // Written back only once the new parent is in place; scale is not restored.
  if (kept) {
    transform_->SetPosition(kept->position);
    transform_->SetRotation(kept->rotation);
  }
  // Either call returns at once when the activity already matches, so moving between two active
  // parents runs no hooks.
  if (ParentActive())
    PropagateActivation();
  else
    PropagateDeactivation();
  UiEvents::StructureChangedAt(*this);
}

void GameObject::SendMessage(std::string_view method, const Arg& arg) {
  if (!TypeRegistry::IsKnownMethod(method)) {
    Log::Error("SendMessage " + std::string(method) + " has no receiver of any type");
    return;
  }
  // The receivers are gathered first, so a method that adds components does not disturb the loop.
  std::vector<Behaviour*> receivers = GetComponents<Behaviour>();
  for (Behaviour* b : receivers)
    if (TypeRegistry::HasMethod(*b, method)) TypeRegistry::Call(*b, method, arg);
}

void GameObject::SendMessageUpwards(std::string_view method, const Arg& arg) {
  for (GameObject* o = this; o; o = o->parent_) o->SendMessage(method, arg);
}

// Const readers such as FindChild can be the first to need the children, hence the cast.
void GameObject::BuildUnbuiltChildren() const { Engine::BuildChildren(const_cast<GameObject&>(*this)); }

GameObject* GameObject::FindChild(std::string_view path) const {
  BuildChildren();
  // For "a/b/c" the head is "a" and the rest "b/c". Among siblings of the same name, one lacking
  // the rest is passed over for the next.
  std::string_view head = path.substr(0, path.find('/'));
  std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view{};
  for (auto& child : children_) {
    if (child->name != head) continue;
    if (rest.empty()) return child.get();
    if (GameObject* found = child->FindChild(rest)) return found;
  }
  return nullptr;
}

}  // namespace kestrel
