// Two processes on one data directory: the second game is refused with the owner's id, a read
// works meanwhile, and a write waits for the game to end and is then kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/DataDirectory.h"
#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProcessResult;
using testing::RunKestrel;

// Polls until the condition holds, for at most a minute (a loaded machine, a sanitized build).
bool Eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(OneProcessPerStoreTest, ASecondGameIsRefusedAndAWriteDuringARunIsKeptAfterIt) {
  testing::TempDir dir;
  const std::string data = dir.path().string();
  // Far more missions than the test lasts: it is stopped once it has served.
  testing::KestrelProcess game(
      {"autoplay", "story", "--missions", "10000", "--fresh", "--data-dir", data, "--show", "scene"});
  const std::string owner = std::to_string(game.pid()) + "\n";
  ASSERT_TRUE(Eventually([&] { return testing::ReadFile(dir.path() / kLockFileName) == owner; })) << game.err();

  const std::string inUse = "data directory " + data + " is in use by process " + std::to_string(game.pid());
  // Refused before it touches anything: a fresh start would have emptied the store.
  ProcessResult second = RunKestrel({"autoplay", "story", "--fresh", "--data-dir", data});
  EXPECT_EQ(second.status, 3);
  EXPECT_THAT(second.err, HasSubstr(inUse));
  EXPECT_THAT(second.err, Not(HasSubstr("damaged")));
  EXPECT_EQ(second.out, "");

  ProcessResult read = RunKestrel({"prefs", "--data-dir", data, "get", "v1.0"});
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, "1\n");

  testing::KestrelProcess write({"prefs", "--data-dir", data, "set", "haveCoins", "77777"});
  ASSERT_TRUE(Eventually([&] { return write.err().find("waiting up to") != std::string::npos; })) << write.err();
  EXPECT_THAT(write.err(), HasSubstr(inUse));
  game.Stop();
  game.Wait();
  ProcessResult written = write.Wait();
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_THAT(written.err, Not(HasSubstr("damaged")));
  EXPECT_EQ(RunKestrel({"prefs", "--data-dir", data, "get", "haveCoins"}).out, "77777\n");
}

}  // namespace
}  // namespace kestrel
