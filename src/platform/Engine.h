#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Analytics.h"
#include "platform/Assets.h"
#include "platform/EngineModule.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NamedValues.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SimulatedAdService.h"
#include "platform/Time.h"

namespace kestrel {

class Behaviour;

// Where scenes and templates come from: the content library, or a test's own builder.
class SceneProvider {
 public:
  virtual ~SceneProvider() = default;
  virtual int SceneCount() const = 0;
  // -1 when the name is not in the build.
  virtual int BuildIndexOf(const std::string& name) const = 0;
  virtual std::string SceneNameAt(int buildIndex) const = 0;
  // Builds the scene's objects without running their lifecycle; null with a reason on failure.
  virtual std::unique_ptr<Scene> BuildScene(const std::string& name, std::string& error) = 0;
  // The live prototype of a template, loaded on first use; null with a logged error if unknown.
  virtual GameObject* Template(const std::string& name) = 0;
};

// An asynchronous scene load: progress reaches 0.9 over a few frames, then the scene activates.
struct AsyncOperation {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
  bool failed = false;  // done without a new scene: unknown name or broken scene data
  bool allowSceneActivation = true;
};

struct EngineOptions {
  std::uint64_t seed = 1;
  std::unique_ptr<PrefsStore> prefs;  // a memory store when empty
  bool echoLog = false;               // also print log lines on the terminal
  SimulatedAdSettings ads{};          // the simulated advert network's fill, latencies and close rate
  bool adService = true;              // false: a device without the advert service
};

// Each module type's slot among an engine's modules: numbered on the type's first use, the same
// in every engine, so that finding a module is an index and not a lookup by type.
std::size_t NextModuleSlot();
template <class M>
inline std::size_t ModuleSlot() {
  static const std::size_t slot = NextModuleSlot();
  return slot;
}

// The moments of the frame a module type takes part in: those it overrides. The frame calls a
// module only at those, since most modules are services that wait to be asked.
struct ModuleHooks {
  bool beginFrame = false;
  bool fixedStep = false;
  bool endFrame = false;
};
template <class M>
constexpr ModuleHooks ModuleHooksOf() {
  return {!std::is_same_v<decltype(&M::BeginFrame), void (EngineModule::*)()>,
          !std::is_same_v<decltype(&M::FixedStep), void (EngineModule::*)(double)>,
          !std::is_same_v<decltype(&M::EndFrame), void (EngineModule::*)()>};
}

// One engine is current at a time; the static facades (Time, PlayerPrefs, Random, Log, the
// services) reach the current one.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine. Reaching for one when none exists is a programming error: it stops the
  // program with a message rather than dereferencing nothing. Inline: the facades ask for it
  // more than a million times in a long run.
  static Engine& Current() {
    if (!current_) NoCurrentEngine();
    return *current_;
  }
  static Engine* CurrentOrNull() { return current_; }

  // A step every engine runs at the end of its construction, in the order added: how the game
  // installs its hooks into the kits once, at start-up, for every engine of the process.
  static void AddCreationStep(std::function<void(Engine&)> step);
  // Counts the engines created by this process, from 1: state that belongs to one run of the
  // game (such as a quit seen by a single-instance base) can tell a new engine from the old.
  std::uint64_t serial() const { return serial_; }

  // One frame: time, fixed steps, Start, Update, due tasks and calls, scene loading,
  // LateUpdate, end-of-frame destruction.
  void Step(double realDelta = 1.0 / 60.0);
  void StepFrames(int frames, double realDelta = 1.0 / 60.0);
  void RunFor(double realSeconds, double realDelta = 1.0 / 60.0);

  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  LogSinks& log() { return log_; }
  RandomSource& random() { return random_; }
  PrefsStore& prefs() { return *prefs_; }
  AssetDatabase& assets() { return assets_; }
  Analytics& analytics() { return analytics_; }
  // The simulated advert network; absent from the game while `SetAdServicePresent(false)`.
  SimulatedAdService& ads() { return *ads_; }
  void SetAdServicePresent(bool present);
  bool adServicePresent() const { return adsPresent_; }

  template <class M>
  M& Module() {
    if (M* found = FindModule<M>()) return *found;
    return static_cast<M&>(AddModule(std::make_unique<M>(), ModuleSlot<M>(), ModuleHooksOf<M>()));
  }
  template <class M>
  M* FindModule() {
    const std::size_t slot = ModuleSlot<M>();
    return slot < modules_.size() ? static_cast<M*>(modules_[slot].get()) : nullptr;
  }

