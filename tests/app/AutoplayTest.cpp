// The autoplay bot: how it aims and what enemies it sees, on small scenes built here; and whole
// runs of `kestrel autoplay` on the game's content.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "app/AutoplayScene.h"
#include "app/AutoplaySight.h"
#include "app/AutoplayWay.h"
#include "app/InputDriver.h"
#include "app/ObjectPath.h"
#include "app/PlaytestScript.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CapsuleCollider.h"
#include "platform/DataDirectory.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/NavigationWorld.h"
#include "platform/Slider.h"
#include "platform/SphereCollider.h"
#include "platform/SqlitePrefsStore.h"
#include "platform/TouchInput.h"
#include "mission/CartonExplosion.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/AiKitHooks.h"
#include "platform/kits/BodyTurnController.h"
#include "platform/kits/CreatureDamage.h"
#include "platform/kits/LookController.h"
#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

using ::testing::HasSubstr;
using testing::ProcessResult;
using testing::RunKestrel;

constexpr glm::vec3 kEye{0, 1.75f, 0};

float DegreesBetween(const glm::vec3& a, const glm::vec3& b) {
  return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)));
}

// A first-person rig at the origin: the body turns with "Mouse X", the view on it tilts with
// "Mouse Y", each with its own sensitivity.
class AutoplayAim : public ::testing::Test {
 protected:
  void SetUp() override {
    body = &engine.CreateObject("Player");
    body->SetTag("Player");
    body->AddComponent<BodyTurnController>()->normalSensitivity = 3.5f;
    view = &engine.CreateObject("MainCamera");
    view->SetTag("MainCamera");
    view->SetParent(body);
    view->transform().localPosition = kEye;
    view->AddComponent<LookController>()->sensitivity = 2;
    engine.Step();
  }
  float OffTarget(const glm::vec3& point) const {
    return DegreesBetween(view->transform().forward(), point - view->transform().position());
  }

  Engine engine;
  GameObject* body = nullptr;
  GameObject* view = nullptr;
};

// The look controls own the view, so turning it directly would be undone the next frame; the
// aim goes through them and holds.
TEST_F(AutoplayAim, TheViewTurnsOntoThePointInTheNextFrameAndStaysThere) {
  InputDriver input(engine);
  for (const glm::vec3 point : {glm::vec3(10, 0.45f, 5), glm::vec3(-3, 4, -8), glm::vec3(0, 1.75f, 20)}) {
    SCOPED_TRACE(point.x);
    ASSERT_EQ(input.AimAt(point), std::nullopt);
    engine.Step();
    EXPECT_LT(OffTarget(point), 0.5f);
    EXPECT_EQ(TouchInput::GetAxis("Mouse X"), 0) << "the flick lasts one frame";
    EXPECT_EQ(TouchInput::GetAxis("Mouse Y"), 0);
    engine.StepFrames(3);
    EXPECT_LT(OffTarget(point), 0.5f);
  }
}

TEST_F(AutoplayAim, AnAxisSetSinceTheFlickIsLeftAsItWasSet) {
  InputDriver input(engine);
  ASSERT_EQ(input.AimAt({5, 1.75f, 5}), std::nullopt);
  input.SetAxis("Mouse X", 0.5f);
  engine.Step();
  EXPECT_EQ(TouchInput::GetAxis("Mouse X"), 0.5f);
  EXPECT_EQ(TouchInput::GetAxis("Mouse Y"), 0);
}

// The view and the look controls the driver keeps are those a search finds, after each change
// that could give it others: the flick of the driver kept all along is that of a new one.
TEST_F(AutoplayAim, TheLookControlsKeptForTheViewAreThoseASearchFinds) {
  InputDriver kept(engine);
  GameObject& other = engine.CreateObject("OtherBody");
  other.AddComponent<BodyTurnController>()->normalSensitivity = 5;
  const glm::vec3 point(10, 0.45f, 5);
  const auto flick = [&](InputDriver& input) {
    TouchInput::SetAxis("Mouse X", 0);
    TouchInput::SetAxis("Mouse Y", 0);
    view->transform().SetRotation(glm::quat(1, 0, 0, 0));
    EXPECT_EQ(input.AimAt(point), std::nullopt);
    return std::pair(TouchInput::GetAxis("Mouse X"), TouchInput::GetAxis("Mouse Y"));
  };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"as built", [] {}},
      {"the view moved onto another body", [&] { view->SetParent(&other); }},
      {"the other body's sensitivity changed", [&] { other.GetComponent<BodyTurnController>()->normalSensitivity = 2; }},
      {"the view's look controller destroyed", [&] {
         engine.Destroy(view->GetComponent<LookController>());
         engine.Step();
       }},
      {"a look controller added again", [&] { view->AddComponent<LookController>()->sensitivity = 4; }},
      {"the view moved back", [&] { view->SetParent(body); }},
      {"the body's turn controller switched off", [&] { body->GetComponent<BodyTurnController>()->SetEnabled(false); }},
      {"the view switched off, another made the main camera", [&] {
         view->SetActive(false);
         GameObject& camera = engine.CreateObject("OtherCamera");
         camera.SetTag("MainCamera");
         camera.SetParent(&other);
         camera.transform().localPosition = {0, 3, 0};
         camera.AddComponent<LookController>()->sensitivity = 3;
       }},
      {"the view switched on again, the other untagged", [&] {
         engine.FindWithTag("MainCamera")->SetTag("Untagged");
         view->SetActive(true);
       }},
  };
  for (const auto& [step, change] : steps) {
    change();
    InputDriver fresh(engine);
    EXPECT_EQ(flick(kept), flick(fresh)) << step;
  }
}

