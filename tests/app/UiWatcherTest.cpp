#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/PlayCommand.h"
#include "app/Timeline.h"
#include "app/UiWatcher.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/UiEvents.h"
#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using namespace kestrel::testing;

// The watcher looks again only after the UI's events counted a change. Counting a change of the
// UI's objects after every frame makes it walk the scenes at every frame, as a watcher without
// events must: the reference that a missed event shows against.
void LookEveryFrame() { UiEvents::StructureChanged(); }

// The ui lines of a timeline, without their stamps.
std::vector<std::string> UiLines(const std::string& timeline) {
  std::vector<std::string> lines;
  std::istringstream in(timeline);
  for (std::string line; std::getline(in, line);)
    if (line.find("] ui ") != std::string::npos) lines.push_back(line.substr(line.find("ui ") + 11));
  return lines;
}

// A screen: "Canvas" with "Menu" (and its "Title") shown, "Hud" hidden and "Inner" under a nested
// canvas switched off; beside it a plain "World" holding a "Crate" and an active "Panel" to copy.
struct Screen {
  Engine engine;
  GameObject& canvasObject = engine.CreateObject("Canvas");
  Canvas* canvas = canvasObject.AddComponent<Canvas>();
  GameObject& menu = Child(canvasObject, "Menu");
  GameObject& title = Child(menu, "Title");
  GameObject& hud = Child(canvasObject, "Hud");
  GameObject& nested = Child(canvasObject, "Nested");
  Canvas* nestedCanvas = nested.AddComponent<Canvas>();
  GameObject& inner = Child(nested, "Inner");
  GameObject& world = engine.CreateObject("World");
  GameObject& crate = Child(world, "Crate");
  GameObject& panel = Child(world, "Panel");

  Screen() {
    hud.SetActive(false);
    nestedCanvas->SetEnabled(false);
  }
  GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& child = engine.CreateObject(name);
    child.SetParent(&parent);
    return child;
  }
};

