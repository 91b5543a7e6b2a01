/*
 * Runs a game world frame by frame and binds the static services (time, log, random, preferences
 * and so on) to the newest engine. A behaviour is queued, gets its Start, and then sits in one
 * list per hook it wants until it is removed. Destruction and scene loads are mostly requests that
 * Step carries out at fixed points of the frame, so that callbacks do not pull objects from under
 * a running list. Copying builds a whole tree first, recording originals and copies in a map, and
 * then copies the fields with references led through that map.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"
#include "platform/UiEvents.h"

namespace kestrel {

Engine* Engine::current_ = nullptr;

namespace {
std::uint64_t g_enginesCreated = 0;
// A static inside the function exists from its first use, so steps can be added from static
// initialisers in other files, whatever order those run in.
std::vector<std::function<void(Engine&)>>& CreationSteps() {
  static std::vector<std::function<void(Engine&)>> steps;
  return steps;
}
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr float kAsyncProgressPerFrame = 0.3f;
}  // namespace

Engine::Engine(EngineOptions options)
    : scheduler_(clock_),
      random_(options.seed),
      prefs_(std::move(options.prefs)),
      ads_(std::make_unique<SimulatedAdService>(std::uint32_t(options.seed), options.ads)),
      adsPresent_(options.adService) {
  if (!prefs_) prefs_ = std::make_unique<MemoryPrefsStore>();
  // Engines nest: the one that was current is remembered here, and the destructor binds the
  // services back to it.
  previous_ = current_;
  current_ = this;
  Time::Bind(&clock_);
  Scheduler::Bind(&scheduler_);
  Log::Bind(&log_);
  Random::Bind(&random_);
  PlayerPrefs::Bind(prefs_.get());
  Analytics::Bind(&analytics_);
  analytics_.SetClock([this] { return clock_.time; });
  SetAdServicePresent(adsPresent_);
  if (options.echoLog) log_.Add(Log::Terminal());
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  persistent_->live_ = true;
  loaded_ = std::make_unique<Scene>("Untitled");
  loaded_->live_ = true;
  active_ = loaded_.get();
  serial_ = ++g_enginesCreated;
  // Steps run last, when the services are bound and both scenes exist, so they may use all of
  // them.
  for (const auto& step : CreationSteps()) step(*this);
}

// Slots are numbered for the whole process, not per engine, so one number can serve as the same
// index in different engines.
std::size_t NextModuleSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

EngineModule& Engine::AddModule(std::unique_ptr<EngineModule> module, std::size_t slot, ModuleHooks hooks) {
  EngineModule& ref = *module;
  // Slots may be filled in any order: adding slot 5 first makes six entries, with 0 to 4 null. The
  // order lists hold plain pointers, and modules_ owns the objects.
  if (modules_.size() <= slot) modules_.resize(slot + 1);
  modules_[slot] = std::move(module);
  moduleOrder_.push_back(&ref);
  if (hooks.beginFrame) beginFrameModules_.push_back(&ref);
  if (hooks.fixedStep) fixedStepModules_.push_back(&ref);
  if (hooks.endFrame) endFrameModules_.push_back(&ref);
  return ref;
}

void Engine::AddCreationStep(std::function<void(Engine&)> step) { CreationSteps().push_back(std::move(step)); }

// Scenes go first, while this engine is still bound and its modules are alive, because OnDisable
// and OnDestroy may use both. Only then are the services handed to the previous engine. Nested
// engines must therefore end in reverse order of creation, or the services would be bound to the
// wrong one.
Engine::~Engine() {
  UnloadScene(*loaded_);
  UnloadScene(*persistent_);
  loaded_.reset();
  persistent_.reset();
  provider_.reset();
  modules_.clear();
  current_ = previous_;
  Engine* e = previous_;
  Time::Bind(e ? &e->clock_ : nullptr);
  Scheduler::Bind(e ? &e->scheduler_ : nullptr);
  Log::Bind(e ? &e->log_ : nullptr);
  Random::Bind(e ? &e->random_ : nullptr);
  PlayerPrefs::Bind(e ? e->prefs_.get() : nullptr);
  Analytics::Bind(e ? &e->analytics_ : nullptr);
  AdService::Bind(e && e->adsPresent_ ? e->ads_.get() : nullptr);
}

void Engine::SetAdServicePresent(bool present) {
  adsPresent_ = present;
  AdService::Bind(present ? ads_.get() : nullptr);
}

void Engine::NoCurrentEngine() {
  std::fputs("kestrel: Engine::Current() was called with no engine alive\n", stderr);
  std::abort();
}

// One frame, in a fixed order: clock, ads, begin hooks, fixed steps, starts, Update, scheduled
// work, async loads, LateUpdate, destruction, a pending plain load, end hooks. Starts run before
// Update, so a behaviour that starts this frame is also updated in it. Destruction comes after
// LateUpdate, so an object destroyed in Update is still there for the rest of the hooks.
void Engine::Step(double realDelta) {
  realDelta = std::max(realDelta, 0.0);
  clock_.frameCount++;
  // Only game time is capped. With a maximum of 0.1 and a time scale of 0.5, a 2 s hitch adds 2 to
  // realtimeSinceStartup, 0.1 to unscaledTime and 0.05 to time.
  clock_.unscaledDeltaTime = std::min(realDelta, clock_.maximumDeltaTime);
  clock_.realtimeSinceStartup += realDelta;
  clock_.unscaledTime += clock_.unscaledDeltaTime;
  clock_.deltaTime = clock_.unscaledDeltaTime * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  ads_->Update(clock_.realtimeSinceStartup);
  // The count is read once, so a module added by a hook waits for the next frame.
  for (std::size_t i = 0, n = beginFrameModules_.size(); i < n; ++i) beginFrameModules_[i]->BeginFrame();
  FixedSteps();
  RunStarts();
  RunList<&Behaviour::Update>(UpdateList);
  scheduler_.RunDue();
  ProcessSceneLoads();
  RunList<&Behaviour::LateUpdate>(LateList);
  ProcessDestroyQueue();
  ProcessPendingLoad();
  for (std::size_t i = 0, n = endFrameModules_.size(); i < n; ++i) endFrameModules_[i]->EndFrame();
}

void Engine::ProcessPendingLoad() {
  if (!pendingLoad_) return;
  // The request is taken and cleared before the swap, so a LoadScene made by an object that wakes
  // in the new scene is kept for the next frame.
  std::string name = std::move(*pendingLoad_);
  pendingLoad_.reset();
  SwapScene(name);
}

void Engine::StepFrames(int frames, double realDelta) {
  for (int i = 0; i < frames; ++i) Step(realDelta);
}

void Engine::RunFor(double realSeconds, double realDelta) {
  // Rounds to the nearest whole frame, at least one: 1 s at 0.3 s gives int(3.83) = 3 frames.
  // realDelta must be above zero, since it divides.
  int frames = int(realSeconds / realDelta + 0.5);
  StepFrames(std::max(frames, 1), realDelta);
}

void Engine::FixedSteps() {
  int steps = 0;
  // The small allowance keeps a step that is due from slipping a frame through rounding. With a
  // fixed delta of 0.02 and time at 0.05, steps run at 0.02 and 0.04 and the rest waits. If time
  // is at 1.0 instead, eight steps reach 0.16 and fixedTime then jumps to 0.98.
  while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.time + 1e-9 && steps < kMaxFixedStepsPerFrame) {
    clock_.fixedTime += clock_.fixedDeltaTime;
    // Set for the hooks, the modules and the scheduler's fixed work alike, and cleared before the
    // next round is tested.
    clock_.inFixedStep = true;
    RunList<&Behaviour::FixedUpdate>(FixedList);
    for (std::size_t i = 0, n = fixedStepModules_.size(); i < n; ++i)
      fixedStepModules_[i]->FixedStep(clock_.fixedDeltaTime);
    scheduler_.RunFixedStep();
    clock_.inFixedStep = false;
    ++steps;
  }
  // Fixed time never runs far behind: a long pause of the clock is not caught up later.
  if (steps == kMaxFixedStepsPerFrame) clock_.fixedTime = std::max(clock_.fixedTime, clock_.time - clock_.fixedDeltaTime);
}

void Engine::QueueStart(Behaviour& b) {
  // The flag keeps a behaviour from being queued twice when it is switched off and on before its
  // Start.
  if (b.startQueued_) return;
  b.startQueued_ = true;
  pendingStart_.emplace_back(&b);
}

// The queue and the list being run trade places, so that both keep their room: a scene load
// queues thousands of starts, and the queue does not grow again from nothing for the next one.
void Engine::RunStarts() {
  // Starts queued by a Start go into the other list and run in the next frame.
  std::vector<Ref<Behaviour>> due = std::move(startsDue_);
  due.swap(pendingStart_);
  for (Ref<Behaviour>& ref : due) {
    Behaviour* b = ref.get();
    if (!b) continue;
    // Cleared before the tests below, so a behaviour skipped because it is inactive can be queued
    // again later.
    b->startQueued_ = false;
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    b->Start();
    // Asked again because Start may have switched the behaviour or its object off.
    if (b->isActiveAndEnabled()) AddToLists(*b);
  }
  due.clear();
  startsDue_ = std::move(due);
}

// Each slot holds the behaviour's index in that list, or a negative number when it is not in it. A
// list it already sits in is skipped, so a repeated call adds no duplicate.
void Engine::AddToLists(Behaviour& b) {
  const bool wants[3] = {b.hooks_.update, b.hooks_.lateUpdate, b.hooks_.fixedUpdate};
  for (int l = 0; l < 3; ++l) {
    if (!wants[l] || b.slots_[l] >= 0) continue;
    b.slots_[l] = int(lists_[l].size());
    lists_[l].push_back(&b);
  }
}

void Engine::RemoveFromLists(Behaviour& b) {
  for (int l = 0; l < 3; ++l) {
    if (b.slots_[l] < 0) continue;
    // A null is left instead of erasing: erasing would shift the entries behind it, making a
    // running loop skip one and leaving their stored slots wrong.
    lists_[l][b.slots_[l]] = nullptr;
    b.slots_[l] = -1;
    listDirty_[l] = true;
  }
}

// Behaviours added while a list runs wait for its next run; removed ones leave a gap
// that is closed afterwards.
template <void (Behaviour::*Hook)()>
void Engine::RunList(List list) {
  auto& items = lists_[list];
  // Items are reached by index because a hook may add to the list and move its storage, which
  // would break iterators.
  const std::size_t count = items.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Behaviour* b = items[i]) (b->*Hook)();
  if (listDirty_[list]) Compact(list);
}

// Moves the entries down in order and renews their slots: [A, null, B] becomes [A, B], with B's
// slot going from 2 to 1.
void Engine::Compact(List list) {
  auto& items = lists_[list];
  std::size_t out = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    items[i]->slots_[list] = int(out);
    items[out++] = items[i];
  }
  items.resize(out);
  listDirty_[list] = false;
}

GameObject& Engine::CreateObject(const std::string& name) { return active_->Create(name); }

void Engine::Destroy(GameObject* object, double delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0) {
    // The timer holds a Ref, not a pointer: if the object is gone when it fires, get() gives null
    // and the call does nothing.
    Ref<GameObject> ref(object);
    scheduler_.After(delaySeconds, [this, ref] { Destroy(ref.get()); });
    return;
  }
  // Only queued; the object lives until ProcessDestroyQueue. Queuing it twice does no harm, as the
  // second entry finds it gone.
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component, double delaySeconds) {
  if (!component) return;
  // An object keeps a direct pointer to its transform and its pose is read through it, so the
  // transform must live as long as the object.
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("A Transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  if (delaySeconds > 0) {
    Ref<Component> ref(component);
    scheduler_.After(delaySeconds, [this, ref] { Destroy(ref.get()); });
    return;
  }
  destroyComponents_.emplace_back(component);
}

void Engine::ProcessDestroyQueue() {
  // Destruction may destroy more; each round takes what is queued so far.
  for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
    // Components go before objects in a round. The queue is swapped out first, because callbacks
    // may add to it while this list is walked.
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (auto& ref : components)
      if (Component* c = ref.get()) DestroyNow(*c);
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyObjects_);
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) DestroyNow(*o);
  }
}

// OnDisable for the whole tree first, then OnDestroy object by object. Children still unbuilt
// never woke, so they are left as they are.
void Engine::RunDestroyCallbacks(GameObject& object) {
  object.PropagateDeactivation();
  std::function<void(GameObject&)> destroy = [&destroy](GameObject& o) {
    // Both loops go by index and read the size each time, since OnDestroy may add components or
    // children.
    for (std::size_t i = 0; i < o.components_.size(); ++i) o.components_[i]->RunDestroy();
    for (std::size_t i = 0; i < o.children_.size(); ++i) destroy(*o.children_[i]);
  };
  destroy(object);
}

void Engine::DestroyNow(GameObject& object) {
  if (object.destroyed_) return;
  // Set before any callback runs, so a nested call for the same object returns at once.
  object.destroyed_ = true;
  UiEvents::LayoutChangedAt(object);
  bool wasActive = object.activeSelf_;
  RunDestroyCallbacks(object);
  object.activeSelf_ = wasActive;
  // Detaching hands over ownership, and the tree is freed only here, after the callbacks have seen
  // it in its place under its parent.
  std::unique_ptr<GameObject> owned = object.DetachFromParent();
  owned.reset();
}

void Engine::DestroyNow(Component& component) {
  GameObject& owner = component.gameObject();
  component.RunDestroy();
  component.LifecycleDeactivated();
  auto& list = owner.components_;
  // Looked up after the callbacks, which may have changed the list and made an earlier iterator
  // invalid.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
  if (it == list.end()) return;
  list.erase(it);
  GameObject::NoteHierarchyChange();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // The whole tree moves, even when a child is given: only a root can change scenes. One that is
  // already persistent, or in no scene, is left alone.
  GameObject& root = object.root();
  if (root.scene_ == persistent_.get()) return;
  if (!root.scene_) return;
  std::unique_ptr<GameObject> owned = root.scene_->TakeRoot(root);
  if (!owned) return;
  owned->SetSceneRecursive(persistent_.get());
  persistent_->roots_.push_back(std::move(owned));
  UiEvents::StructureChangedAt(*persistent_->roots_.back());
}

// Takes position() and rotation() rather than the local values, so the pose is not read as an
// offset from the new parent.
GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
  return Instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

// Cloning in three phases: build the whole tree while recording old -> new, copy every field
// with references inside the tree remapped onto the copy, then run the lifecycle.
GameObject* Engine::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
  std::unique_ptr<GameObject> clone = std::move(CopyTrees({&original}).front());
  clone->name = original.name + "(Clone)";
  // Kept before the move, since ownership passes to the scene or the parent in Place.
  GameObject* raw = clone.get();
  Place(std::move(clone), parent, position, rotation);
  return raw;
}

namespace {

// Values by object, for the walks over a scene's trees, which record thousands of objects and
// components and look one up for every reference: one open table (linear probing, twice the
// entries' room), no allocation per entry.
template <class Value>
class ObjectTable {
 public:
  void Reserve(std::size_t count) {
    if (2 * count > slots_.size()) Rehash(2 * count);
  }
  // Adds a default value when the key is absent. The reference holds only until the next use of
  // this operator, which may rehash and move the slots.
  Value& operator[](const Object* key) {
    // The table is kept at most half full, so a probe is sure to meet an empty slot and end.
    if (2 * (size_ + 1) > slots_.size()) Rehash(2 * (size_ + 1));
    Slot& slot = slots_[IndexOf(key)];
    if (!slot.key) {
      slot.key = key;
      ++size_;
    }
    return slot.value;
  }
  // The value of `key`, or null when it has none.
  const Value* Find(const Object* key) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[IndexOf(key)];
    return slot.key ? &slot.value : nullptr;
  }

 private:
  struct Slot {
    const Object* key = nullptr;
    Value value{};
  };
  // The slot of `key`, or the empty one where it would go.
  std::size_t IndexOf(const Object* key) const {
    // The capacity is a power of two, so the mask wraps the probe: in a table of 16, slot 15 is
    // followed by slot 0.
    const std::size_t mask = slots_.size() - 1;
    // The high bits of a Fibonacci hash: every bit of the address counts.
    std::size_t i = std::size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ull) >> shift_);
    while (slots_[i].key && slots_[i].key != key) i = (i + 1) & mask;
    return i;
  }
  // Doubles from 16 and lowers the shift by one each time, so the hash yields just enough bits:
  // for 200 the capacity is 256 and the shift 56. Both must be set before the old entries go back
  // in, because IndexOf uses them.
  void Rehash(std::size_t atLeast) {
    std::size_t capacity = 16;
    shift_ = 60;
    for (; capacity < atLeast; capacity *= 2) --shift_;
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity));
    for (Slot& s : old)
      if (s.key) slots_[IndexOf(s.key)] = std::move(s);
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  int shift_ = 60;  // 64 less the bits of the capacity
};

// Originals to their copies.
class CopyMap {
 public:
  void Reserve(std::size_t count) { table_.Reserve(count); }
  Object*& operator[](const Object* from) { return table_[from]; }
  // The copy of `from`, or `from` itself when it was not copied.
  Object* Find(Object* from) const {
    // A null reference finds no entry either, so it comes back as null.
    Object* const* to = table_.Find(from);
    return to ? *to : from;
  }

 private:
  ObjectTable<Object*> table_;
};

}  // namespace

// The state of one copy operation, shared by all the trees in it. `components` pairs each original
// with its copy for the field pass. `unbuilt` is only borrowed, while `keepAlive` is passed on to
// each object whose children are left for later.
struct Engine::TreeCopy {
  CopyMap map;
  std::vector<std::pair<const Component*, Component*>> components;
  const std::unordered_set<const GameObject*>* unbuilt = nullptr;
  std::shared_ptr<const void> keepAlive;

  // References among the originals lead to the copies; others stay.
  Remap Remapper() const {
    // The function points back at this TreeCopy, which must outlive it.
    return [this](Object* o) { return map.Find(o); };
  }
};

namespace {

// The objects and components (transforms included) a copy of the tree makes; the children of
// the `unbuilt` objects are not copied.
void CountCopied(const GameObject& original, const std::unordered_set<const GameObject*>& unbuilt,
                 std::size_t& objects, std::size_t& components) {
  ++objects;
  components += original.components().size();
  // Tested after counting, because an unbuilt object is itself copied along with its components.
  if (unbuilt.count(&original)) return;
  for (const auto& child : original.builtChildren()) CountCopied(*child, unbuilt, objects, components);
}

void CopyFields(const std::vector<std::pair<const Component*, Component*>>& components, const Remap& remap) {
  for (auto [from, to] : components)
    if (const TypeInfo* type = from->typeInfo())
      for (const FieldInfo* f : type->AllFields()) f->copy(*to, *from, remap);
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> Engine::CopyTrees(const std::vector<const GameObject*>& originals,
                                                           const std::unordered_set<const GameObject*>& unbuilt,
                                                           std::shared_ptr<const void> keepAlive) {
  TreeCopy copy{{}, {}, &unbuilt, std::move(keepAlive)};
  // Room for every object and component at once: a scene's copy records thousands of them.
  std::size_t objects = 0, components = 0;
  for (const GameObject* original : originals) CountCopied(*original, unbuilt, objects, components);
  copy.map.Reserve(objects + components);
  copy.components.reserve(components);
  std::vector<std::unique_ptr<GameObject>> copies;
  copies.reserve(originals.size());
  // All trees are cloned before any field is copied, so a reference from the first tree into the
  // last already finds its copy.
  for (const GameObject* original : originals) copies.push_back(CloneTree(*original, copy));
  CopyFields(copy.components, copy.Remapper());
  return copies;
}

// Builds objects and components with their links but leaves the components' registered fields to
// CopyFields. No callback runs here: enabled_, owner_ and activeSelf_ are set directly, and waking
// is left to PropagateActivation.
std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& original, TreeCopy& copy) {
  std::unique_ptr<GameObject> clone(new GameObject(original.name, original.components_.size()));
  clone->SetTag(original.tag());
  clone->layer_ = original.layer_;
  clone->isStatic = original.isStatic;
  clone->activeSelf_ = original.activeSelf_;
  Transform& t = clone->transform();
  t.type_ = original.transform_->typeInfo();
  t.localPosition = original.transform().localPosition;
  t.localRotation = original.transform().localRotation;
  t.localScale = original.transform().localScale;
  copy.map[&original] = clone.get();
  copy.map[&original.transform()] = &t;
  copy.components.emplace_back(&original.transform(), &t);
  for (auto& c : original.components_) {
    // The new object already has its own transform, filled in above, so a second one is not made.
    if (c.get() == original.transform_) continue;
    const TypeInfo* type = c->typeInfo();
    // BuildChildren applies the same rule when it pairs components, so the two must be changed
    // together.
    if (!type || !type->factory) {
      Log::Error("Instantiate: component of '" + original.name + "' has no registered type; not copied");
      continue;
    }
    std::unique_ptr<Component> made = type->factory();
    made->type_ = type;
    made->enabled_ = c->enabled_;
    made->owner_ = clone.get();
    copy.map[c.get()] = made.get();
    copy.components.emplace_back(c.get(), made.get());
    clone->components_.push_back(std::move(made));
  }
  if (copy.unbuilt && copy.unbuilt->count(&original)) {
    // The children stay out for now. The record names the original to build them from and holds
    // keepAlive, so that the original is still there when they are needed.
    clone->unbuilt_ = std::make_unique<GameObject::UnbuiltChildren>(GameObject::UnbuiltChildren{&original, copy.keepAlive});
    return clone;
  }
  clone->children_.reserve(original.children().size());
  for (auto& child : original.children()) {
    std::unique_ptr<GameObject> kid = CloneTree(*child, copy);
    kid->parent_ = clone.get();
    clone->children_.push_back(std::move(kid));
  }
  return clone;
}

// Makes the children that CloneTree left out; unbuilt_ must be set. The record is taken out first,
// so the copy no longer counts as unbuilt while it is filled, and it lives to the end of the
// function, which keeps the originals alive until the last field is copied.
void Engine::BuildChildren(GameObject& copy) {
  const std::unique_ptr<GameObject::UnbuiltChildren> unbuilt = std::move(copy.unbuilt_);
  const GameObject& original = *unbuilt->original;
  TreeCopy tree;
  tree.map[&original] = &copy;
  tree.map[original.transform_] = copy.transform_;
  // The copy's components were made in the original's order (types without a factory left out),
  // after its transform; components added since come after them.
  std::vector<std::pair<const Component*, Component*>> own;
  // Starts at 1 because the transform is the first component.
  std::size_t next = 1;
  for (auto& c : original.components_) {
    const TypeInfo* type = c->typeInfo();
    if (c.get() == original.transform_ || !type || !type->factory) continue;
    // Pairing stops at the first type that differs. An original with [transform, A, untyped, B]
    // and a copy with [transform, A, B, C] pair A with A and B with B; C was added later and is
    // left alone.
    if (next >= copy.components_.size() || copy.components_[next]->typeInfo() != type) break;
    Component* mine = copy.components_[next++].get();
    tree.map[c.get()] = mine;
    own.emplace_back(c.get(), mine);
  }
  for (const auto& child : original.children_) {
    // This TreeCopy has no `unbuilt` set, so everything below is built in full.
    std::unique_ptr<GameObject> kid = CloneTree(*child, tree);
    kid->parent_ = &copy;
    kid->SetSceneRecursive(copy.scene_);
    copy.children_.push_back(std::move(kid));
  }
  UiEvents::StructureChangedAt(copy);
  const Remap remap = tree.Remapper();
  CopyFields(tree.components, remap);
  // The copy's own fields were copied with it: what led to the original's children now leads to
  // the copies (through a scratch component, since a field cannot be copied onto itself).
  const Remap same = [](Object* o) { return o; };
  // Suppose a field of the copy still points at the original's child K: the first copy puts K's
  // new copy into the scratch component, and the second brings it back unchanged.
  for (auto [from, mine] : own) {
    const TypeInfo& type = *mine->typeInfo();
    std::unique_ptr<Component> scratch = type.factory();
    for (const FieldInfo* f : type.AllFields()) {
      f->copy(*scratch, *mine, remap);
      f->copy(*mine, *scratch, same);
    }
  }
}

// Picks the candidates whose children can be left unbuilt, because no reference crosses the border
// around them. All candidates found are taken at first, then each crossing reference strikes one
// out. References between the children and the candidate itself are allowed, as BuildChildren maps
// both.
std::unordered_set<const GameObject*> Engine::SelfContained(const std::vector<const GameObject*>& roots,
                                                            const std::vector<const GameObject*>& candidates) {
  const std::unordered_set<const GameObject*> asked(candidates.begin(), candidates.end());
  // For every object and component of the trees: the candidate it lies under (null: none), and
  // the candidate it is or belongs to. A candidate under another one is not taken.
  struct Place {
    const GameObject* under = nullptr;
    const GameObject* of = nullptr;
  };
  ObjectTable<Place> places;
  std::unordered_set<const GameObject*> taken;
  std::vector<const Component*> components;
  auto mark = [&](auto& self, const GameObject& o, const GameObject* under) -> void {
    // Only an inactive object that was asked for and lies under no other candidate is taken.
    const GameObject* of = !under && !o.activeSelf_ && asked.count(&o) ? &o : nullptr;
    if (of) taken.insert(of);
    places[&o] = {under, of};
    for (const auto& c : o.components_) {
      places[c.get()] = {under, of};
      components.push_back(c.get());
    }
    for (const auto& child : o.children_) self(self, *child, of ? of : under);
  };
  for (const GameObject* root : roots) mark(mark, *root, nullptr);
  // Every reference is seen by copying each component's fields into a scratch one.
  std::unordered_map<const TypeInfo*, std::unique_ptr<Component>> scratch;
  // The component being read; the remap function sees it by reference, so it must be set before
  // each round of copies.
  Place here;
  const Remap look = [&](Object* target) {
    const Place* found = places.Find(target);
    if (!found) return target;  // outside the trees (a template)
    const Place there = *found;
    // Take candidate D with child K and an outside object L. L pointing at K strikes D here, since
    // L is neither under D nor D itself; D pointing at K does not.
    if (there.under && there.under != here.under && here.of != there.under) taken.erase(there.under);
    // The other direction: K pointing at L strikes D, while K pointing at D passes because the
    // target is D itself.
    if (here.under && there.under != here.under && there.of != here.under) taken.erase(here.under);
    return target;
  };
  for (const Component* from : components) {
    const TypeInfo* type = from->typeInfo();
    if (!type || !type->factory) continue;
    // One scratch component per type is enough: what it holds does not matter, only the calls to
    // `look` that filling it makes.
    std::unique_ptr<Component>& into = scratch[type];
    if (!into) into = type->factory();
    here = *places.Find(from);
    for (const FieldInfo* f : type->AllFields())
      if (f->refers) f->copy(*into, *from, look);
  }
  return taken;
}

// The copy gets its pose before it is attached, so its Awake sees where it stands.
void Engine::Place(std::unique_ptr<GameObject> object, GameObject* parent, const glm::vec3& position,
                   const glm::quat& rotation) {
  // The parent link is set before the pose, so that the position and rotation are worked out
  // against that parent.
  object->parent_ = parent;
  object->transform().SetPosition(position);
  object->transform().SetRotation(rotation);
  if (!parent) {
    active_->AddRoot(std::move(object));
    return;
  }
  // The scene is set and the object attached before activation, so callbacks see it in its final
  // place.
  object->SetSceneRecursive(parent->scene_);
  GameObject* raw = object.get();
  parent->children_.push_back(std::move(object));
  raw->PropagateActivation();
  UiEvents::StructureChangedAt(*raw);
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    visit(o);
    // Children not yet built are made here, so the walk reaches them too. `visit` must not add or
    // remove roots or siblings of the object it is given, since the loops hold iterators into
    // those lists.
    o.BuildChildren();
    for (auto& child : o.children_) walk(*child);
  };
  for (Scene* s : loadedScenes())
    for (auto& r : s->roots_) walk(*r);
}

// The answer stands while no change a walk could see was made: asked every frame by the player and
// the bot, it is a walk over the whole scene only after something moved in or out of it.
GameObject* Engine::FindWithTag(const std::string& tag) const {
  TagFound& kept = tagsFound_.At(tag);
  // An answer of null is kept as well, so asking for a tag nobody has does not walk the scene each
  // time.
  if (kept.at == GameObject::hierarchyChanges()) return kept.found;
  kept.found = nullptr;
  ForEachActive([&](GameObject& o) {
    if (o.CompareTag(tag)) kept.found = &o;
    // Returning false ends the walk at the first match.
    return kept.found == nullptr;
  });
  kept.at = GameObject::hierarchyChanges();
  return kept.found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  ForEachActive([&](GameObject& o) {
    if (o.CompareTag(tag)) out.push_back(&o);
    return true;
  });
  return out;
}

// For "A/B/C" it looks for active roots named A and follows "B/C" below each until one leads to an
// active object. A name without a slash is tried on the roots first and then on every active
// object.
GameObject* Engine::Find(const std::string& path) const {
  std::size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Scene* s : loadedScenes()) {
    for (auto& r : s->roots_) {
      if (r->name != head || !r->activeInHierarchy_) continue;
      if (slash == std::string::npos) return r.get();
      GameObject* o = r->FindChild(std::string_view(path).substr(slash + 1));
      if (o && o->activeInHierarchy_) return o;
    }
  }
  if (slash != std::string::npos) return nullptr;
  GameObject* found = nullptr;
  ForEachActive([&](GameObject& o) {
    if (o.name == path) found = &o;
    return found == nullptr;
  });
  return found;
}

// The loaded scene comes first, so a search in this order prefers it to the persistent one.
std::array<Scene*, 2> Engine::loadedScenes() const { return {loaded_.get(), persistent_.get()}; }

void Engine::SetSceneProvider(std::unique_ptr<SceneProvider> provider) { provider_ = std::move(provider); }

bool Engine::LoadScene(const std::string& name) {
  if (!provider_ || provider_->BuildIndexOf(name) < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return false;
  }
  // Only noted: the swap comes near the end of Step, and of several requests in one frame the last
  // one wins. True means accepted, not loaded.
  pendingLoad_ = name;
  return true;
}

bool Engine::LoadScene(int buildIndex) {
  if (!provider_ || buildIndex < 0 || buildIndex >= provider_->SceneCount()) {
    Log::Error("Cannot load scene: build index " + std::to_string(buildIndex) + " is out of range");
    return false;
  }
  return LoadScene(provider_->SceneNameAt(buildIndex));
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  if (!provider_ || provider_->BuildIndexOf(name) < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    // A failed request still gives an operation, already done, so a caller that waits on it does
    // not wait forever.
    op->isDone = true;
    op->failed = true;
    return op;
  }
  asyncLoads_.push_back(op);
  if (onSceneEvent) onSceneEvent("load", name);
  return op;
}

void Engine::ProcessSceneLoads() {
  std::vector<std::shared_ptr<AsyncOperation>> ops;
  // Taken out first, so operations put back and loads requested by a waking scene wait for the
  // next frame.
  ops.swap(asyncLoads_);
  for (auto& op : ops) {
    // From 0 the progress goes 0.3, 0.6, 0.9, and the swap comes in the fourth frame at the
    // earliest. It stays at 0.9 for as long as allowSceneActivation is false.
    if (op->progress < 0.9f) {
      op->progress = std::min(0.9f, op->progress + kAsyncProgressPerFrame);
      asyncLoads_.push_back(op);
    } else if (!op->allowSceneActivation) {
      asyncLoads_.push_back(op);
    } else {
      op->failed = !SwapScene(op->sceneName);
      op->progress = op->failed ? op->progress : 1.f;
      op->isDone = true;
    }
  }
}

bool Engine::OpenScene(const std::string& name) { return SwapScene(name); }

bool Engine::SwapScene(const std::string& name) {
  if (!provider_) {
    Log::Error("No scenes are available to load '" + name + "'");
    return false;
  }
  std::string error;
  // The new scene is built before the old one is touched, so a failure leaves the current scene
  // running.
  std::unique_ptr<Scene> next = provider_->BuildScene(name, error);
  if (!next) {
    Log::Error(error.empty() ? "Scene '" + name + "' couldn't be loaded" : error);
    return false;
  }
  UnloadScene(*loaded_);
  std::unique_ptr<Scene> old = std::move(loaded_);
  loaded_ = std::move(next);
  // Points at the new scene before the old one is freed, so active_ does not refer to a dead
  // scene.
  active_ = loaded_.get();
  old.reset();
  if (onSceneEvent) onSceneEvent("activate", name);
  loaded_->live_ = true;
  // A root may move itself to the persistent scene while it wakes; walk a snapshot.
  std::vector<Ref<GameObject>> roots;
  for (auto& r : loaded_->roots_) roots.emplace_back(r.get());
  for (Ref<GameObject>& r : roots)
    if (GameObject* o = r.get()) o->PropagateActivation();
  // Modules are told last, when the scene's objects have been woken.
  for (EngineModule* m : moduleOrder_) m->SceneActivated(*loaded_);
  return true;
}

void Engine::UnloadScene(Scene& scene) {
  // Callbacks run for all roots while the whole scene still stands, so OnDestroy can reach objects
  // in other trees; only then are the roots marked and freed. The index loop allows for roots
  // added meanwhile.
  for (std::size_t i = 0; i < scene.roots_.size(); ++i) RunDestroyCallbacks(*scene.roots_[i]);
  for (auto& r : scene.roots_) r->destroyed_ = true;
  scene.roots_.clear();
}

GameObject* Engine::Template(const std::string& name) {
  if (!provider_) {
    Log::Error("Unknown template '" + name + "'");
    return nullptr;
  }
  return provider_->Template(name);
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set before the callbacks, so a Quit called from OnApplicationQuit returns at once. Nothing is
  // stopped here; the flag is only a request.
  quitRequested_ = true;
  ForEachActive([](GameObject& o) {
    for (Behaviour* b : o.GetComponents<Behaviour>()) b->OnApplicationQuit();
    return true;
  });
}

void Destroy(GameObject* object, float delaySeconds) { Engine::Current().Destroy(object, delaySeconds); }
void Destroy(Component* component, float delaySeconds) { Engine::Current().Destroy(component, delaySeconds); }
void DontDestroyOnLoad(GameObject* object) {
  if (object) Engine::Current().DontDestroyOnLoad(*object);
}
GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
  // A null original gives null before an engine is asked for.
  return original ? Engine::Current().Instantiate(*original, position, rotation, parent) : nullptr;
}
GameObject* Instantiate(const GameObject* original, GameObject* parent) {
  return original ? Engine::Current().Instantiate(*original, parent) : nullptr;
}
GameObject* FindWithTag(const std::string& tag) { return Engine::Current().FindWithTag(tag); }

}  // namespace kestrel
