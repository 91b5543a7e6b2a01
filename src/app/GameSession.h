#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/SimulatedAdService.h"

namespace kestrel {

class ContentLibrary;
class PrefsStore;
class Timeline;

struct SessionOptions {
  std::uint64_t seed = 1;
  std::unique_ptr<PrefsStore> store;  // the run's preferences; a memory store when empty
  std::string contentDir;
  std::string analyticsFile;  // empty: events are kept in memory only
  // The advert network's settings; none: a device without the advert service.
  std::optional<SimulatedAdSettings> ads = SimulatedAdSettings{};
};

// What the adverts of a run came to.
struct AdTotals {
  int interstitialsShown = 0;
  long long videoCoins = 0;  // paid for rewarded videos watched to the end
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

  // The content to install at boot: a library already checked for this run's folder, whose
  // prototypes are kept (otherwise the folder is read afresh).
  void UseContent(std::unique_ptr<ContentLibrary> library);
  // Installs the content and opens the scene at build index 0; the reason when it cannot.
  std::string Boot();
  // One frame: on the virtual clock unless a front end gave the real one.
  void Step();
  // The length of each frame from now on (the real clock of a window), and what runs after
  // each frame (the window drawing it). Neither changes what the game does with a frame.
  void SetFrameClock(std::function<double()> frameSeconds) { frameSeconds_ = std::move(frameSeconds); }
  void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }
  long frame() const { return engine_->clock().frameCount; }

  Engine& engine() { return *engine_; }
  SimulatedAdService& ads() { return engine_->ads(); }
  const AdTotals& adTotals() const { return adTotals_; }

 private:
  void ObserveEngine();
  void ObserveServices();

  Timeline& timeline_;
  std::string contentDir_;
  std::unique_ptr<ContentLibrary> content_;  // until the boot installs it
  std::unique_ptr<Engine> engine_;
  std::function<double()> frameSeconds_;
  std::function<void()> afterFrame_;
  AdTotals adTotals_;
};

}  // namespace kestrel
