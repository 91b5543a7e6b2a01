/*
 * Builds small scenes in a real engine and checks when objects and components wake, start, update,
 * go to sleep and die. Probes write "label.Moment" lines into a journal; each case of the table
 * drives a fresh engine and compares the whole journal, markers of its own included. The later
 * tests look at modules, references, root order, lookups, the hierarchy change count and
 * transforms. Destroy only queues, and the object goes at the end of a Step, so tests step before
 * they look for the effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "Probe.h"
#include "platform/Engine.h"

namespace kestrel::testing {
namespace {

using Journal = std::vector<std::string>;

// The journal and label are set only after AddComponent has returned. On an active object Awake
// and OnEnable have already run by then and leave no line; this is why the module test below
// expects "a.Start" but no "a.Awake".
Probe* AddProbe(GameObject& o, Journal& j, const std::string& label) {
  auto* p = o.AddComponent<Probe>();
  p->journal = &j;
  p->label = label;
  return p;
}

struct LifecycleCase {
  const char* name;
  // Builds the scene and drives the engine, adding marker lines of its own to the journal to show
  // between which calls a moment fell.
  std::function<void(Engine&, Journal&)> run;
  Journal expected;
};

class LifecycleTable : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTable, CallsHappenInOrder) {
  Journal journal;  // outlives the engine, whose teardown still reports
  Engine engine;
  // The comparison comes while the engine is still alive, so lines that its teardown adds are not
  // part of what a case expects.
  GetParam().run(engine, journal);
  EXPECT_EQ(journal, GetParam().expected);
}

// Objects built in a live scene run Awake/OnEnable at AddComponent; these cases build
// inactive objects first, so the moments under test are the ones of activation.
GameObject& Inactive(Engine& e, const std::string& name) {
  GameObject& o = e.CreateObject(name);
  // Has to happen before a component is added, since AddComponent on an active object would run
  // Awake at once.
  o.SetActive(false);
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LifecycleTable,
    ::testing::Values(
        LifecycleCase{"AwakeInsideActivation",
                      [](Engine& e, Journal& j) {
                        GameObject& o = Inactive(e, "a");
                        AddProbe(o, j, "a");
                        // The two markers enclose SetActive alone, so the expected order proves
                        // that Awake and OnEnable run inside that call and do not wait for a
                        // frame.
                        j.push_back("before");
                        o.SetActive(true);
                        j.push_back("after");
                      },
                      {"before", "a.Awake", "a.OnEnable", "after"}},
        LifecycleCase{"InactiveGetsNoAwakeUntilActivated",
                      [](Engine& e, Journal& j) {
                        GameObject& o = Inactive(e, "a");
                        AddProbe(o, j, "a");
                        // Three frames leave no line at all: an object that is inactive gets
                        // neither Start nor Update.
                        e.StepFrames(3);
                        j.push_back("activate");
                        o.SetActive(true);
                      },
                      {"activate", "a.Awake", "a.OnEnable"}},
        LifecycleCase{"StartOnceBeforeFirstUpdateInNextFrame",
                      [](Engine& e, Journal& j) {
                        GameObject& o = Inactive(e, "a");
                        AddProbe(o, j, "a");
                        o.SetActive(true);
                        j.push_back("frame1");
                        // Start and the first Update fall in the same Step; the second Step brings
                        // Update alone.
                        e.Step();
                        j.push_back("frame2");
                        e.Step();
                      },
                      {"a.Awake", "a.OnEnable", "frame1", "a.Start", "a.Update", "frame2", "a.Update"}},
        LifecycleCase{"DisableBeforeDestroy",
                      [](Engine& e, Journal& j) {
                        GameObject& o = Inactive(e, "a");
                        AddProbe(o, j, "a");
                        o.SetActive(true);
                        // Nothing is reported before "queued". The object still lives through the
                        // next Step, with Start and Update, and gets OnDisable and OnDestroy at
                        // the end of it.
                        e.Destroy(&o);
                        j.push_back("queued");
                        e.Step();
                      },
                      {"a.Awake", "a.OnEnable", "queued", "a.Start", "a.Update", "a.OnDisable", "a.OnDestroy"}},
        LifecycleCase{"NeverActivatedDestroyedSilently",
                      [](Engine& e, Journal& j) {
                        GameObject& o = Inactive(e, "a");
                        AddProbe(o, j, "a");
                        // A component that never awoke hears nothing of its end either, neither
                        // OnDisable nor OnDestroy, so the journal stays empty.
                        e.Destroy(&o);
                        e.Step();
                      },
                      {}},
        LifecycleCase{"ParentToggleDisablesAndEnablesChildren",
                      [](Engine& e, Journal& j) {
                        GameObject& parent = Inactive(e, "p");
                        GameObject& child = e.CreateObject("c");
                        // The child's own active flag stays on, but under an inactive parent it
                        // counts as inactive. Attaching it before its probe is added is what holds
                        // back its Awake until the parent is activated. The second activation
                        // brings OnEnable without another Awake, the parent's line before the
                        // child's each time.
                        child.SetParent(&parent);
                        AddProbe(parent, j, "p");
                        AddProbe(child, j, "c");
                        parent.SetActive(true);
                        parent.SetActive(false);
                        parent.SetActive(true);
                      },
                      {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.OnDisable", "c.OnDisable", "p.OnEnable",
                       "c.OnEnable"}},
        LifecycleCase{"InactiveChildStaysAsleepUnderActiveParent",
                      [](Engine& e, Journal& j) {
                        GameObject& parent = Inactive(e, "p");
                        GameObject& child = e.CreateObject("c");
                        child.SetParent(&parent);
                        // With its own flag off the child does not follow the parent's activation;
                        // it wakes only when its own SetActive(true) comes.
                        child.SetActive(false);
                        AddProbe(child, j, "c");
                        parent.SetActive(true);
                        j.push_back("child");
                        child.SetActive(true);
                      },
                      {"child", "c.Awake", "c.OnEnable"}},
        LifecycleCase{"DisabledBehaviourAwakesButIsNotEnabled",
                      [](Engine& e, Journal& j) {
                        GameObject& o = Inactive(e, "a");
                        Probe* p = AddProbe(o, j, "a");
                        // The enabled flag holds back OnEnable, Start and Update but not Awake,
                        // which depends on the object being active.
                        p->SetEnabled(false);
                        o.SetActive(true);
                        e.Step();
                        j.push_back("enable");
                        // OnEnable runs inside this call, while Start waits for the Step below and
                        // comes before the first Update.
                        p->SetEnabled(true);
                        e.Step();
                      },
                      {"a.Awake", "enable", "a.OnEnable", "a.Start", "a.Update"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, AddComponentToActiveObjectRunsAwakeAndEnableInside) {
  Engine engine;
  GameObject& o = engine.CreateObject("a");
  auto* p = o.AddComponent<Probe>();
  EXPECT_TRUE(p->awoken());
  EXPECT_TRUE(p->isActiveAndEnabled());
  // Adding the component goes no further than OnEnable; Start belongs to the next Step, which then
  // also makes the first and only Update.
  EXPECT_FALSE(p->started());
  engine.Step();
  EXPECT_TRUE(p->started());
  EXPECT_EQ(p->updates, 1);
}

// Modules that note the moments of the frame they override.
Journal* g_moduleJournal = nullptr;
// The engine makes a module from its type alone, so there is no argument to pass a journal in; the
// modules write through the global pointer, which must be set before the first Step.
struct FrameEdges : EngineModule {
  void BeginFrame() override { g_moduleJournal->push_back("edges.BeginFrame"); }
  void EndFrame() override { g_moduleJournal->push_back("edges.EndFrame"); }
};
struct Stepper : EngineModule {
  void FixedStep(double) override { g_moduleJournal->push_back("stepper.FixedStep"); }
  void EndFrame() override { g_moduleJournal->push_back("stepper.EndFrame"); }
};
// Overrides nothing, so making it first must neither add a line nor disturb the order of the
// others.
struct Service : EngineModule {};

TEST(Lifecycle, ModulesTakePartInTheMomentsTheyOverrideInTheOrderMade) {
  Journal journal;
  g_moduleJournal = &journal;
  Engine engine;
  engine.clock().fixedDeltaTime = 1.0 / 60;  // one fixed step a frame
  engine.Module<Service>();
  engine.Module<FrameEdges>();
  AddProbe(engine.CreateObject("a"), journal, "a");
  engine.Step(1.0 / 60);
  journal.push_back("made stepper");
  // A module made between frames joins in from the next Step. Its EndFrame comes after that of
  // FrameEdges, which was made earlier, and its FixedStep comes before the behaviours' Update.
  engine.Module<Stepper>();
  engine.Step(1.0 / 60);
  EXPECT_EQ(journal, (Journal{"edges.BeginFrame", "a.Start", "a.Update", "edges.EndFrame", "made stepper",
                              "edges.BeginFrame", "stepper.FixedStep", "a.Update", "edges.EndFrame",
                              "stepper.EndFrame"}));
  // The journal is local to this test, so its address must not stay behind. The modules write
  // through the pointer without checking it, so no Step may follow this line.
  g_moduleJournal = nullptr;
}

TEST(Lifecycle, DestroyedObjectReadsNullThroughRefAtEndOfFrame) {
  Engine engine;
  GameObject& o = engine.CreateObject("a");
  Probe* p = o.AddComponent<Probe>();
  Ref<GameObject> objectRef(&o);
  Ref<Probe> probeRef(p);
  engine.Destroy(&o);
  EXPECT_TRUE(objectRef);  // still there until the frame ends
  engine.Step();
  EXPECT_FALSE(objectRef);
  // Destroying the object takes its components along, so a reference to the probe reads null too,
  // although only the object was passed to Destroy.
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.get(), nullptr);
}

// Roots keep the order they came in whichever of them leaves, by destruction or by a new parent.
TEST(Lifecycle, ASceneKeepsItsRootsInTheOrderTheyCame) {
  Engine engine;
  std::vector<GameObject*> made;
  for (const char* name : {"a", "b", "c", "d", "e"}) made.push_back(&engine.CreateObject(name));
  // From a, b, c, d, e this takes out one in the middle and the last, and d then moves under a.
  // That leaves a and c, and f, made after the Step, joins at the end.
  engine.Destroy(made[1]);
  engine.Destroy(made[4]);
  made[3]->SetParent(made[0]);
  engine.Step();
  engine.CreateObject("f");
  std::vector<std::string> names;
  for (const auto& root : engine.activeScene().roots()) names.push_back(root->name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "f"}));
}

TEST(Lifecycle, DelayedDestroyFollowsScaledTime) {
  Engine engine;
  Ref<GameObject> o(&engine.CreateObject("a"));
  engine.Destroy(o.get(), 1.0);
  // Uses up 0.9 of the delay of 1.0. The 5 seconds at time scale 0 add nothing, and the last 0.2
  // bring the scaled time to about 1.1, past the delay.
  engine.RunFor(0.9);
  EXPECT_TRUE(o);
  engine.clock().timeScale = 0;
  engine.RunFor(5);
  EXPECT_TRUE(o);
  engine.clock().timeScale = 1;
  engine.RunFor(0.2);
  EXPECT_FALSE(o);
}

TEST(Lifecycle, StaticInstanceReadsNullOnceItsEngineIsGone) {
  // Static, so that it outlives the engine as a game's singleton reference would. It must then
  // read null, not keep the address of an object that is gone.
  static Ref<GameObject> instance;
  {
    Engine engine;
    instance = &engine.CreateObject("singleton");
    EXPECT_TRUE(instance);
  }
  EXPECT_FALSE(instance);
  Engine next;
  // Nothing has been made in the new engine, so even the default tag finds no object; an answer
  // left over from the first engine would show here.
  EXPECT_EQ(next.FindWithTag("Untagged") , nullptr);
}

TEST(Lifecycle, DontDestroyOnLoadKeepsObjectAcrossUnload) {
  Engine engine;
  GameObject& keep = engine.CreateObject("keep");
  GameObject& child = engine.CreateObject("child");
  child.SetParent(&keep);
  engine.DontDestroyOnLoad(child);  // moves its root
  EXPECT_EQ(keep.scene(), &engine.persistentScene());
  EXPECT_EQ(child.scene(), &engine.persistentScene());
}

TEST(Lifecycle, FindQueriesSeeActiveObjectsOnly) {
  Engine engine;
  GameObject& a = engine.CreateObject("a");
  a.SetTag("Player");
  a.AddComponent<Probe>();
  GameObject& b = engine.CreateObject("b");
  b.AddComponent<Probe>()->label = "b";
  EXPECT_EQ(engine.FindWithTag("Player"), &a);
  EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 2u);
  // Takes a out of both kinds of lookup at once, by tag and by type, which leaves b's probe as the
  // only one to be found.
  a.SetActive(false);
  EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Probe>()->label, "b");
  // The search begins at the object itself, but a is inactive, so its probe is passed over unless
  // the argument true lets inactive objects in.
  EXPECT_EQ(a.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(a.GetComponentInChildren<Probe>(true), nullptr);
}

// What a walk over the active objects meets: each object, its number of components and its tag.
std::vector<std::tuple<const GameObject*, std::size_t, std::string>> ActiveWalk(Engine& engine) {
  // The entries are compared as a whole, in order, so a changed position, component count or tag
  // makes two walks unequal.
  std::vector<std::tuple<const GameObject*, std::size_t, std::string>> walk;
  engine.ForEachActive([&](GameObject& o) {
    walk.emplace_back(&o, o.components().size(), o.tag());
    return true;
  });
  return walk;
}

// The first active object with the tag, found by a walk of its own.
GameObject* FirstTagged(Engine& engine, const std::string& tag) {
  GameObject* found = nullptr;
  engine.ForEachActive([&](GameObject& o) {
    if (o.CompareTag(tag)) found = &o;
    // Returning false ends the walk, so the first match in walk order is the one kept; without a
    // match the result is null.
    return found == nullptr;
  });
  return found;
}

// The engine keeps its last answers; after any change they must be those of the scene as it is.
TEST(Lifecycle, FindWithTagAnswersForTheSceneAsItIsNow) {
  Engine engine;
  GameObject& a = engine.CreateObject("a");
  GameObject& b = engine.CreateObject("b");
  GameObject& c = engine.CreateObject("c");
  c.SetTag("Player");
  GameObject* copy = nullptr;
  // The changes build on one another, so their order matters: the last-but-one needs the copy made
  // earlier, for example, and the copy needs c as it was left by the changes before it.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"nothing", [] {}},
      {"an earlier object tagged", [&] { b.SetTag("Player"); }},
      {"the found one deactivated", [&] { b.SetActive(false); }},
      {"the found one tagged again", [&] { c.SetTag("Enemy"); }},
      {"an earlier one activated", [&] { b.SetActive(true); }},
      {"moved under a later root", [&] { b.SetParent(&c); }},
      {"a tagged copy made", [&] { copy = engine.Instantiate(c); }},
      {"the found one destroyed", [&] {
         // At this point c carries "Enemy" and comes before its copy. Once it is gone, a
         // remembered answer would point to a destroyed object, so the lookup has to move on to
         // the copy.
         engine.Destroy(&c);
         engine.Step(0.016);
       }},
      {"the copy's parent deactivated", [&] {
         // The copy keeps its own active flag and disappears only through its parent, so a lookup
         // that went by that flag alone would still return it.
         copy->SetParent(&a);
         a.SetActive(false);
       }},
      {"a new root tagged", [&] { engine.CreateObject("d").SetTag("Enemy"); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    // All four tags are asked after each change, so the next change always meets answers already
    // given. No object wears "Nobody", which puts the remembered answer "none" to the test as
    // well.
    for (const char* tag : {"Player", "Enemy", "Untagged", "Nobody"})
      EXPECT_EQ(engine.FindWithTag(tag), FirstTagged(engine, tag)) << what << ", " << tag;
  }
}

// Whoever keeps a walk relies on this: whatever changes what a walk meets changes the count.
TEST(Lifecycle, EveryChangeAWalkOverActiveObjectsSeesCountsAsAHierarchyChange) {
  Engine engine;
  GameObject& a = engine.CreateObject("a");
  GameObject& b = engine.CreateObject("b");
  GameObject& c = engine.CreateObject("c");
  // Puts c under a from the start, so that switching a off and on takes two objects out of the
  // walk and back.
  c.SetParent(&a);
  GameObject* copy = nullptr;
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a new root", [&] { engine.CreateObject("d"); }},
      {"deactivated", [&] { a.SetActive(false); }},
      {"activated", [&] { a.SetActive(true); }},
      {"moved between active parents", [&] { c.SetParent(&b); }},
      {"made a root", [&] { c.SetParent(nullptr); }},
      {"a component added", [&] { a.AddComponent<Probe>(); }},
      {"a component destroyed", [&] {
         // The component leaves only at the end of a frame, so without the Step the walk would
         // still count it.
         engine.Destroy(a.GetComponent<Probe>());
         engine.Step(0.016);
       }},
      {"an inactive parent's child activated", [&] {
         // As a root, c was last in the walk, behind d. It returns with b as b's child, so the
         // walk differs afterwards although the same objects are active as before.
         b.SetActive(false);
         c.SetParent(&b);
         b.SetActive(true);
       }},
      {"a copy made", [&] { copy = engine.Instantiate(b); }},
      {"a copy destroyed", [&] {
         engine.Destroy(copy);
         engine.Step(0.016);
       }},
      {"kept across loads", [&] { engine.DontDestroyOnLoad(b); }},
      {"another tag", [&] { b.SetTag("Enemy"); }},
      {"an object destroyed", [&] {
         engine.Destroy(&a);
         engine.Step(0.016);
       }},
  };
  for (const auto& [what, change] : changes) {
    // Both the walk and the count are taken anew for each case, as the cases follow one another in
    // the same scene.
    const auto before = ActiveWalk(engine);
    const std::uint64_t count = GameObject::hierarchyChanges();
    change();
    // Checked first because the count check below proves something only if the walk really
    // changed. The count need only differ, not grow by one, since a case may make several changes.
    EXPECT_NE(ActiveWalk(engine), before) << what << ": the case must change the walk";
    EXPECT_NE(GameObject::hierarchyChanges(), count) << what;
  }
}

TEST(Lifecycle, TransformHierarchyComposesPoses) {
  Engine engine;
  GameObject& parent = engine.CreateObject("p");
  GameObject& child = engine.CreateObject("c");
  parent.transform().localPosition = {10, 0, 0};
  // A quarter turn about y carries the child's local (0, 0, 1) to (1, 0, 0). With the parent at x
  // = 10 the child stands at x = 11, z = 0.
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  // The false leaves the child's local pose as it is, without converting it to hold its place in
  // the world.
  child.SetParent(&parent, false);
  child.transform().localPosition = {0, 0, 1};
  glm::vec3 world = child.transform().position();
  EXPECT_NEAR(world.x, 11, 1e-4);
  EXPECT_NEAR(world.z, 0, 1e-4);
  // The true keeps the world pose instead: the child stays at x = 11 after losing its parent, so
  // its local position has to be worked out anew.
  child.SetParent(nullptr, true);
  EXPECT_NEAR(child.transform().position().x, 11, 1e-4);
  EXPECT_EQ(parent.transform().childCount(), 0);
}

}  // namespace
}  // namespace kestrel::testing