// What the bot keeps of the scene follows every change to it, in the engine's own order: after
// each step below, its enemies and its player are those a walk over the active objects finds.
TEST(AutoplayScene, WhatItFindsFollowsEveryChangeToTheScene) {
  Engine engine;
  AutoplayScene scene(engine);
  GameObject& squad = engine.CreateObject("Squad");
  GameObject& soldier = engine.CreateObject("Soldier");
  soldier.AddComponent<AiHealth>();
  soldier.SetParent(&squad);
  GameObject& dog = engine.CreateObject("Dog");
  dog.AddComponent<CreatureDamage>();
  GameObject& crate = engine.CreateObject("Crate");
  GameObject* late = nullptr;
  const auto walked = [&engine](const char* tag) {
    std::vector<GameObject*> found;
    engine.ForEachActive([&](GameObject& o) {
      if (tag ? o.CompareTag(tag) : o.GetComponent<AiHealth>() || o.GetComponent<CreatureDamage>()) found.push_back(&o);
      return true;
    });
    return found;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"as built", [] {}},
      {"the squad switched off", [&] { squad.SetActive(false); }},
      {"the squad switched on", [&] { squad.SetActive(true); }},
      {"the dog and then the soldier moved to the end of the roots", [&] {
         dog.SetParent(&squad);
         dog.SetParent(nullptr);
         soldier.SetParent(nullptr);
       }},
      {"a crate made a soldier", [&] { crate.AddComponent<AiHealth>(); }},
      {"a soldier made at the end", [&] {
         late = &engine.CreateObject("Late");
         late->AddComponent<AiHealth>();
       }},
      {"the first soldier destroyed", [&] {
         engine.Destroy(&soldier);
         engine.Step();
       }},
      {"a player made and tagged before its first look", [&] { engine.CreateObject("Player").SetTag("Player"); }},
      {"the late soldier switched off", [&] { late->SetActive(false); }},
  };
  for (const auto& [step, change] : steps) {
    change();
    EXPECT_EQ(scene.Find(AutoplayScene::Enemy), walked(nullptr)) << step;
    EXPECT_EQ(scene.Find(AutoplayScene::Player), walked("Player")) << step;
  }
}

// The object the input driver keeps for a path is the one a search finds, after each change
// that could move the path away from it or make it lead to more than one.
TEST(InputDriverFind, TheObjectKeptForAPathIsTheOneASearchFinds) {
  Engine engine;
  InputDriver input(engine);
  GameObject& canvas = engine.CreateObject("Canvas");
  GameObject& panel = engine.CreateObject("Panel");
  panel.SetParent(&canvas);
  GameObject* button = &engine.CreateObject("Button");
  button->SetParent(&panel);
  GameObject* twin = nullptr;
  const std::string path = "Canvas/Panel/Button";
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"as built", [] {}},
      {"renamed", [&] { button->name = "Other"; }},
      {"named again", [&] { button->name = "Button"; }},
      {"a second button beside it", [&] {
         twin = &engine.CreateObject("Button");
         twin->SetParent(&panel);
       }},
      {"the second button destroyed", [&] {
         engine.Destroy(twin);
         engine.Step();
       }},
      {"a second canvas without the panel", [&] { engine.CreateObject("Canvas"); }},
      {"a second panel without the button", [&] { engine.CreateObject("Panel").SetParent(&canvas); }},
      {"moved under the canvas", [&] { button->SetParent(&canvas); }},
      {"moved back", [&] { button->SetParent(&panel); }},
      {"destroyed and made again", [&] {
         engine.Destroy(button);
         engine.Step();
         button = &engine.CreateObject("Button");
         button->SetParent(&panel);
       }},
      {"its panel switched off", [&] { panel.SetActive(false); }},
  };
  for (const auto& [step, change] : steps) {
    change();
    EXPECT_EQ(input.Find(path), ObjectPath::Resolve(engine, path).object) << step;
  }
  EXPECT_EQ(input.Find(path), button);
  EXPECT_EQ(input.Find("Canvas[0]/Panel[0]/Button"), button) << "a path that picks one of several names";
}

// The text of a path changed in place (its characters where they were) leads where it says now.
TEST(InputDriverFind, APathRewrittenInPlaceLeadsToItsNewObject) {
  Engine engine;
  InputDriver input(engine);
  GameObject& canvas = engine.CreateObject("Canvas");
  std::string path = "Canvas/";
  std::vector<GameObject*> buttons;
  for (const char* name : {"FirstButtonOfTheRow", "OtherButtonOfTheRow"}) {
    buttons.push_back(&engine.CreateObject(name));
    buttons.back()->SetParent(&canvas);
  }
  path += "FirstButtonOfTheRow";
  const char* const text = path.data();
  EXPECT_EQ(input.Find(path), buttons[0]);
  path.replace(path.find("First"), 5, "Other");
  ASSERT_EQ(path.data(), text) << "the same characters' place";
  EXPECT_EQ(input.Find(path), buttons[1]);
  EXPECT_EQ(input.Find(std::string_view(path).substr(0, path.size() - 3)), nullptr) << "a shorter text in the same place";
  EXPECT_EQ(input.Find(std::string_view()), nullptr) << "a text at no place";
}

