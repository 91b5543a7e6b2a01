#pragma once
#include <cstddef>
#include <vector>

namespace kestrel {

// The times of the frames drawn so far, for the stats overlay and the closing report.
class FrameStats {
 public:
  static constexpr std::size_t kRecent = 120;

  void Add(double milliseconds);
  std::size_t count() const { return all_.size(); }
  // Over every frame so far; 0 before the first.
  double Median() const { return Percentile(all_, 0.5); }
  double P99() const { return Percentile(all_, 0.99); }
  // Over the last kRecent frames.
  double RecentMedian() const;

 private:
  // The value below which that fraction of the samples lie (nearest rank).
  static double Percentile(std::vector<double> samples, double fraction);

  std::vector<double> all_;
};

}  // namespace kestrel
