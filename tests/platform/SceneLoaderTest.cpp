/*
 * Exercises the loading of scenes and templates from JSON content into engine objects. Two
 * behaviours declare fields of many kinds, and the fixture installs one content folder into a
 * fresh Engine for each test. A scene can be built through the library and stay asleep, or be
 * opened through the engine and wake; templates live outside the scenes and are copied with
 * Instantiate. The last test feeds randomly edited scene data straight to a SceneLoader and checks
 * that its result and its error list agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "support/TestTypes.h"
#include "platform/Binding.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"

namespace kestrel::testing {

enum class LoaderMood { Calm, Angry };

// Carries references to a component and to objects, so the tests can follow links between
// siblings, back to a parent and out to a template.
class LoaderPart : public Behaviour {
 public:
  static void describe(TypeBuilder<LoaderPart>& t) {
    t.Base<Behaviour>();
    t.Field("hits", &LoaderPart::hits);
    t.Field("buddy", &LoaderPart::buddy);
    t.Field("back", &LoaderPart::back);
    t.Field("spawn", &LoaderPart::spawn);
  }
  int hits = 0;
  Ref<LoaderPart> buddy;
  Ref<GameObject> back;
  Ref<GameObject> spawn;
};
KESTREL_TEST_TYPE(LoaderPart);

// A plain struct used as a list element, not a registered behaviour: its settable members come
// from Fields(). Its reference has to be resolved like one that sits directly on a behaviour.
struct LoaderWave {
  int count = 0;
  Ref<LoaderPart> spawn;
  static const std::vector<StructField<LoaderWave>>& Fields() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<StructField<LoaderWave>> fields = {MakeStructField("count", &LoaderWave::count),
                                                                MakeStructField("spawn", &LoaderWave::spawn)};
    return fields;
  }
};

// A field of every kind scene data can set.
class LoaderKinds : public Behaviour {
 public:
  static void describe(TypeBuilder<LoaderKinds>& t) {
    t.Base<Behaviour>();
    t.Field("flag", &LoaderKinds::flag);
    t.Field("count", &LoaderKinds::count);
    t.Field("speed", &LoaderKinds::speed);
    t.Field("weight", &LoaderKinds::weight);
    t.Field("mood", &LoaderKinds::mood);
    t.Field("label", &LoaderKinds::label);
    t.Field("size", &LoaderKinds::size);
    t.Field("offset", &LoaderKinds::offset);
    t.Field("extent", &LoaderKinds::extent);
    t.Field("turn", &LoaderKinds::turn);
    t.Field("tint", &LoaderKinds::tint);
    t.Field("clip", &LoaderKinds::clip);
    t.Field("icon", &LoaderKinds::icon);
    t.Field("ease", &LoaderKinds::ease);
    t.Field("numbers", &LoaderKinds::numbers);
    t.Field("other", &LoaderKinds::other);
    t.Field("part", &LoaderKinds::part);
    t.Field("named", &LoaderKinds::named);
    t.Field("targets", &LoaderKinds::targets);
    t.Field("prefab", &LoaderKinds::prefab);
    t.Field("waves", &LoaderKinds::waves);
    t.Field("onClick", &LoaderKinds::onClick);
    // Described by getter and setter and not by a member pointer, so a loaded value passes through
    // the clamp to 0..10.
    t.Field("level", &LoaderKinds::level, &LoaderKinds::SetLevel);
    t.Method("Add", &LoaderKinds::Add);
  }
  bool flag = false;
  int count = 0;
  float speed = 0;
  double weight = 0;
  LoaderMood mood = LoaderMood::Calm;
  std::string label;
  glm::vec2 size{0.f};
  glm::vec3 offset{0.f};
  glm::vec4 extent{0.f};
  // glm takes w first, so this is the identity rotation.
  glm::quat turn{1.f, 0.f, 0.f, 0.f};
  Color tint = Color::Black();
  ClipRef clip;
  SpriteRef icon;
  CurveRef ease;
  std::vector<int> numbers;
  Ref<GameObject> other;
  Ref<LoaderPart> part;
  Ref<LoaderPart> named;
  std::vector<Ref<GameObject>> targets;
  Ref<GameObject> prefab;
  std::vector<LoaderWave> waves;
  BindingList onClick;
  // Not listed in describe(). It starts at 0 and Add raises it, so its value shows what the
  // bindings called.
  int added = 0;

  int level() const { return level_; }
  void SetLevel(int value) { level_ = std::clamp(value, 0, 10); }
  void Add(int n) { added += n; }

 private:
  int level_ = 0;
};
KESTREL_TEST_TYPE(LoaderKinds);

namespace {

std::string ValidDir() { return std::string(KESTREL_SOURCE_DIR) + "/tests/fixtures/content/valid"; }

struct ValidContent : ::testing::Test {
  Engine engine;
  ContentLibrary* library = nullptr;

  void SetUp() override {
    // An empty string means success. A fatal failure here makes GoogleTest skip the test body, so
    // no test runs with a null library.
    ASSERT_EQ(ContentLibrary::Install(engine, ValidDir()), "");
    // The cast is unchecked and relies on the Install call above having made a ContentLibrary the
    // engine's scene provider.
    library = static_cast<ContentLibrary*>(engine.sceneProvider());
  }
};

TEST_F(ValidContent, EveryKindOfFieldAndReferenceIsRead) {
  std::string error;
  std::unique_ptr<Scene> scene = library->BuildScene("Intro", error);
  ASSERT_TRUE(scene) << error;
  EXPECT_EQ(error, "");
  EXPECT_FALSE(scene->live());
  EXPECT_EQ(scene->name(), "Intro");
  EXPECT_EQ(scene->buildIndex(), 0);
  ASSERT_EQ(scene->roots().size(), 2u);

  GameObject& hub = *scene->roots()[0];
  EXPECT_EQ(hub.name, "Hub");
  EXPECT_EQ(hub.tag(), "Respawn");
  EXPECT_EQ(hub.layer(), 5);
  EXPECT_TRUE(hub.isStatic);
  EXPECT_EQ(hub.transform().localPosition, glm::vec3(1, 2, 3));
  EXPECT_EQ(hub.transform().localScale, glm::vec3(2, 2, 2));
  EXPECT_NEAR(hub.transform().localEulerAngles().y, 90, 1e-3);

  auto* k = hub.GetComponent<LoaderKinds>();
  ASSERT_NE(k, nullptr);
  EXPECT_FALSE(k->awoken());  // nothing runs before the engine makes the scene live
  EXPECT_TRUE(k->flag);
  EXPECT_EQ(k->count, 7);
  EXPECT_FLOAT_EQ(k->speed, 2.5f);
  EXPECT_DOUBLE_EQ(k->weight, 0.25);
  EXPECT_EQ(k->mood, LoaderMood::Angry);
  EXPECT_EQ(k->label, "hub");
  EXPECT_EQ(k->size, glm::vec2(1, 2));
  EXPECT_EQ(k->offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(k->extent, glm::vec4(1, 2, 3, 4));
  // Compared as an angle with a tolerance, since converting degrees to a quaternion and back
  // rounds.
  EXPECT_NEAR(QuatToEuler(k->turn).z, 90, 1e-3);
  EXPECT_EQ(k->tint, Color::Red());
  ASSERT_TRUE(k->clip && k->icon && k->ease);
  EXPECT_FLOAT_EQ(k->clip->length, 1.5f);
  EXPECT_EQ(k->icon->name, "star");
  EXPECT_FLOAT_EQ(k->ease->Evaluate(0.5f), 1.f);
  EXPECT_EQ(k->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(k->level(), 10);  // through the setter, which clamps

  // FindChild takes a path with slashes and also reaches inactive objects: Door is inactive, yet
  // it and its Knob are found.
  GameObject* door = hub.FindChild("Door");
  GameObject* knob = hub.FindChild("Door/Knob");
  ASSERT_TRUE(door && knob);
  EXPECT_FALSE(door->activeSelf());
  EXPECT_EQ(k->other.get(), door);
  EXPECT_EQ(k->part.get(), knob->GetComponent<LoaderPart>());
  EXPECT_EQ(k->named.get(), door->GetComponent<LoaderPart>());
  ASSERT_EQ(k->targets.size(), 2u);
  EXPECT_EQ(k->targets[0].get(), door);
  EXPECT_EQ(k->targets[1].get(), &hub);
  // A template reference holds the library's shared prototype itself, not a copy of it.
  EXPECT_EQ(k->prefab.get(), library->Template("Crate"));
  ASSERT_EQ(k->waves.size(), 1u);
  EXPECT_EQ(k->waves[0].count, 3);
  EXPECT_EQ(k->waves[0].spawn.get(), knob->GetComponent<LoaderPart>());
  EXPECT_EQ(knob->GetComponent<LoaderPart>()->buddy.get(), door->GetComponent<LoaderPart>());
  EXPECT_EQ(door->GetComponent<LoaderPart>()->back.get(), &hub);
  EXPECT_FALSE(scene->roots()[1]->GetComponent<LoaderPart>()->enabled());

  // added was 0 until now, so 2 proves that the bindings found Add by name and passed on their
  // arguments.
  CallAll(k->onClick);
  EXPECT_EQ(k->added, 2);
}

TEST_F(ValidContent, TheEngineMakesTheBuiltSceneLive) {
  ASSERT_TRUE(engine.OpenScene("Intro"));
  EXPECT_EQ(engine.activeScene().name(), "Intro");
  GameObject* hub = engine.Find("Hub");
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->GetComponent<LoaderKinds>()->awoken());
  EXPECT_FALSE(hub->FindChild("Door")->GetComponent<LoaderPart>()->awoken());  // inactive in the data
}

TEST_F(ValidContent, TheFolderPassesTheCheck) {
  // ADD_FAILURE doesn't stop the test, so one run reports every faulty entry.
  for (const ContentError& e : library->CheckAll()) ADD_FAILURE() << e.Line();
}

TEST_F(ValidContent, ATemplateIsOneSleepingPrototypeOutsideTheScenes) {
  GameObject* crate = engine.Template("Crate");
  ASSERT_NE(crate, nullptr);
  // Asking twice gives the same object, which is why a change to a prototype shows in later
  // copies.
  EXPECT_EQ(engine.Template("Crate"), crate);
  EXPECT_EQ(engine.Find("Crate"), nullptr);
  auto* part = crate->GetComponent<LoaderPart>();
  ASSERT_NE(part, nullptr);
  EXPECT_FALSE(part->awoken());
  GameObject* lid = crate->FindChild("Lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(part->buddy.get(), lid->GetComponent<LoaderPart>());
  EXPECT_EQ(part->back.get(), crate);
  EXPECT_EQ(part->spawn.get(), engine.Template("Spark"));
  EXPECT_FALSE(engine.Template("Spark")->activeSelf());
}

TEST_F(ValidContent, CopiesFollowThePrototypeAndPointIntoThemselves) {
  GameObject* crate = engine.Template("Crate");
  ASSERT_NE(crate, nullptr);
  GameObject* first = engine.Instantiate(*crate);
  // first was copied before this write and keeps its 1; second is copied after it and gets 5.
  crate->GetComponent<LoaderPart>()->hits = 5;  // a behaviour writing into the template
  GameObject* second = engine.Instantiate(*crate, glm::vec3(4, 0, 0), glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->GetComponent<LoaderPart>()->hits, 1);
  auto* copy = second->GetComponent<LoaderPart>();
  EXPECT_EQ(copy->hits, 5);
  GameObject* lid = second->FindChild("Lid");
  ASSERT_NE(lid, nullptr);
  // References within the copied tree are redirected to the copy's own objects. Without that,
  // second would point back into the prototype's lid and root.
  EXPECT_EQ(copy->buddy.get(), lid->GetComponent<LoaderPart>());
  EXPECT_EQ(copy->back.get(), second);
  EXPECT_EQ(lid->GetComponent<LoaderPart>()->back.get(), second);
  EXPECT_EQ(copy->spawn.get(), engine.Template("Spark"));  // outside the copied tree: kept
  EXPECT_TRUE(copy->awoken());
  EXPECT_FALSE(crate->GetComponent<LoaderPart>()->awoken());
}

// Random edits of a valid scene: every result is either a scene without faults or faults
// without a scene.
class Mutator {
 public:
  // The pool mixes wrong types, numbers past the range of an int, such as 2147483648, and
  // references that are well formed but may name a missing object, a missing template or the wrong
  // component.
  explicit Mutator(unsigned seed) : rng_(seed) {
    for (const char* text : {"null",
                             "true",
                             "0",
                             "-1",
                             "7",
                             "2147483648",
                             "-9223372036854775808",
                             "18446744073709551615",
                             "3.0e38",
                             "-0.5",
                             "\"\"",
                             "\"door\"",
                             "\"LoaderPart\"",
                             "[]",
                             "{}",
                             "[1, 2, 3]",
                             "[[0, 0], [1, 1]]",
                             R"({"ref": "door"})",
                             R"({"ref": "ghost"})",
                             R"({"ref": 3})",
                             R"({"template": "Crate"})",
                             R"({"template": "Nope"})",
                             R"({"ref": "door", "component": "LoaderKinds"})",
                             R"({"target": "hub", "component": "LoaderKinds", "method": "Add", "arg": 1})",
                             R"({"name": "x"})",
                             R"({"type": "LoaderPart", "buddy": {"ref": "knob"}})"})
      pool_.push_back(Json::parse(text));
  }

  // Makes one random edit at a random node. Cases 1 to 3 need a certain kind of node and otherwise
  // leave the document as it was. The pointers are gathered anew on each call because an edit can
  // destroy the nodes they point to.
  void Mutate(Json& document) {
    std::vector<Json*> nodes;
    Collect(document, nodes);
    // The root is among the nodes, so the whole document may be replaced or wrapped too.
    Json& node = *nodes[Pick(nodes.size())];
    switch (Pick(5)) {
      case 0: node = pool_[Pick(pool_.size())]; break;
      case 1:
        // The empty() test also protects Pick, which can't choose from zero entries.
        if (node.is_object() && !node.empty()) node.erase(std::next(node.begin(), long(Pick(node.size()))));
        break;
      case 2:
        if (node.is_array() && !node.empty()) node.erase(node.begin() + long(Pick(node.size())));
        break;
      case 3:
        // Overwrites the key if the object has it and adds it otherwise, so known names also turn
        // up in places where they don't belong.
        if (node.is_object()) node[kKeys[Pick(std::size(kKeys))]] = pool_[Pick(pool_.size())];
        break;
      default: node = Json::array({node}); break;
    }
  }

 private:
  static constexpr const char* kKeys[] = {"id",   "name",   "ref",    "template", "component", "components", "children",
                                          "type", "target", "method", "arg",      "hits",      "waves",      "layer"};
  // n must be at least 1: for 0 the unsigned n - 1 would wrap to the largest value and the index
  // would be out of range.
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  // Lists a node before its children and descends into arrays and objects alike. The pointers lead
  // into the document itself, so edits through them change it.
  static void Collect(Json& node, std::vector<Json*>& out) {
    out.push_back(&node);
    if (node.is_structured())
      for (Json& child : node) Collect(child, out);
  }

  std::mt19937 rng_;
  std::vector<Json> pool_;
};

TEST_F(ValidContent, RandomlyBrokenDataNeverCrashesTheLoader) {
  std::ifstream in(ValidDir() + "/scenes/Intro.json");
  const Json original = Json::parse(in);
  // The fixed seed makes a failing round repeat on the same standard library.
  Mutator mutator(20261222);
  int loaded = 0;
  for (int round = 0; round < 3000; ++round) {
    Json document = original;
    // Makes one to three edits: round 0 gets one, round 1 two, round 2 three, then it starts over.
    // Each round begins from a fresh copy, so damage doesn't pile up.
    for (int edit = 0; edit <= round % 3; ++edit) mutator.Mutate(document);
    Scene scene("Fuzz");
    // The loader is new in each round, so its error list holds this document's faults alone;
    // template names still go to the installed library.
    SceneLoader loader("fuzz.json", engine.assets(),
                       [this](const std::string& name) { return library->LoadTemplate(name); });
    const bool ok = loader.LoadScene(document, scene);
    // Success with errors listed, or failure with none, both break the rule. The dump prints the
    // document that caused it.
    ASSERT_EQ(ok, loader.errors().empty()) << document.dump();
    for (const ContentError& e : loader.errors()) ASSERT_FALSE(e.reason.empty()) << e.Line();
    // Counts the successes, because a loader that refused everything with a reason would pass the
    // checks above.
    loaded += ok;
  }
  EXPECT_GT(loaded, 0);  // some edits keep the data sound
}

}  // namespace
}  // namespace kestrel::testing