// A tap that cannot be made says what was found at the path instead, in the same words whether
// they are made at once or kept to be read later; a tap that is made leaves the kept words alone.
TEST(InputDriverTap, SaysWhatItFoundInsteadOfAButtonThatTakesThePress) {
  Engine engine;
  InputDriver input(engine);
  GameObject& canvas = engine.CreateObject("Canvas");
  const auto place = [&](const char* name, GameObject& parent) -> GameObject& {
    GameObject& object = engine.CreateObject(name);
    object.SetParent(&parent);
    return object;
  };
  place("Label", canvas);
  GameObject& off = place("Off", canvas);
  off.AddComponent<Button>();
  off.SetActive(false);
  GameObject& hidden = engine.CreateObject("Hidden");
  hidden.AddComponent<Canvas>()->SetEnabled(false);
  place("Button", hidden).AddComponent<Button>();
  place("Disabled", canvas).AddComponent<Button>()->SetEnabled(false);
  place("Locked", canvas).AddComponent<Button>()->interactable = false;
  place("Ready", canvas).AddComponent<Button>();
  place("Twin", canvas);
  place("Twin", canvas);
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"Canvas/Missing", "no object at 'Canvas/Missing'"},
      {"Canvas/Twin", "the path 'Canvas/Twin' is ambiguous: 2 objects have it (Name[N] picks one)"},
      {"Canvas/Label", "found no Button on 'Canvas/Label'"},
      {"Canvas/Off", "found 'Canvas/Off' inactive"},
      {"Hidden/Button", "found 'Hidden/Button' hidden by a disabled canvas"},
      {"Canvas/Disabled", "found the Button of 'Canvas/Disabled' disabled"},
      {"Canvas/Locked", "found 'Canvas/Locked' not interactable"},
      {"Canvas/Ready", std::nullopt},
  };
  InputDriver::Refusal kept;
  for (const auto& [path, found] : cases) {
    EXPECT_EQ(input.Tap(path), found) << path;
    const std::string before = kept.Text();
    const bool tapped = input.Tap(path, kept);
    EXPECT_EQ(tapped, !found) << path;
    EXPECT_EQ(kept.Text(), found.value_or(before)) << path;
  }
}

// A glance searches the roots it confirmed only once, until an input that may run the game's code
// or the next glance: a second root of the name made then, with a button of its own, makes the
// path lead to two objects.
TEST(InputDriverGlance, ARootConfirmedIsSearchedAgainAfterAnInputOrInTheNextGlance) {
  const std::vector<std::pair<const char*, std::function<void(InputDriver&)>>> inputs = {
      {"a tap", [](InputDriver& input) { EXPECT_EQ(input.Tap("Canvas/Button"), std::nullopt); }},
      {"a slide", [](InputDriver& input) { EXPECT_EQ(input.Apply({0, "slide", {"Canvas/Slider", "0.5"}}), std::nullopt); }},
      {"typing", [](InputDriver& input) { EXPECT_EQ(input.Apply({0, "type", {"Canvas/Field", "name"}}), std::nullopt); }},
      {"a choice", [](InputDriver& input) { EXPECT_EQ(input.Apply({0, "select", {"Canvas/Choice", "1"}}), std::nullopt); }},
      {"an aim", [](InputDriver& input) { EXPECT_EQ(input.AimAt({0, 0, 5}), std::nullopt); }},
      {"the next glance", [](InputDriver&) {}},
  };
  for (const auto& [step, give] : inputs) {
    Engine engine;
    InputDriver input(engine);
    GameObject& canvas = engine.CreateObject("Canvas");
    const auto place = [&](const char* name) -> GameObject& {
      GameObject& object = engine.CreateObject(name);
      object.SetParent(&canvas);
      return object;
    };
    place("Button").AddComponent<Button>();
    place("Slider").AddComponent<Slider>();
    place("Field").AddComponent<InputField>();
    place("Choice").AddComponent<Dropdown>()->SetOptions({"one", "two"});
    engine.CreateObject("View").SetTag("MainCamera");
    ASSERT_NE(input.Find("Canvas/Button"), nullptr) << step;  // kept: the look in the glance confirms
    std::optional<InputDriver::Glance> glance(input);
    ASSERT_NE(input.Find("Canvas/Button"), nullptr) << step;
    give(input);
    if (std::string(step) == "the next glance") glance.emplace(input);
    engine.CreateObject("Button").SetParent(&engine.CreateObject("Canvas"));
    EXPECT_EQ(input.Find("Canvas/Button"), nullptr) << step;
  }
}

// Soldiers with a head to aim for, a dog, cover and walls, in front of a view at eye height.
class AutoplaySightTest : public ::testing::Test {
 protected:
  // An upright capsule body standing at `at`.
  GameObject& Body(const char* name, const glm::vec3& at, float radius, float height) {
    GameObject& body = engine.CreateObject(name);
    body.transform().localPosition = at;
    auto* capsule = body.AddComponent<CapsuleCollider>();
    capsule->center = {0, height / 2, 0};
    capsule->radius = radius;
    capsule->height = height;
    return body;
  }
  GameObject& Soldier(const glm::vec3& at) {
    GameObject& soldier = Body("Soldier", at, 0.4f, 1.5f);
    soldier.AddComponent<AiHealth>();
    GameObject& head = engine.CreateObject("Head");
    head.SetTag("Headshot");
    head.SetParent(&soldier, false);
    head.transform().localPosition = {0, 1.72f, 0};
    head.AddComponent<SphereCollider>()->radius = 0.25f;
    return soldier;
  }
  GameObject& Dog(const glm::vec3& at) {
    GameObject& dog = Body("Dog", at, 0.35f, 0.9f);
    dog.AddComponent<CreatureDamage>();
    return dog;
  }
  void Box(const glm::vec3& centre, const glm::vec3& size) {
    GameObject& box = engine.CreateObject("Box");
    box.transform().localPosition = centre;
    box.AddComponent<BoxCollider>()->size = size;
  }
  // The player's own body round the view does not hide anything.
  void SetUp() override {
    self = &engine.CreateObject("Player");
    self->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
  }
  std::optional<SeenEnemy> Nearest() { return AutoplaySight(engine).Nearest(kEye, self); }

  Engine engine;
  GameObject* self = nullptr;
};

