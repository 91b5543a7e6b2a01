// Two players' games submit to one rank service started by the test, and the second one's
// ranking screen shows both in their places; its recording replays with no service at all.
#include <gtest/gtest.h>

#include <fstream>

#include "support/KestrelProcess.h"
#include "support/LoopbackRankService.h"

namespace kestrel::testing {
namespace {

// The service answers in wall time while a headless game runs frames far faster than real
// time, so the wait for the boards is long in game time; it ends as soon as they show.
constexpr const char* kOpenRanks =
    "wait-scene MM 10\n"
    "tap Canvas/Home/RankButton\n"
    "wait-active Canvas/Ranks/KillsBoard 86400\n";
constexpr const char* kRows = "Canvas/Ranks/KillsBoard/Scroll/Content/";
constexpr const char* kHeadshotRows = "Canvas/Ranks/HeadshotBoard/Scroll/Content/";

std::string Write(const TempDir& dir, const std::string& name, const std::string& text) {
  const auto file = dir.path() / name;
  std::ofstream(file) << text;
  return file.string();
}

// A player who has started the game once and has these totals.
std::string Player(const TempDir& dir, const std::string& name, int flag, int kills, int headshots) {
  const std::string data = (dir.path() / name).string();
  const ProcessResult boot = RunKestrel(
      {"play", "--fresh", "--data-dir", data, "--script", KESTREL_SOURCE_DIR "/content/playtests/boot.txt"});
  EXPECT_EQ(boot.status, 0) << boot.out << boot.err;
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"PlayerName", name},
           {"SelectedFlagID", std::to_string(flag)},
           {"PlayerKills", std::to_string(kills)},
           {"PlayerHeadshots", std::to_string(headshots)}}) {
    const ProcessResult set = RunKestrel({"prefs", "--data-dir", data, "set", key, value});
    EXPECT_EQ(set.status, 0) << set.err;
  }
  return data;
}

TEST(RankPlaytest, TwoPlayersSubmitToOneServiceAndTheBoardsShowBothInTheirPlaces) {
  TempDir dir;
  const std::string ava = Player(dir, "Ava", 3, 30, 9);
  const std::string bob = Player(dir, "Bob", 5, 50, 2);
  auto service = std::make_unique<LoopbackRankService>(dir.path() / "ranks.db");

  const std::string first = Write(dir, "ava.txt", std::string(kOpenRanks) + "expect-text " + kRows +
                                                      "Rank_1/Name Ava\nexpect-pref PlayerKillRank 1\nquit\n");
  const ProcessResult avaRun = RunKestrel({"play", "--data-dir", ava, "--ranks", service->url(), "--script", first});
  EXPECT_EQ(avaRun.status, 0) << avaRun.out << avaRun.err;

  const std::string second = Write(
      dir, "bob.txt",
      std::string(kOpenRanks) + "expect-text " + kRows + "Rank_1/Name Bob\nexpect-text " + kRows +
          "Rank_2/Name Ava\nexpect-text " + kRows + "Rank_2/Total 30\nexpect-text " + kHeadshotRows +
          "Rank_1/Name Ava\nexpect-pref PlayerKillRank 1\nexpect-pref PlayerHeadshotRank 2\n"
          "expect-text Canvas/Ranks/KillsOwnPanel/Place 1\nquit\n");
  const std::string recording = (dir.path() / "bob.json").string();
  const ProcessResult bobRun = RunKestrel(
      {"play", "--data-dir", bob, "--ranks", service->url(), "--script", second, "--record", recording});
  EXPECT_EQ(bobRun.status, 0) << bobRun.out << bobRun.err;
  EXPECT_EQ(service->Count("POST /v1/players 201"), 2);

  service.reset();
  const ProcessResult replay = RunKestrel({"replay", recording});
  EXPECT_EQ(replay.status, 0) << replay.out << replay.err;
  std::ifstream in(recording);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"ranks\""), std::string::npos);
  EXPECT_EQ(text.find("token"), std::string::npos);
}

}  // namespace
}  // namespace kestrel::testing
