// The lists the runtime keeps of what happened hold only the latest entries, so that a long run
// does not grow without end; observers still hear of every entry.
#include <gtest/gtest.h>

#include <string>

#include "platform/Analytics.h"
#include "platform/AudioOutput.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace kestrel {
namespace {

// With 500 entries more than a list can hold, entries 0 to 499 must have been dropped by the end
// and entry 500 must be the oldest one left.
constexpr std::size_t kMany = History<int>::kCapacity + 500;

TEST(HistoryTest, EveryRuntimeListKeepsTheLatestEntriesOnly) {
  Engine engine;
  int heard = 0;
  // Set before the loop so that the count starts with the first record; it has to reach kMany
  // although the list itself stops at its capacity.
  engine.Module<AudioOutput>().onPlay = [&](const AudioPlay&) { ++heard; };
  for (std::size_t i = 0; i < kMany; ++i) {
    const std::string n = std::to_string(i);
    Log::Info("line " + n);
    engine.analytics().Record(ProgressionStatus::Start, "event " + n);
    engine.Module<AudioOutput>().Record(AudioPlay{"Speaker", "Untagged", "clip " + n});
    Device::OpenURL("https://example.com/" + n);
  }
  const std::string last = std::to_string(kMany - 1);
  const std::string oldestKept = std::to_string(kMany - History<int>::kCapacity);

  // The text checks below also need the log to hold the loop's lines alone: if Record or OpenURL
  // logged a line of its own, the entries at both ends would shift.
  EXPECT_EQ(engine.log().Lines().size(), History<int>::kCapacity);
  EXPECT_EQ(engine.log().Lines().back().text, "line " + last);
  EXPECT_EQ(engine.log().Lines()[0].text, "line " + oldestKept);
  EXPECT_EQ(engine.analytics().Events().size(), History<int>::kCapacity);
  EXPECT_EQ(engine.analytics().Events().back().text, "event " + last);
  EXPECT_EQ(engine.Module<AudioOutput>().plays().size(), History<int>::kCapacity);
  EXPECT_EQ(engine.Module<AudioOutput>().plays()[0].clip, "clip " + oldestKept);
  EXPECT_EQ(engine.Module<Device>().openedUrls.size(), History<int>::kCapacity);
  EXPECT_EQ(engine.Module<Device>().openedUrls.back(), "https://example.com/" + last);
  EXPECT_EQ(heard, int(kMany));
}

}  // namespace
}  // namespace kestrel