TEST_F(AutoplaySightTest, ASoldierInTheOpenIsShotInTheHeadAndOneOverLowCoverToo) {
  GameObject& open = Soldier({0, 0, 10});
  std::optional<SeenEnemy> seen = Nearest();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->body.get(), &open);
  EXPECT_NEAR(seen->distance, glm::distance(kEye, glm::vec3(0, 0, 10)), 1e-3f);
  EXPECT_NEAR(seen->aimPoint.y, 1.72f, 1e-3f);

  Box({0, 0.6f, 5}, {3, 1.2f, 1});
  seen = Nearest();
  ASSERT_TRUE(seen);
  EXPECT_NEAR(seen->aimPoint.y, 1.72f, 1e-3f) << "the head shows over the cover";
}

TEST_F(AutoplaySightTest, TheNearestEnemyInSightIsChosenOverNearerOnesBehindAWallOrDead) {
  Soldier({-4, 0, 4});
  Box({-2, 1.5f, 2}, {4, 3, 0.5f});  // a wall in front of the nearest
  Soldier({2, 0, 3}).GetComponent<AiHealth>()->Die();
  GameObject& far = Soldier({3, 0, 15});
  std::optional<SeenEnemy> seen = Nearest();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->body.get(), &far);
}

TEST_F(AutoplaySightTest, ADogIsShotInTheBodyAndNothingIsSeenOnceEveryEnemyIsDead) {
  GameObject& dog = Dog({1, 0, 6});
  std::optional<SeenEnemy> seen = Nearest();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->body.get(), &dog);
  EXPECT_NEAR(seen->aimPoint.y, 0.45f, 1e-3f);

  dog.GetComponent<CreatureDamage>()->Damage(1e6f);
  EXPECT_FALSE(Nearest());
}

// A death in a glance of the bot's input driver, after an input that may run the game's code or in
// the next glance, is seen.
TEST_F(AutoplaySightTest, ADeathIsSeenAfterAnInputOrInTheNextGlance) {
  const std::vector<std::pair<const char*, std::function<void(InputDriver&)>>> inputs = {
      {"a tap", [](InputDriver& input) { EXPECT_EQ(input.Tap("Canvas/Button"), std::nullopt); }},
      {"an aim", [](InputDriver& input) { EXPECT_EQ(input.AimAt({0, 0, 5}), std::nullopt); }},
      {"the next glance", [](InputDriver&) {}},
  };
  GameObject& canvas = engine.CreateObject("Canvas");
  GameObject& button = engine.CreateObject("Button");
  button.SetParent(&canvas);
  button.AddComponent<Button>();
  engine.CreateObject("View").SetTag("MainCamera");
  for (const auto& [step, give] : inputs) {
    InputDriver input(engine);
    AutoplaySight sight(engine);
    GameObject& soldier = Soldier({0, 0, 10});
    std::optional<InputDriver::Glance> glance(input);
    ASSERT_TRUE(sight.Living(soldier)) << step;
    give(input);
    if (std::string(step) == "the next glance") glance.emplace(input);
    soldier.GetComponent<AiHealth>()->Die();
    EXPECT_FALSE(sight.Living(soldier)) << step;
  }
}

// What makes an object an enemy (its tag, its components, its team in a team match, here the
// one of a soldier with a button) is found again after every change to them, in a glance or not.
TEST_F(AutoplaySightTest, AnEnemyIsToldByItsTagComponentsAndTeamAsTheyAreNow) {
  engine.Module<AiKitHooks>().teamMember = [](const GameObject& bot) -> std::optional<TeamMember> {
    if (bot.GetComponent<Button>()) return TeamMember{0, 1};
    return std::nullopt;
  };
  GameObject& soldier = Soldier({0, 0, 10});
  const auto drop = [&](Component* component) {
    engine.Destroy(component);
    engine.Step();
  };
  const std::vector<std::tuple<const char*, std::function<void()>, bool>> steps = {
      {"a soldier", [] {}, true},
      {"on the player's team", [&] { soldier.AddComponent<Button>(); }, false},
      {"off it again", [&] { drop(soldier.GetComponent<Button>()); }, true},
      {"its health gone", [&] { drop(soldier.GetComponent<AiHealth>()); }, false},
      {"made a dog", [&] { soldier.AddComponent<CreatureDamage>(); }, true},
      {"tagged a carton, with nothing to burst", [&] { soldier.SetTag(AutoplaySight::kCartonTag); }, false},
      {"with a carton's burst", [&] { soldier.AddComponent<CartonExplosion>(); }, true},
      {"its burst gone", [&] { drop(soldier.GetComponent<CartonExplosion>()); }, false},
  };
  InputDriver input(engine);
  AutoplaySight glancing(engine);
  AutoplaySight plain(engine);
  for (const auto& [step, change, enemy] : steps) {
    change();
    EXPECT_EQ(plain.Living(soldier), enemy) << step;
    const InputDriver::Glance glance(input);
    EXPECT_EQ(glancing.Living(soldier), enemy) << step;
  }
}

// A yard with a low wall (too high to step over, low enough to see over) whose north end is
// closed by cover: a walker west of the wall, in the pocket, with its goal beyond the wall.
class AutoplayWayTest : public ::testing::Test {
 protected:
  void Static(const glm::vec3& centre, const glm::vec3& size) {
    GameObject& box = engine.CreateObject("Static");
    box.isStatic = true;
    box.SetParent(&yard, false);
    box.transform().localPosition = centre;
    box.AddComponent<BoxCollider>()->size = size;
  }
  void SetUp() override {
    Static({0, -0.5f, 0}, {30, 1, 30});
    Static({0, 0.55f, 0}, {0.4f, 1.1f, 8});  // the wall, x = 0, z from -4 to 4
    Static({-1.5f, 0.55f, 4.5f}, {3, 1.1f, 1});  // the cover at its north end
    ASSERT_TRUE(engine.Module<NavigationWorld>().Build(yard));
  }
  static bool Blocked(const glm::vec3& at) {
    const bool wall = std::abs(at.x) < 0.2f && std::abs(at.z) < 4;
    const bool cover = at.x > -3 && at.x < 0 && at.z > 4 && at.z < 5;
    return wall || cover;
  }