  // Objects.
  GameObject& CreateObject(const std::string& name = "GameObject");
  void Destroy(GameObject* object, double delaySeconds = 0);
  void Destroy(Component* component, double delaySeconds = 0);
  void DontDestroyOnLoad(GameObject& object);
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                          GameObject* parent = nullptr);
  // Copies of object trees, made together: references among the originals lead to the copies,
  // references out of them stay. Not placed anywhere and given no lifecycle call. The copies of
  // the `unbuilt` objects (see SelfContained) get their components but not yet their children:
  // those are copied when first needed (activation, a look at the children), from the originals,
  // which `keepAlive` holds until then.
  static std::vector<std::unique_ptr<GameObject>> CopyTrees(const std::vector<const GameObject*>& originals,
                                                            const std::unordered_set<const GameObject*>& unbuilt = {},
                                                            std::shared_ptr<const void> keepAlive = {});
  // Of the `candidates` (objects in the trees of `roots`), those whose children can be copied on
  // their own, later: nothing under one refers to an object of the trees outside it, and nothing
  // outside refers to an object under it (the candidate itself and its components may be).
  static std::unordered_set<const GameObject*> SelfContained(const std::vector<const GameObject*>& roots,
                                                             const std::vector<const GameObject*>& candidates);
  // Copies the children an unbuilt copy was left without; GameObject calls it on first need.
  static void BuildChildren(GameObject& copy);

  // Queries over the loaded scenes, the persistent one included; active objects only.
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    ForEachActive([&](GameObject& o) {
      if (!found) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachActive([&](GameObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  // An active object by name, or by path "Root/Child".
  GameObject* Find(const std::string& path) const;
  // Visits active objects depth-first until the visitor (bool(GameObject&)) returns false.
  // A template, so that the visit of each object is a call the compiler sees.
  template <class Visit>
  void ForEachActive(Visit&& visit) const {
    for (Scene* s : loadedScenes())
      for (std::size_t i = 0; i < s->roots_.size(); ++i)
        if (!VisitActive(*s->roots_[i], visit)) return;
  }
  // Visits every object of the loaded scenes, active or not.
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;

  // Scenes.
  void SetSceneProvider(std::unique_ptr<SceneProvider> provider);
  SceneProvider* sceneProvider() { return provider_.get(); }
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // The level's scene and the persistent one, without a list made on every call.
  std::array<Scene*, 2> loadedScenes() const;
  // Replaces every object that is not persistent at the end of the frame.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Builds and activates a scene at once (start-up, tests).
  bool OpenScene(const std::string& name);
  GameObject* Template(const std::string& name);
  // Observers of scene changes, for the timeline.
  std::function<void(const std::string& event, const std::string& scene)> onSceneEvent;

  // Application.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class Behaviour;
  enum List { UpdateList, LateList, FixedList };

  [[noreturn]] static void NoCurrentEngine();
  EngineModule& AddModule(std::unique_ptr<EngineModule> module, std::size_t slot, ModuleHooks hooks);
  void AddToLists(Behaviour& b);
  void RemoveFromLists(Behaviour& b);
  void QueueStart(Behaviour& b);
  void RunStarts();
  template <void (Behaviour::*Hook)()>
  void RunList(List list);
  void Compact(List list);
  void FixedSteps();
  void ProcessSceneLoads();
  void ProcessPendingLoad();
  void ProcessDestroyQueue();
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  bool SwapScene(const std::string& name);
  void UnloadScene(Scene& scene);
  struct TreeCopy;
  // Builds the copy of a tree, recording old -> new for every object and component, and every
  // component's pair for the copy of its fields.
  static std::unique_ptr<GameObject> CloneTree(const GameObject& original, TreeCopy& copy);
  void Place(std::unique_ptr<GameObject> object, GameObject* parent, const glm::vec3& position,
             const glm::quat& rotation);
  void RunDestroyCallbacks(GameObject& object);
  // One object of ForEachActive and its active children; false once a visit says stop. Indexes,
  // not iterators: a visit may add children.
  template <class Visit>
  static bool VisitActive(GameObject& object, Visit& visit) {
    if (!object.activeInHierarchy_ || object.destroyed_) return true;
    if (!visit(object)) return false;
    for (std::size_t i = 0; i < object.children_.size(); ++i)
      if (!VisitActive(*object.children_[i], visit)) return false;
    return true;
  }

  static Engine* current_;
  Clock clock_;
  Scheduler scheduler_;
  LogSinks log_;
  RandomSource random_;
  std::unique_ptr<PrefsStore> prefs_;
  AssetDatabase assets_;
  Analytics analytics_;
  std::unique_ptr<SimulatedAdService> ads_;
  bool adsPresent_ = true;
  // By module type's slot; empty where this engine has not made that module.
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::vector<EngineModule*> moduleOrder_;  // every module, in the order made
  // The modules that take part in each moment of the frame, in the same order; those made during
  // one of them take part from the next one.
  std::vector<EngineModule*> beginFrameModules_;
  std::vector<EngineModule*> fixedStepModules_;
  std::vector<EngineModule*> endFrameModules_;

  std::unique_ptr<SceneProvider> provider_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> loaded_;
  Scene* active_ = nullptr;
  std::optional<std::string> pendingLoad_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

  std::vector<Behaviour*> lists_[3];
  bool listDirty_[3] = {false, false, false};
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<Behaviour>> startsDue_;  // empty between frames; keeps the room RunStarts used
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  // The last answer of FindWithTag for each tag asked, with the hierarchy count it was found at.
  struct TagFound {
    std::optional<std::uint64_t> at;
    GameObject* found = nullptr;
  };
  mutable NamedValues<TagFound> tagsFound_;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
  std::uint64_t serial_ = 0;
};

// Free functions in the style of the game's platform, on the current engine.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component, float delaySeconds = 0);
void DontDestroyOnLoad(GameObject* object);
GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
template <class T>
T* FindObjectOfType() {
  return Engine::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  return Engine::Current().FindObjectsOfType<T>();
}
GameObject* FindWithTag(const std::string& tag);

}  // namespace kestrel
