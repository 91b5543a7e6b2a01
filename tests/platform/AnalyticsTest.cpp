/*
 * Checks that progression events sent through static calls reach the bound service, which stamps
 * them with its clock, tells a listener and appends them to a file as JSON lines. Each test has a
 * service of its own whose clock reads now_, so assigning now_ sets the time of the next event.
 * Events are also kept in memory, so a file that cannot be opened loses none of them.
 */
#include "platform/Analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/Log.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("kestrel-analytics-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    analytics_.SetClock([this] { return now_; });
    Analytics::Bind(&analytics_);
    Log::Bind(&log_);
  }
  void TearDown() override {
    // Both bindings point at members of this fixture, so they are cleared before it is destroyed.
    Analytics::Bind(nullptr);
    Log::Bind(nullptr);
    fs::remove_all(dir_);
  }

  static std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir_;
  double now_ = 0;
  Analytics analytics_;
  LogSinks log_;
};

TEST_F(AnalyticsTest, FacadeKeepsEventsWithGameTimeAndTellsTheListener) {
  std::vector<std::string> heard;
  analytics_.SetListener([&](const AnalyticsEvent& e) { heard.push_back(e.text); });

  Analytics::Initialize();
  now_ = 12.5;
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "On Play Button Click!");
  now_ = 40;
  Analytics::NewProgressionEvent(ProgressionStatus::Fail, "lost");

  EXPECT_TRUE(analytics_.IsStarted());
  ASSERT_EQ(analytics_.Events().size(), 2u);
  EXPECT_EQ(analytics_.Events()[0].status, ProgressionStatus::Start);
  EXPECT_EQ(analytics_.Events()[0].text, "On Play Button Click!");
  EXPECT_DOUBLE_EQ(analytics_.Events()[0].time, 12.5);
  EXPECT_EQ(analytics_.Events()[1].status, ProgressionStatus::Fail);
  EXPECT_DOUBLE_EQ(analytics_.Events()[1].time, 40);
  EXPECT_EQ(heard, (std::vector<std::string>{"On Play Button Click!", "lost"}));
}

TEST_F(AnalyticsTest, FacadeDropsCallsWhileNoServiceIsBound) {
  Analytics::Bind(nullptr);
  Analytics::Initialize();
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "dropped");

  EXPECT_EQ(Analytics::Current(), nullptr);
  EXPECT_FALSE(analytics_.IsStarted());
  EXPECT_TRUE(analytics_.Events().empty());
}

TEST_F(AnalyticsTest, AppendsOneJsonLinePerEventWhateverTheText) {
  fs::path file = dir_ / "analytics.jsonl";
  // The temporary stream closes at the end of the statement, so this line is in the file before
  // the service opens it, and has to survive there.
  std::ofstream(file) << "{\"event\":\"earlier run\"}\n";
  analytics_.SetOutputFile(file.string());

  // Quotes, a line break and what looks like a second event: written unescaped, this would split
  // the line or add fields.
  const std::string tricky = "Mode :  \"3\"\n  Selected}, {\"event\":\"forged\"";
  now_ = 3.25;
  analytics_.Record(ProgressionStatus::Start, tricky);
  now_ = 4;
  analytics_.Record(ProgressionStatus::Complete, "bad byte \xff here");

  std::vector<std::string> lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "{\"event\":\"earlier run\"}");
  nlohmann::json first = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(first, (nlohmann::json{{"event", "progression"}, {"status", "start"}, {"text", tricky}, {"time", 3.25}}));
  nlohmann::json second = nlohmann::json::parse(lines[2]);
  EXPECT_EQ(second["status"], "complete");
  // The byte 0xff cannot occur in UTF-8 and is written as U+FFFD, the three bytes EF BF BD, so the
  // line stays valid JSON.
  EXPECT_EQ(second["text"], "bad byte \xEF\xBF\xBD here");
}

TEST_F(AnalyticsTest, UnwritableFileIsLoggedAndEventsStayInMemory) {
  // Nothing creates this folder, so the file cannot be opened.
  analytics_.SetOutputFile((dir_ / "missing-folder" / "analytics.jsonl").string());
  analytics_.Record(ProgressionStatus::Start, "kept");

  EXPECT_TRUE(log_.Contains("Analytics: cannot open"));
  ASSERT_EQ(analytics_.Events().size(), 1u);
  EXPECT_EQ(analytics_.Events()[0].text, "kept");
}

}  // namespace
}  // namespace kestrel