  Engine engine;
  GameObject& yard = engine.CreateObject("Yard");
  const glm::vec3 start{-1, 0, 0};
  const glm::vec3 goal{5, 0, 6};
};

// The straight line runs into the wall; the way goes round the wall and the cover, and the
// walker following it in small steps gets there without crossing either.
TEST_F(AutoplayWayTest, AWalkFromThePocketGoesRoundTheLowWall) {
  AutoplayWay way(engine);
  way.Plan(start, goal);
  const float straight = glm::distance(start, goal);
  EXPECT_GT(way.Left(start), straight + 2);
  glm::vec3 at = start;
  for (int step = 0; step < 1000 && way.Left(at) > 0.2f; ++step) {
    const glm::vec3 next = way.Next(at);
    const glm::vec3 to = glm::vec3(next.x - at.x, 0, next.z - at.z);
    at += to * std::min(1.f, 0.1f / glm::length(to));
    ASSERT_FALSE(Blocked(at)) << at.x << ", " << at.z;
  }
  EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(goal.x, goal.z)), 0.3f);
}

// Where the mesh offers no path the way is the straight line.
TEST(AutoplayWayWithoutMesh, IsTheStraightLine) {
  Engine engine;
  AutoplayWay way(engine);
  way.Plan({0, 0, 0}, {3, 0, 4});
  EXPECT_EQ(way.Next({0, 0, 0}), glm::vec3(3, 0, 4));
  EXPECT_FLOAT_EQ(way.Left({0, 0, 0}), 5);
}

// --- whole runs ----------------------------------------------------------------------------

struct MissionLine {
  int number = 0;
  int env = 0;
  int level = 0;
  std::string result;
  int kills = 0;
  int headshots = 0;
  int coins = 0;
};

std::vector<MissionLine> MissionLines(const std::string& out) {
  static const std::regex line(
      R"(summary    mission (\d+): environment (\d+) level (\d+) (won|lost|unfinished), (\d+) kills?, (\d+) headshots?, )"
      R"((\d+) coins? paid, game time [0-9.]+ s, wall time [0-9.]+ s; )"
      R"(\d+ kits? used, \d+ grenades? thrown, \d+ gifts? taken, \d+ explosives? set off\n)");
  std::vector<MissionLine> lines;
  for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
    const std::smatch& m = *it;
    lines.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), m[4], std::stoi(m[5]), std::stoi(m[6]),
                     std::stoi(m[7])});
  }
  return lines;
}

// The summary's advert line: interstitials shown and coins paid for rewarded videos.
struct AdvertLine {
  int interstitials = -1;
  int videoCoins = -1;
};

AdvertLine AdvertsOf(const std::string& out) {
  static const std::regex line(R"(summary    adverts: (\d+) interstitials? shown, (\d+) coins? paid for rewarded videos\n)");
  std::smatch m;
  if (!std::regex_search(out, m, line)) return {};
  return {std::stoi(m[1]), std::stoi(m[2])};
}

std::string LastSceneActivated(const std::string& out) {
  const std::string mark = "scene      activate ";
  const std::size_t at = out.rfind(mark);
  if (at == std::string::npos) return "";
  const std::size_t from = at + mark.size();
  return out.substr(from, out.find('\n', from) - from);
}

class AutoplayRun : public ::testing::Test {
 protected:
  ProcessResult Autoplay(std::vector<std::string> extra) {
    // Today's path: the menu tutorial has its own test.
    std::vector<std::string> args = {"autoplay", "story", "--skip-tutorial", "--data-dir", data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunKestrel(args);
  }
  std::unique_ptr<PrefsStore> Store() {
    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(data / kPrefsFileName);
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
  }
  // A player who has been through the first start and opened `levels` levels of environment 1,
  // carrying `weapon` (none when negative).
  void Returning(int levels, int weapon) {
    std::unique_ptr<PrefsStore> store = Store();
    ASSERT_TRUE(store);
    store->SetInt("v1.0", 1);  // the first-run values are not written again
    store->SetInt("IsFirstTime", 1);
    store->SetInt("Env_1", levels);
    store->SetInt("haveCoins", 1000);
    store->SetFloat("sensitivity", 3.5f);
    if (weapon >= 0) store->SetInt("EquipedWeaponID", weapon);
  }
  testing::TempDir dir;
  std::filesystem::path data = dir.path();  // the data directory of the next run
};

// With --buy the bot goes to the store between missions: the coins of the first two missions buy
// the cheapest locked weapons in turn, each paid once, and the fullest power bar is what it carries.
// Without the advert service no video adds to the coins.
TEST_F(AutoplayRun, BuyingBetweenMissionsSpendsTheCoinsOnTheCheapestLockedWeapons) {
  ProcessResult run = Autoplay({"--missions", "3", "--fresh", "--buy", "--ads", "none"});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  ASSERT_EQ(MissionLines(run.out).size(), 3u) << run.out;
  EXPECT_THAT(run.out, HasSubstr("autoplay: buys Double Pistols for 1500 coins"));
  EXPECT_THAT(run.out, HasSubstr("summary    store before mission 2: bought Double Pistols for 1500 coins; owns 3 weapons, "
                                 "equips Carbine"));
  EXPECT_THAT(run.out, HasSubstr("summary    store before mission 3: bought CQ16 Rifle for 4000 coins; owns 4 weapons, "
                                 "equips CQ16 Rifle"));
  EXPECT_EQ(LastSceneActivated(run.out), "MM");
  std::unique_ptr<PrefsStore> store = Store();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("DoublePistol"), 1);
  EXPECT_EQ(store->GetInt("CQ16"), 1);
  EXPECT_EQ(store->GetInt("EquipedWeaponID"), 24);
  int paid = 0;
  for (const MissionLine& m : MissionLines(run.out)) paid += m.coins;
  EXPECT_EQ(store->GetInt("haveCoins"), 1000 + paid - 1500 - 4000);
}

