#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/SimulatedAdService.h"

namespace kestrel {

class PrefsStore;
class Timeline;

struct SessionOptions {
  std::uint64_t seed = 1;
  std::unique_ptr<PrefsStore> store;  // the run's preferences; a memory store when empty
  std::string contentDir;
  std::string analyticsFile;  // empty: events are kept in memory only
};

// One headless run of the game: the engine with its store, the content library, the analytics
// and advert services bound, and every observer of the timeline in place.
class GameSession {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // Whole frames of the virtual clock in a span of real time.
  static long FramesFor(double seconds);

  GameSession(SessionOptions options, Timeline& timeline);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Installs the content and opens the scene at build index 0; the reason when it cannot.
  std::string Boot();
  // One frame on the virtual clock.
  void Step();
  long frame() const { return engine_->clock().frameCount; }

  Engine& engine() { return *engine_; }
  SimulatedAdService& ads() { return engine_->ads(); }

 private:
  void ObserveEngine();
  void ObserveServices();

  Timeline& timeline_;
  std::string contentDir_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace kestrel
