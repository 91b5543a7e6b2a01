#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kestrel::ranks {

// A bucket of requests per client address: `perSecond` come back each second, up to `burst`.
// A rate of 0 or less lets everything through.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}
  bool Allow(const std::string& client, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point last;
  };
  void ForgetIdle(Clock::time_point now);

  double perSecond_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastSweep_{};
};

}  // namespace kestrel::ranks