// Each result screen pays 400 coins a kill and 600 a headshot; a win opens the next level, which
// the bot plays next. The first win's double reward is watched: twice its coins on top.
TEST_F(AutoplayRun, TwoMissionsFromAFreshStartArePaidAndAWinOpensTheNextLevel) {
  ProcessResult run = Autoplay({"--missions", "2", "--fresh"});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  const std::vector<MissionLine> missions = MissionLines(run.out);
  ASSERT_EQ(missions.size(), 2u) << run.out;
  int coins = 1000, wins = 0;
  for (std::size_t i = 0; i < missions.size(); ++i) {
    const MissionLine& m = missions[i];
    SCOPED_TRACE(m.number);
    EXPECT_EQ(m.number, int(i) + 1);
    EXPECT_EQ(m.env, 1);
    EXPECT_EQ(m.level, 1 + wins);
    EXPECT_NE(m.result, "unfinished");
    EXPECT_GT(m.kills, 0);
    EXPECT_EQ(m.coins, 400 * m.kills + 600 * m.headshots);
    coins += m.coins;
    wins += m.result == "won" ? 1 : 0;
  }
  EXPECT_EQ(missions[0].result, "won") << "the first level is the bot's to win";
  EXPECT_THAT(run.out, HasSubstr("summary    all: 2 missions, " + std::to_string(wins) + " won, "));
  const AdvertLine adverts = AdvertsOf(run.out);
  EXPECT_GE(adverts.interstitials, 1) << run.out;
  EXPECT_GE(adverts.videoCoins, 2 * missions[0].coins) << run.out;
  EXPECT_THAT(run.out, HasSubstr("ad         paid " + std::to_string(2 * missions[0].coins) +
                                 " coins for a rewarded video (MissionCompleteHandlerScript)"));
  // The concise view's lines are in the full one too: each kill, with the enemy and how far.
  EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(autoplay: killed Enemy_\w+( \(headshot\))? at \d+\.\d m\n)")));
  EXPECT_THAT(run.out, HasSubstr("autoplay: mission 1 won\n"));
  EXPECT_THAT(run.out, ::testing::Not(HasSubstr("the player died")));
  EXPECT_EQ(LastSceneActivated(run.out), "MM") << "back in the menu at the end";

  std::unique_ptr<PrefsStore> store = Store();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("haveCoins"), coins + adverts.videoCoins);
  EXPECT_EQ(store->GetInt("Env_1"), 1 + wins);
}

// The same seed, on a device without the advert service and on a network that fills half its
// loads and closes half its videos early: every mission still ends. The fourth mission's way
// through the menu takes the free coins again.
#ifdef KESTREL_SANITIZED
constexpr int kAdvertMissions = 2;
#else
constexpr int kAdvertMissions = 4;
#endif
TEST_F(AutoplayRun, EveryMissionEndsWithoutAdvertsAndOnAPoorNetwork) {
  for (const char* ads : {"none", "fill=0.5,close=0.5,latency=3"}) {
    SCOPED_TRACE(ads);
    ProcessResult run = Autoplay({"--missions", std::to_string(kAdvertMissions), "--fresh", "--ads", ads, "--show", "scene,ad"});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(MissionLines(run.out).size(), std::size_t(kAdvertMissions)) << run.out;
    EXPECT_EQ(LastSceneActivated(run.out), "MM");
    if (std::string(ads) == "none") {
      EXPECT_EQ(AdvertsOf(run.out).interstitials, 0);
      EXPECT_EQ(AdvertsOf(run.out).videoCoins, 0);
      EXPECT_THAT(run.out, ::testing::Not(HasSubstr("ad         ")));
    }
  }
}

// Twenty missions in a row from a fresh start: every one ends on a result screen and the run
// closes on the menu. Under the sanitizer build this also shows the run leaks nothing.
TEST_F(AutoplayRun, TwentyMissionsInARowEndCleanly) {
  ProcessResult run = Autoplay({"--missions", "20", "--fresh", "--show", "scene"});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_EQ(MissionLines(run.out).size(), 20u) << run.out;
  EXPECT_EQ(LastSceneActivated(run.out), "MM");
}

// A new player's run, through the training, in which the bot once stood for good in mission 38:
// its straight walk to the last two enemies pressed into a low wall whose end was closed by
// cover, while the enemies, turning on the spot beyond it, never saw the player. Every mission
// now ends, and no enemy merely lost from sight is noted as killed.
TEST_F(AutoplayRun, TheNewPlayersRunThatOnceStalledBehindALowWallEnds) {
  ProcessResult run = RunKestrel({"autoplay", "story", "--missions", "38", "--fresh", "--seed", "20", "--data-dir",
                                  data.string(), "--show", "script"});
  ASSERT_EQ(run.status, 0) << run.err << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
  const std::vector<MissionLine> missions = MissionLines(run.out);
  ASSERT_EQ(missions.size(), 38u);
  const std::string last = run.out.substr(run.out.find("mission 38 starts"));
  std::size_t noted = 0;
  for (std::size_t at = last.find("autoplay: killed "); at != std::string::npos; at = last.find("autoplay: killed ", at + 1))
    ++noted;
  EXPECT_LE(noted, std::size_t(missions.back().kills)) << last;
}