// Each change made by a component between two frames reaches the timeline as the one line it
// shows or hides, the same with the events as with a look at every frame.
TEST(UiWatcher, EveryKindOfUiChangeIsReportedOnceAtItsTopmostObject) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"a child activated", [](Screen& s) { s.hud.SetActive(true); }, {"shown Canvas/Hud"}},
      {"a child deactivated", [](Screen& s) { s.menu.SetActive(false); }, {"hidden Canvas/Menu"}},
      {"the canvas switched off", [](Screen& s) { s.canvas->SetEnabled(false); }, {"hidden Canvas"}},
      {"the canvas's object deactivated", [](Screen& s) { s.canvasObject.SetActive(false); }, {"hidden Canvas"}},
      {"a nested canvas switched on", [](Screen& s) { s.nestedCanvas->SetEnabled(true); }, {"shown Canvas/Nested"}},
      {"a nested canvas destroyed", [](Screen& s) { s.engine.Destroy(s.nestedCanvas); }, {"shown Canvas/Nested"}},
      {"a shown object destroyed", [](Screen& s) { s.engine.Destroy(&s.menu); }, {"hidden Canvas/Menu"}},
      {"a copy placed under the canvas", [](Screen& s) { s.engine.Instantiate(s.panel, &s.menu); },
       {"shown Canvas/Menu/Panel(Clone)"}},
      {"an object moved under the canvas", [](Screen& s) { s.crate.SetParent(&s.canvasObject); },
       {"shown Canvas/Crate"}},
      {"an object moved out of the canvas", [](Screen& s) { s.title.SetParent(&s.world); },
       {"hidden Canvas/Menu/Title"}},
      {"a canvas added to a plain object", [](Screen& s) { s.world.AddComponent<Canvas>(); }, {"shown World"}},
      {"a canvas kept across scenes", [](Screen& s) { s.engine.DontDestroyOnLoad(s.canvasObject); }, {}},
      // Several changes in one frame come out in the order of the screen, the hidden ones first,
      // whatever the order they were made in.
      {"two pieces shown and hidden", [](Screen& s) { s.hud.SetActive(true); s.menu.SetActive(false); },
       {"hidden Canvas/Menu", "shown Canvas/Hud"}},
      {"a piece shown and another destroyed", [](Screen& s) { s.hud.SetActive(true); s.engine.Destroy(&s.menu); },
       {"hidden Canvas/Menu", "shown Canvas/Hud"}},
      {"a child hidden, then its parent", [](Screen& s) { s.title.SetActive(false); s.menu.SetActive(false); },
       {"hidden Canvas/Menu"}},
      {"more changes in a frame than the events keep",
       [](Screen& s) {
         s.menu.SetActive(false);
         for (int i = 0; i <= 100; ++i) s.hud.SetActive(i % 2 == 0);
       },
       {"hidden Canvas/Menu", "shown Canvas/Hud"}},
      // No event tells of a canvas switched off while its object was inactive: what is under it
      // stays hidden when its object and then a child of it come back.
      {"a canvas switched off while hidden",
       [](Screen& s) {
         Canvas* canvas = s.crate.AddComponent<Canvas>();
         GameObject& label = s.Child(s.crate, "Label");
         s.engine.Step(0.02);
         s.world.SetActive(false);
         s.engine.Step(0.02);
         canvas->SetEnabled(false);
         s.world.SetActive(true);
         label.SetActive(false);
         s.engine.Step(0.02);
         label.SetActive(true);
       },
       {"shown World/Crate", "hidden World/Crate"}},
  };
  for (const Case& c : cases) {
    for (const bool everyFrame : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (everyFrame ? ", looking at every frame" : ", on events"));
      Screen screen;
      std::ostringstream out;
      Timeline timeline(out, false);
      timeline.SetClock(&screen.engine.clock());
      UiWatcher& watcher = screen.engine.Module<UiWatcher>();
      watcher.Attach(&screen.engine, &timeline);
      screen.engine.Step(0.02);
      out.str("");
      screen.engine.Step(0.02);
      c.change(screen);
      if (everyFrame) LookEveryFrame();
      screen.engine.Step(0.02);
      if (everyFrame) LookEveryFrame();
      screen.engine.Step(0.02);
      EXPECT_EQ(UiLines(out.str()), c.lines);
    }
  }
}

// The example playtests print the same timeline, byte for byte and in both forms, whether the
// watcher follows the UI's events or looks at every frame. The sanitizer build, ten times
// slower, compares the text form only (the JSON one prints the same events).
#ifdef KESTREL_SANITIZED
constexpr std::initializer_list<bool> kForms = {false};
#else
constexpr std::initializer_list<bool> kForms = {false, true};
#endif

TEST(UiWatcher, ThePlaytestsPrintTheSameTimelineAsALookAtEveryFrame) {
  for (const auto& entry : fs::directory_iterator(Source("content/playtests"))) {
    for (const bool json : kForms) {
      SCOPED_TRACE(entry.path().filename().string() + (json ? " as JSON" : " as text"));
      std::string timelines[2];
      for (const bool everyFrame : {false, true}) {
        TempDir data;
        std::istringstream in;
        std::ostringstream out, err;
        PlayOptions options;
        options.run.dataDir = data.path().string();
        options.run.fresh = true;
        options.run.json = json;
        options.run.show = "all";
        options.script = entry.path().string();
        PlayCommand play(in, out, err, false);
        const int status = play.Play(options, [everyFrame](GameSession& session, PlaytestRunner&) {
          if (everyFrame) session.SetAfterFrame(LookEveryFrame);
        });
        ASSERT_EQ(status, 0) << err.str();
        timelines[everyFrame] = out.str();
      }
      EXPECT_THAT(timelines[0], ::testing::HasSubstr(json ? "\"kind\":\"ui\"" : "] ui "));
      EXPECT_EQ(timelines[0], timelines[1]);
    }
  }
}

}  // namespace
}  // namespace kestrel
