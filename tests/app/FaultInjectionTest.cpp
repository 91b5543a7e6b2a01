// The program under faults from outside: content a player would be stuck in, files that fail on
// read, a full disk, a read-only store, an analytics log that cannot be opened. None of them may
// crash, hang, or end in a success that was not one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>

#include <nlohmann/json.hpp>

#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ProcessResult;
using testing::ReadFile;
using testing::RunKestrel;
using testing::TempDir;
using testing::WriteFile;

// A copy of the game's content, to be spoiled by the test.
fs::path CopyContent(const fs::path& where) {
  const fs::path content = where / "content";
  fs::copy(testing::Source("content"), content, fs::copy_options::recursive);
  return content;
}

// Applies `change` to every object of a scene file named `name`.
void EditObject(const fs::path& file, const std::string& name, const std::function<void(nlohmann::json&)>& change) {
  nlohmann::json scene = nlohmann::json::parse(ReadFile(file));
  std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& objects) {
    for (nlohmann::json& object : objects) {
      if (object.value("name", "") == name) change(object);
      if (object.contains("children")) walk(object["children"]);
    }
  };
  walk(scene["objects"]);
  WriteFile(file, scene.dump(1));
}

// A consent button bound to nothing is a content fault; one bound to a call that changes nothing
// the bot can see leaves it tapping in vain until its step's deadline, which no tap moves.
TEST(FaultInjectionTest, AConsentButtonThatDoesNothingFailsTheCheckOrStopsTheBotInTime) {
  TempDir dir;
  const fs::path content = CopyContent(dir.path());
  const fs::path consent = content / "scenes" / "Consent.json";
  const std::string original = ReadFile(consent);
  EditObject(consent, "YesButton", [](nlohmann::json& object) {
    for (nlohmann::json& component : object["components"]) component.erase("onClick");
  });
  const std::string fault =
      "content/scenes/Consent.json: Canvas/ConsentDialog/YesButton: the button is shown on a screen but bound to nothing";
  ProcessResult check = RunKestrel({"check", "--content", content.string()});
  EXPECT_EQ(check.status, 1);
  EXPECT_THAT(check.err, HasSubstr(fault));
  const std::vector<std::string> autoplay = {"autoplay", "story", "--content", content.string(), "--fresh",
                                             "--data-dir", (dir.path() / "data").string()};
  ProcessResult refused = RunKestrel(autoplay);
  EXPECT_EQ(refused.status, 3);
  EXPECT_THAT(refused.err, HasSubstr(fault));

  WriteFile(consent, original);
  EditObject(consent, "YesButton", [](nlohmann::json& object) {
    object["id"] = "yes";
    object["components"].push_back({{"type", "AudioSource"}});
    for (nlohmann::json& component : object["components"])
      if (component["type"] == "Button")
        component["onClick"] = nlohmann::json::array({{{"target", "yes"}, {"component", "AudioSource"}, {"method", "Stop"}}});
  });
  ProcessResult played = RunKestrel(autoplay);
  EXPECT_EQ(played.status, 1) << played.err;
  EXPECT_THAT(played.err, HasSubstr("kestrel: autoplay: waited 60 s for "));
  EXPECT_THAT(played.err, HasSubstr("tapping 'Canvas/ConsentDialog/YesButton'"));
  EXPECT_LT(std::count(played.out.begin(), played.out.end(), '\n'), 2000);
}

TEST(FaultInjectionTest, AContentFileThatFailsOnReadIsAFaultNotACrash) {
  if (!fs::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc";
  TempDir dir;
  const fs::path content = CopyContent(dir.path());
  fs::remove(content / "scenes" / "Splash.json");
  fs::create_symlink("/proc/self/mem", content / "scenes" / "Splash.json");
  ProcessResult check = RunKestrel({"check", "--content", content.string()});
  EXPECT_EQ(check.status, 1);
  EXPECT_THAT(check.err, HasSubstr("content/scenes/Splash.json: the file cannot be read (Input/output error)"));
}

TEST(FaultInjectionTest, AnAnalyticsLogThatCannotBeOpenedIsReported) {
  TempDir dir;
  fs::create_directories(dir.path() / "analytics.jsonl");
  ProcessResult played = RunKestrel({"play", "--data-dir", dir.path().string()}, "wait 1\nquit\n");
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_THAT(played.err, HasSubstr("the analytics log " + (dir.path() / "analytics.jsonl").string() +
                                    " cannot be opened"));
  EXPECT_THAT(played.out, HasSubstr("error: Analytics: cannot open"));
}

// A shell in a user and mount namespace of its own, where the test can mount a small tmpfs; the
// commands get the data directory as $1 and the program as $2.
struct Sandboxed {
  int status = -1;
  std::string out;
  std::string err;
};

bool CanSandbox() { return std::system("unshare -rm true >/dev/null 2>&1") == 0; }

Sandboxed InSandbox(const TempDir& dir, const std::string& commands) {
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  const fs::path script = dir.path() / "sandbox.sh";
  WriteFile(script, commands);
  const std::string line = "unshare -rm sh '" + script.string() + "' '" + data.string() + "' '" + KESTREL_BINARY +
                           "' >'" + (dir.path() / "out").string() + "' 2>'" + (dir.path() / "err").string() + "'";
  const int raw = std::system(line.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir.path() / "out"), ReadFile(dir.path() / "err")};
}

// On a 64 KB disk the store soon takes no more writes. The game plays on with what it wrote,
// shows each failure as an error, and the run fails at the end saying how much was not saved.
TEST(FaultInjectionTest, AFullDiskIsNeverReportedAsSuccess) {
  if (!CanSandbox()) GTEST_SKIP() << "no user namespaces to mount a small disk in";
  TempDir dir;
  Sandboxed run = InSandbox(dir, R"(mount -t tmpfs -o size=64k tmpfs "$1" || exit 99
exec "$2" autoplay story --missions 1 --data-dir "$1" --show log
)");
  ASSERT_NE(run.status, 99) << run.err;
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_THAT(run.out, HasSubstr("error: could not save"));
  EXPECT_THAT(run.out, HasSubstr("database or disk is full"));
  EXPECT_THAT(run.out, HasSubstr("mission 1: environment 1 level 1 won"));
  EXPECT_THAT(run.err, ::testing::ContainsRegex("kestrel: [0-9]+ writes were not saved to the preference store"));
}

TEST(FaultInjectionTest, AStoreOnAReadOnlyDiskIsCalledReadOnlyAndStillReads) {
  if (!CanSandbox()) GTEST_SKIP() << "no user namespaces to mount a read-only disk in";
  TempDir dir;
  Sandboxed run = InSandbox(dir, R"(mount -t tmpfs -o size=1m tmpfs "$1" || exit 99
"$2" prefs --data-dir "$1" set haveCoins 5 >/dev/null || exit 98
mount -o remount,ro "$1" || exit 99
"$2" prefs --data-dir "$1" get haveCoins || exit 97
exec "$2" play --data-dir "$1" </dev/null
)");
  ASSERT_NE(run.status, 99) << run.err;
  EXPECT_EQ(run.out, "5\n");
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_THAT(run.err, HasSubstr("Read-only file system"));
  EXPECT_THAT(run.err, ::testing::Not(HasSubstr("damaged")));
}

}  // namespace
}  // namespace kestrel
