#include "rankservice/RateLimiter.h"

#include <algorithm>

namespace kestrel::ranks {

bool RateLimiter::Allow(const std::string& client, Clock::time_point now) {
  if (perSecond_ <= 0) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  ForgetIdle(now);
  auto [it, added] = buckets_.try_emplace(client, Bucket{burst_, now});
  Bucket& bucket = it->second;
  const double elapsed = std::chrono::duration<double>(now - bucket.last).count();
  bucket.tokens = std::min(burst_, bucket.tokens + elapsed * perSecond_);
  bucket.last = now;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

// A bucket that has filled up again is the same as none: the table stays as small as the
// number of clients of the last minute.
void RateLimiter::ForgetIdle(Clock::time_point now) {
  if (now - lastSweep_ < std::chrono::minutes(1)) return;
  lastSweep_ = now;
  std::erase_if(buckets_, [&](const auto& entry) {
    return std::chrono::duration<double>(now - entry.second.last).count() * perSecond_ >= burst_;
  });
}

}  // namespace kestrel::ranks
