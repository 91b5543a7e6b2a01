#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RectLayout.h"
#include "support/KestrelProcess.h"
#include "window/Palette.h"
#include "window/Screenshot.h"

namespace kestrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The first mission is played once in the window (under a virtual display) and once headless;
// every test reads the screenshots and timelines of those two runs.
struct Runs {
  std::unique_ptr<TempDir> dir;
  ProcessResult window;
  ProcessResult headless;
  std::string skipped;  // why the window could not run here, if it could not

  fs::path Shot(const std::string& name) const { return dir->path() / "shots" / (name + ".png"); }
};

std::vector<std::string> RunArgs(const fs::path& data) {
  return {"--script", Source("tests/window/first_mission.txt"), "--seed", "1", "--fresh", "--data-dir", data.string()};
}

// Runs the program's window under a virtual display on the virtual clock, with play's `args`.
ProcessResult RunInWindow(const fs::path& shots, const std::vector<std::string>& args) {
  // Under the sanitizers, the display's own libraries keep memory to the end of the process.
  setenv("LSAN_OPTIONS", ("suppressions=" + Source("tests/window/lsan.supp")).c_str(), 0);
  std::vector<std::string> window = {"-a", "-s", "-screen 0 1280x720x24", KESTREL_BINARY, "window",
                                     "--fixed-step", "--screenshot-dir", shots.string()};
  window.insert(window.end(), args.begin(), args.end());
  return RunProgram("xvfb-run", window);
}

// Why a window run could not show anything here, or nothing when it could.
std::string NoDisplay(const ProcessResult& window) {
  if (window.err.find("cannot start xvfb-run") != std::string::npos) return "xvfb-run is not installed";
  if (window.err.find("xvfb-run: error") != std::string::npos ||
      window.err.find("cannot open the window") != std::string::npos)
    return window.err;
  return "";
}

Runs& TheRuns() {
  static Runs runs = [] {
    Runs r;
    r.dir = std::make_unique<TempDir>();
    r.window = RunInWindow(r.dir->path() / "shots", RunArgs(r.dir->path() / "window"));
    r.skipped = NoDisplay(r.window);
    r.headless = RunKestrel([&] {
      std::vector<std::string> play = {"play"};
      for (const std::string& a : RunArgs(r.dir->path() / "headless")) play.push_back(a);
      return play;
    }());
    return r;
  }();
  return runs;
}

class FirstMissionInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TheRuns().skipped.empty()) GTEST_SKIP() << "no display server can start here: " << TheRuns().skipped;
    ASSERT_EQ(TheRuns().window.status, 0) << TheRuns().window.err;
  }

};

Picture ReadShot(const fs::path& file) {
  std::string error;
  Picture picture = ReadPng(file.string(), error);
  EXPECT_TRUE(error.empty()) << error;
  return picture;
}

Picture Shot(const std::string& name) { return ReadShot(TheRuns().Shot(name)); }

bool Near(std::uint32_t pixel, const Color& c, int tolerance = 4) {
  return std::abs(Picture::Red(pixel) - int(c.r * 255.f + 0.5f)) <= tolerance &&
         std::abs(Picture::Green(pixel) - int(c.g * 255.f + 0.5f)) <= tolerance &&
         std::abs(Picture::Blue(pixel) - int(c.b * 255.f + 0.5f)) <= tolerance;
}

int CountIn(const Picture& picture, const ScreenRect& rect, const std::function<bool(std::uint32_t)>& test) {
  int count = 0;
  for (int y = int(rect.min.y); y < int(rect.max().y); ++y)
    for (int x = int(rect.min.x); x < int(rect.max().x); ++x) count += test(picture.At(x, y));
  return count;
}

