/*
 * Records frame times in drawing order and works out percentiles on copies of them, so that the
 * order RecentMedian cuts its tail from is never disturbed.
 */
#include "window/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace kestrel {

void FrameStats::Add(double milliseconds) { all_.push_back(milliseconds); }

double FrameStats::RecentMedian() const {
  const std::size_t from = all_.size() > kRecent ? all_.size() - kRecent : 0;
  return Percentile(std::vector<double>(all_.begin() + static_cast<std::ptrdiff_t>(from), all_.end()), 0.5);
}

double FrameStats::Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  // The rank counts from 1, the index from 0: 120 samples at 0.5 give rank 60 and index 59; at
  // 0.99, 118.8 rounds up to rank 119, index 118.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
  const std::size_t index = std::min(samples.size() - 1, rank > 0 ? rank - 1 : 0);
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return samples[index];
}

}  // namespace kestrel