// A player who carries only the harmless remote-bomb placeholder is killed; the failed screen
// pays what was killed (here nothing) and the bot plays the same level again.
TEST_F(AutoplayRun, ALostMissionIsPlayedAgainAndOpensNothing) {
  constexpr int kRemoteBomb = 31;
  ASSERT_NO_FATAL_FAILURE(Returning(1, kRemoteBomb));
  ProcessResult run = Autoplay({"--missions", "2", "--show", "concise"});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  const std::vector<MissionLine> missions = MissionLines(run.out);
  ASSERT_EQ(missions.size(), 2u) << run.out;
  std::istringstream concise(run.out);
  int deaths = 0;
  for (std::string line; std::getline(concise, line);) deaths += line.ends_with("autoplay: the player died");
  EXPECT_EQ(deaths, 2) << run.out;
  for (const MissionLine& m : missions) {
    SCOPED_TRACE(m.number);
    EXPECT_EQ(m.level, 1);
    EXPECT_EQ(m.result, "lost");
    EXPECT_EQ(m.coins, 400 * m.kills + 600 * m.headshots);
  }
  EXPECT_EQ(LastSceneActivated(run.out), "MM");
  std::unique_ptr<PrefsStore> store = Store();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("haveCoins"), 1000 + missions[0].coins + missions[1].coins);
  EXPECT_EQ(store->GetInt("Env_1"), 1);
}

// Level 10 ends at a spot that shows once its enemies are down, which the bot walks on to. Level
// 42 offers no next level, so the bot goes on with 43 through the menu; after environment 1's
// last level (48) it goes on with the first level of environment 2.
TEST_F(AutoplayRun, TheLevelThatEndsAtASpotAndTheEndOfAnEnvironmentAreGotThrough) {
  struct Case {
    int level;
    std::vector<std::pair<int, int>> played;  // environment and level of each mission
  };
  const Case cases[] = {{10, {{1, 10}}}, {42, {{1, 42}, {1, 43}}}, {48, {{1, 48}, {2, 1}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    data = dir.path() / std::to_string(c.level);
    ASSERT_NO_FATAL_FAILURE(Returning(c.level, 17));  // the level is the newest playable one
    ProcessResult run = Autoplay({"--level", std::to_string(c.level), "--missions", std::to_string(c.played.size()),
                                  "--show", "script"});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::vector<MissionLine> missions = MissionLines(run.out);
    ASSERT_EQ(missions.size(), c.played.size()) << run.out;
    for (std::size_t i = 0; i < missions.size(); ++i) {
      EXPECT_EQ(missions[i].env, c.played[i].first);
      EXPECT_EQ(missions[i].level, c.played[i].second);
      EXPECT_EQ(missions[i].result, "won");
    }
  }
}

// A barrel or car in sight with an enemy beside it is shot rather than the enemy: it bursts, its
// blast reaches the enemy, and the mission's summary counts it.
TEST_F(AutoplayRun, ABarrelOrCarBesideAnEnemyIsSetOff) {
  struct Case {
    int level;
    const char* explosive;
  };
  for (const Case& c : {Case{11, "Barrel"}, Case{4, "Car"}}) {
    SCOPED_TRACE(c.explosive);
    data = dir.path() / c.explosive;
    ProcessResult run = Autoplay({"--level", std::to_string(c.level), "--unlock", "--fresh", "--show", "script,log"});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::regex shot("script     autoplay: shoots \\S+/" + std::string(c.explosive) +
                          " beside \\d+ enem(y|ies) at [0-9.]+ m\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, shot)) << run.out;
    const std::string setOffLine = "autoplay: set off " + std::string(c.explosive) + " at ";
    const std::size_t setOff = run.out.find(setOffLine, m.position(0));
    ASSERT_NE(setOff, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("log        On Enemy", setOff), std::string::npos) << "the blast reached no enemy";
    EXPECT_NE(run.out.find(" taken, 1 explosive set off\n"), std::string::npos);
  }
}

// Every level of every environment, once each from a fresh store opened with --unlock, three
// at a time: each ends, won or lost, within a game time its enemy total sets, and the bot wins
// nine in ten or more. The sanitizer build, ten times slower, plays every sixth level of each
// environment; the plain build plays them all.
#ifdef KESTREL_SANITIZED
constexpr int kLevelStride = 6;
#else
constexpr int kLevelStride = 1;
#endif

TEST_F(AutoplayRun, EveryLevelOfEveryEnvironmentEndsAndMostAreWon) {
  constexpr int kEnvironments = 4, kLevels = 48, kParallel = 3;
  struct Played {
    int env = 0, level = 0, total = 0;
    ProcessResult run;
    std::optional<double> gameSeconds;
    std::string result;
  };
  std::vector<Played> played;
  for (int env = 1; env <= kEnvironments; ++env) {
    for (int level = 1; level <= kLevels; level += kLevelStride) {
      char file[64];
      std::snprintf(file, sizeof file, "/content/levels/GamePlay_Env_%d/%02d.json", env, level);
      std::ifstream in(std::string(KESTREL_SOURCE_DIR) + file);
      ASSERT_TRUE(in) << file;
      const nlohmann::json data = nlohmann::json::parse(in);
      played.push_back({env, level, data["object"]["components"][0].value("enemyTotal", 0), {}, {}, {}});
    }
  }
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < played.size(); i = next++) {
      Played& p = played[i];
      testing::TempDir store;
      p.run = RunKestrel({"autoplay", "story", "--env", std::to_string(p.env), "--level", std::to_string(p.level),
                          "--unlock", "--fresh", "--skip-tutorial", "--data-dir", store.path().string(), "--json", "--show", "script"});
      std::istringstream lines(p.run.out);
      for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.contains("mission")) {
          p.result = event.value("result", "");
          p.gameSeconds = event.value("gameSeconds", 0.0);
        }
      }
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kParallel; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();

  int won[kEnvironments + 1] = {};
  const Played* slowest = nullptr;
  for (const Played& p : played) {
    SCOPED_TRACE("environment " + std::to_string(p.env) + " level " + std::to_string(p.level));
    EXPECT_EQ(p.run.status, 0) << p.run.err;
    ASSERT_TRUE(p.gameSeconds.has_value()) << p.run.out.substr(0, 2000);
    EXPECT_TRUE(p.result == "won" || p.result == "lost") << p.result;
    EXPECT_LE(*p.gameSeconds, 60 + 12.0 * p.total) << "the level took too long for its " << p.total << " enemies";
    won[p.env] += p.result == "won";
    if (!slowest || *p.gameSeconds > *slowest->gameSeconds) slowest = &p;
  }
  int all = 0;
  for (int env = 1; env <= kEnvironments; ++env) {
    all += won[env];
    std::cout << "environment " << env << ": " << won[env] << " of " << kLevels / kLevelStride << " won\n";
  }
  std::cout << "slowest: environment " << slowest->env << " level " << slowest->level << ", "
            << *slowest->gameSeconds << " s of game time\n";
  EXPECT_GE(all * 10, 9 * int(played.size())) << all << " of " << played.size() << " won";
}

TEST_F(AutoplayRun, JsonLinesCarryTheSummaryFields) {
  ProcessResult run = Autoplay({"--fresh", "--json", "--show", "scene"});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  std::istringstream lines(run.out);
  std::vector<nlohmann::json> summaries;
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(event.is_discarded()) << line;
    if (event.at("kind") == "summary")
      summaries.push_back(event);
    else
      EXPECT_EQ(event.at("kind"), "scene");
  }
  ASSERT_EQ(summaries.size(), 4u) << "the mission, the totals, the adverts and the stored lifetime totals";
  const nlohmann::json& mission = summaries[0];
  EXPECT_EQ(mission.at("mission"), 1);
  EXPECT_EQ(mission.at("env"), 1);
  EXPECT_EQ(mission.at("level"), 1);
  EXPECT_EQ(mission.at("result"), "won");
  EXPECT_EQ(mission.at("coins"), 400 * mission.at("kills").get<int>() + 600 * mission.at("headshots").get<int>());
  EXPECT_GT(mission.at("gameSeconds").get<double>(), 0);
  EXPECT_EQ(summaries[1].at("missions"), 1);
  EXPECT_EQ(summaries[1].at("coins"), mission.at("coins"));
  EXPECT_EQ(summaries[2].at("videoCoins"), 2 * mission.at("coins").get<int>()) << "the double reward watched";
  EXPECT_GE(summaries[2].at("interstitialsShown"), 1);
  // A fresh start's lifetime kills are this mission's; its headshots may be more (see the text).
  EXPECT_EQ(summaries[3].at("lifetimeKills"), mission.at("kills"));
  EXPECT_GE(summaries[3].at("lifetimeHeadshots"), mission.at("headshots"));
}