// A scene as the content lays it out, for where its objects are on the screen.
struct SceneLayout {
  Engine engine;
  ContentLibrary library{ContentLibrary::DefaultContentDir(), engine.assets()};
  std::unique_ptr<Scene> scene;
  explicit SceneLayout(const std::string& name) {
    library.Open();
    std::string error;
    scene = library.BuildScene(name, error);
    EXPECT_TRUE(scene) << error;
  }
  const GameObject* Find(const std::string& root, const std::string& path) const {
    const GameObject* top = scene ? scene->FindRoot(root) : nullptr;
    return top ? top->FindChild(path) : nullptr;
  }
};

// The object's picture fills the rectangle its layout gives it, with its text written inside
// (within a button's frame), and does not run on to the left of it.
void ExpectDrawnWhereItsLayoutPutsIt(const Picture& shot, const GameObject* object) {
  ASSERT_NE(object, nullptr);
  const ScreenRect rect = RectLayout::RectOf(*object, {float(kWidth), float(kHeight)});
  ASSERT_GE(rect.min.x, 40.f) << object->name << ": a label placed away from the screen's left edge";
  const Image* image = object->GetComponent<Image>();
  ASSERT_NE(image, nullptr) << object->name;
  const Color picture = Palette::SpriteColour(image->activeSprite().get());
  const int area = int(rect.size.x * rect.size.y);
  const int pictureColoured = CountIn(shot, rect, [&](std::uint32_t p) { return Near(p, picture); });
  const ScreenRect inside{rect.min + 4.f, rect.size - 8.f};
  const int text = CountIn(shot, inside, [](std::uint32_t p) {
    return std::max({Picture::Red(p), Picture::Green(p), Picture::Blue(p)}) < 110;
  });
  EXPECT_GT(pictureColoured, area / 2) << object->name << ": its picture fills its rectangle";
  EXPECT_GT(text, 40) << object->name << ": its text is written inside it";
  const ScreenRect beside{{rect.min.x - 40.f, rect.min.y}, {30.f, rect.size.y}};
  EXPECT_LT(CountIn(shot, beside, [&](std::uint32_t p) { return Near(p, picture); }), int(beside.size.y))
      << object->name << ": and nowhere beside it";
}

void TheWindowTimelineIsTheHeadlessOneByteForByte() {
  ASSERT_EQ(TheRuns().headless.status, 0) << TheRuns().headless.err;
  EXPECT_FALSE(TheRuns().window.out.empty());
  EXPECT_EQ(TheRuns().window.out, TheRuns().headless.out);
}

void EveryStepLeavesAPictureThatIsNotBlank() {
  for (const char* name : {"menu", "level", "enemy", "kill", "complete"}) {
    const Picture shot = Shot(name);
    ASSERT_EQ(shot.width, kWidth) << name;
    ASSERT_EQ(shot.height, kHeight) << name;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < kHeight; y += 8)
      for (int x = 0; x < kWidth; x += 8) colours.insert(shot.At(x, y) & 0xf0f0f0);
    EXPECT_GE(colours.size(), 6u) << name << " looks blank";
  }
}

void TheMenuShowsTheCoinLabelWhereItsLayoutPutsIt() {
  const SceneLayout menu("MM");
  ExpectDrawnWhereItsLayoutPutsIt(Shot("menu"), menu.Find("Canvas", "Home/Coins"));
}

void TheCrosshairIsAtTheCentre() {
  const Picture shot = Shot("level");
  const auto white = [](std::uint32_t p) {
    return Picture::Red(p) > 230 && Picture::Green(p) > 230 && Picture::Blue(p) > 230;
  };
  EXPECT_TRUE(white(shot.At(kWidth / 2, kHeight / 2)));
  // Its four bars stand off the centre, with a gap before them.
  for (auto [dx, dy] : {std::pair{0, -14}, {0, 14}, {-14, 0}, {14, 0}})
    EXPECT_TRUE(white(shot.At(kWidth / 2 + dx, kHeight / 2 + dy))) << dx << "," << dy;
}

