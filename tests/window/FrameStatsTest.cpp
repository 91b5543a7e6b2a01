#include <gtest/gtest.h>

#include "window/FrameStats.h"

namespace kestrel {
namespace {

TEST(FrameStatsTest, MedianAndNinetyNinthPercentileByNearestRank) {
  FrameStats stats;
  EXPECT_EQ(stats.Median(), 0);
  for (int i = 100; i >= 1; --i) stats.Add(i);
  EXPECT_EQ(stats.Median(), 50);
  EXPECT_EQ(stats.P99(), 99);
  stats.Add(1000);  // one stall moves the tail, not the middle
  EXPECT_EQ(stats.Median(), 51);
  EXPECT_EQ(stats.P99(), 100);
  // The overlay's figure follows the last frames only.
  for (std::size_t i = 0; i < FrameStats::kRecent; ++i) stats.Add(5);
  EXPECT_EQ(stats.RecentMedian(), 5);
}

}  // namespace
}  // namespace kestrel