TEST_F(AutoplayRun, WhatCannotBePlayedIsRefused) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* error;
  };
  const Case cases[] = {
      {{"--level", "3"}, 1, "kestrel: autoplay: level 3 of environment 1 is locked\n"},
      {{"--env", "9"}, 1, "kestrel: autoplay: the environment picker has no environment 9\n"},
      {{"--missions", "0"}, 2, "--missions"},
      {{"--show", "nonsense"}, 2, "unknown kind 'nonsense'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::vector<std::string> args = c.args;
    args.push_back("--fresh");
    ProcessResult run = Autoplay(args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_THAT(run.err, HasSubstr(c.error));
  }
  EXPECT_EQ(RunKestrel({"autoplay", "ffa"}).status, 2) << "story missions and team matches only";
}

// Two team matches in a row from a fresh start: each pays the first arena's fee of 500 in the
// menu, ends on its result screen with the outcome's payment, and the next-match button brings
// the menu back for the next one.
TEST_F(AutoplayRun, TwoTeamMatchesAreEachChargedTheFeeAndPaidTheirOutcome) {
  ProcessResult run = RunKestrel({"autoplay", "tdm", "--matches", "2", "--fresh", "--data-dir", data.string()});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  const std::regex line(R"(summary    match (\d): environment 1 (victory|defeat|draw) (\d+):(\d+), player (\d+) kills (\d+) deaths, (\d+) coins)");
  int balance = 1000, matches = 0;
  for (std::sregex_iterator m(run.out.begin(), run.out.end(), line), end; m != end; ++m) {
    ++matches;
    const int a = std::stoi((*m)[3]), b = std::stoi((*m)[4]), coins = std::stoi((*m)[7]);
    SCOPED_TRACE((*m)[0].str());
    EXPECT_EQ(std::stoi((*m)[1]), matches);
    const std::string outcome = (*m)[2];
    EXPECT_EQ(outcome, a > b ? "victory" : a < b ? "defeat" : "draw");
    EXPECT_EQ(coins, a > b ? 5000 : a < b ? 2500 : 3500);
    balance += coins - 500;
  }
  EXPECT_EQ(matches, 2) << run.out;
  EXPECT_EQ(LastSceneActivated(run.out), "MM");
  std::unique_ptr<PrefsStore> store = Store();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("haveCoins"), balance);
  EXPECT_EQ(store->GetInt("isTDMPlayed"), 2);
}

}  // namespace
}  // namespace kestrel