void TheEnemyStandsInFrontOfTheCameraInItsColour() {
  const Picture shot = Shot("enemy");
  const ScreenRect aroundTheCrosshair{{kWidth / 2.f - 30, kHeight / 2.f - 30}, {60, 60}};
  // Lit and shaded, the pistol soldier's red; the crosshair's own pure red does not count.
  const int enemy = CountIn(shot, aroundTheCrosshair, [](std::uint32_t p) {
    const int r = Picture::Red(p), g = Picture::Green(p), b = Picture::Blue(p);
    return r > 60 && r > 2 * g && r > 2 * b && g > 4;
  });
  EXPECT_GT(enemy, 30);
}

void TheCompleteScreenCoversTheMission() {
  const Picture kill = Shot("kill");
  const Picture complete = Shot("complete");
  int changed = 0;
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4) changed += kill.At(x, y) != complete.At(x, y);
  EXPECT_GT(changed, (kWidth / 4) * (kHeight / 4) / 2);
}

// One run in the window serves every check: it is the slow part.
TEST_F(FirstMissionInWindow, PlaysFromTheConsentGateToTheMissionCompleteScreen) {
  {
    SCOPED_TRACE("TheWindowTimelineIsTheHeadlessOneByteForByte");
    TheWindowTimelineIsTheHeadlessOneByteForByte();
  }
  {
    SCOPED_TRACE("EveryStepLeavesAPictureThatIsNotBlank");
    EveryStepLeavesAPictureThatIsNotBlank();
  }
  {
    SCOPED_TRACE("TheMenuShowsTheCoinLabelWhereItsLayoutPutsIt");
    TheMenuShowsTheCoinLabelWhereItsLayoutPutsIt();
  }
  {
    SCOPED_TRACE("TheCrosshairIsAtTheCentre");
    TheCrosshairIsAtTheCentre();
  }
  {
    SCOPED_TRACE("TheEnemyStandsInFrontOfTheCameraInItsColour");
    TheEnemyStandsInFrontOfTheCameraInItsColour();
  }
  {
    SCOPED_TRACE("TheCompleteScreenCoversTheMission");
    TheCompleteScreenCoversTheMission();
  }
}

// The weapon store and a team match's result screen, in a run of their own: on a copy of the
// content whose match clock runs 5 seconds, so that the clock ends the match.
TEST(StoreAndTeamMatchInWindow, DrawTheStoreAndTheResultScreenWhereTheirLayoutsPutThem) {
  TempDir dir;
  const fs::path content = dir.path() / "content";
  fs::copy(Source("content"), content, fs::copy_options::recursive);
  const fs::path match = content / "templates" / "TeamMatch.json";
  std::string text = ReadFile(match);
  const std::string clock = "\"type\": \"TDMTimeHandlerScript\",";
  const std::size_t at = text.find(clock);
  ASSERT_NE(at, std::string::npos) << "the match clock of " << match;
  text.insert(at + clock.size(), " \"time\": 5,");
  WriteFile(match, text);
  // A returning player, past the menu tutorial, whose home screen offers the store.
  const std::string data = (dir.path() / "data").string();
  ASSERT_EQ(RunKestrel({"prefs", "--data-dir", data, "set", "MMTutorial", "1", "--int"}).status, 0);
  const fs::path shots = dir.path() / "shots";
  const ProcessResult window =
      RunInWindow(shots, {"--script", Source("tests/window/store_and_team_match.txt"), "--seed", "1", "--data-dir",
                          data, "--content", content.string()});
  if (const std::string why = NoDisplay(window); !why.empty()) GTEST_SKIP() << "no display server can start here: " << why;
  ASSERT_EQ(window.status, 0) << window.err;
  {
    const SceneLayout store("WeaponSelection");
    ExpectDrawnWhereItsLayoutPutsIt(ReadShot(shots / "store.png"), store.Find("Canvas", "Store/PriceTag"));
  }
  const SceneLayout level("GamePlay_Env_1");
  ExpectDrawnWhereItsLayoutPutsIt(ReadShot(shots / "result.png"),
                                  level.Find("TeamMatchSetUp", "TeamMatch/TeamMatchCanvas/ResultScreen/BtnNext"));
}

}  // namespace
}  // namespace kestrel::testing
