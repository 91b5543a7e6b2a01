/*
 * Wires an engine to a timeline and drives it frame by frame. The constructor builds the engine
 * and installs callbacks that turn its events into timeline entries and advert totals. UseContent,
 * if wanted, comes before Boot, which installs the content and opens the first scene; Step then
 * advances one frame at a time. The callbacks hold the timeline by reference, so it must outlive
 * the session.
 */
#include "app/GameSession.h"

#include <cmath>
#include <sstream>

#include "adverts/RewardedVideoClaim.h"
#include "app/ObjectPath.h"
#include "app/ObservedPrefsStore.h"
#include "app/Timeline.h"
#include "app/UiWatcher.h"
#include "platform/AdService.h"
#include "platform/AudioOutput.h"
#include "platform/ContentLibrary.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Text.h"
#include "platform/UiEvents.h"

namespace kestrel {

namespace {

// The advert network gets its own stream of the run's seed.
EngineOptions MakeEngineOptions(SessionOptions& options, Timeline& timeline) {
  // Only the store is moved out of `options`; the constructor still reads the analytics file name
  // from it afterwards.
  std::unique_ptr<PrefsStore> store = std::move(options.store);
  if (!store) store = std::make_unique<MemoryPrefsStore>();
  EngineOptions out;
  out.seed = options.seed;
  out.adService = options.ads.has_value();
  if (options.ads) out.ads = *options.ads;
  // The wrapper goes around whichever store was chosen, so preference events reach the timeline
  // for a given store and for the memory one alike.
  out.prefs = std::make_unique<ObservedPrefsStore>(
      std::move(store), [&timeline](const std::string& what) { timeline.Add(EventKind::Pref, what); });
  return out;
}

// Stream formatting drops trailing zeros: 0.8 gives "0.8", where std::to_string would give
// "0.800000".
std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// "shot from Rifle (one-shot, volume 0.8)": the clip, its source and how it is heard.
std::string DescribePlay(const AudioPlay& play) {
  std::vector<std::string> details;
  if (play.oneShot) details.push_back("one-shot");
  if (play.loop) details.push_back("loop");
  if (play.mute) details.push_back("muted");
  // A muted play is listed as "muted" alone, without a volume. Full volume and normal pitch are
  // left out too, so a plain play has no brackets.
  if (!play.mute && play.heardVolume() != 1.f) details.push_back("volume " + Number(play.heardVolume()));
  if (play.pitch != 1.f) details.push_back("pitch " + Number(play.pitch));
  std::string text = (play.clip.empty() ? "(no clip)" : play.clip) + " from " + play.object;
  // The first detail opens the bracket and later ones follow a comma: "one-shot" and "volume 0.8"
  // become " (one-shot, volume 0.8". The return closes it only if there was a detail.
  for (std::size_t i = 0; i < details.size(); ++i) text += (i == 0 ? " (" : ", ") + details[i];
  return details.empty() ? text : text + ")";
}

}  // namespace

long GameSession::FramesFor(double seconds) {
  // Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s (0.6 of a frame) is 1 and 0.008 s
  // (0.48) is 0. Zero and negative spans give 0.
  return seconds > 0 ? static_cast<long>(std::llround(seconds / kFrameSeconds)) : 0;
}

GameSession::GameSession(SessionOptions options, Timeline& timeline)
    : timeline_(timeline),
      contentDir_(options.contentDir),
      engine_(std::make_unique<Engine>(MakeEngineOptions(options, timeline))) {
  ObserveEngine();
  ObserveServices();
  // After the observers, so that a log that cannot be opened shows in the timeline.
  if (!options.analyticsFile.empty()) engine_->analytics().SetOutputFile(options.analyticsFile);
}

GameSession::~GameSession() {
  // Ended by hand before the other members go: adTotals_, which the advert callbacks write to, is
  // declared after the engine and would otherwise be destroyed first. The timeline lives on, so
  // its pointer to the engine's clock must then be cleared.
  engine_.reset();
  timeline_.SetClock(nullptr);
}

void GameSession::ObserveEngine() {
  Engine& engine = *engine_;
  Timeline& timeline = timeline_;
  // Set before the observers below, so that the entries they add find a clock in place.
  timeline.SetClock(&engine.clock());
  engine.onSceneEvent = [&timeline](const std::string& event, const std::string& scene) {
    // The scene a player sees changes on activation; loads and unloads are detail.
    if (event == "activate")
      timeline.Note(EventKind::Scene, event + " " + scene);
    else
      timeline.Add(EventKind::Scene, event + " " + scene);
  };
  engine.log().Add([&timeline](const LogLine& line) {
    timeline.Add(EventKind::Log, (line.level == LogLevel::Error ? "error: " : "") + line.text);
  });
  engine.Module<UiWatcher>().Attach(&engine, &timeline);
  engine.Module<UiEvents>().onTextChanged = [&timeline](const Text& text) {
    timeline.Add(EventKind::Text, ObjectPath::Of(text.gameObject()) + " \"" + text.text() + "\"");
  };
  engine.Module<AudioOutput>().onPlay = [&timeline](const AudioPlay& play) {
    timeline.Add(EventKind::Sound, DescribePlay(play));
  };
}

// The engine owns the analytics service and the advert network; the timeline listens to both.
void GameSession::ObserveServices() {
  Timeline& timeline = timeline_;
  AdTotals& totals = adTotals_;
  engine_->analytics().SetListener([&timeline](const AnalyticsEvent& e) {
    timeline.Add(EventKind::Analytics, std::string(ToString(e.status)) + " " + e.text);
  });
  engine_->ads().SetObserver([&timeline](const std::string& what) { timeline.Add(EventKind::Ad, what); });
  engine_->ads().OnInterstitialShown([&totals](int) { ++totals.interstitialsShown; });
  // Each payment goes to both the running total and the timeline, so the two must be changed
  // together.
  engine_->Module<RewardedVideoClaim>().onPaid = [&timeline, &totals](const std::string& screen, int coins) {
    totals.videoCoins += coins;
    timeline.Add(EventKind::Ad, "paid " + std::to_string(coins) + " coins for a rewarded video (" + screen + ")");
  };
}

void GameSession::UseContent(std::unique_ptr<ContentLibrary> library) { content_ = std::move(library); }

// An empty string means success. Each step relies on the one before: the scene provider is asked
// for only after the install, and the first failure ends the boot with its reason.
std::string GameSession::Boot() {
  // A library handed over by UseContent is given up to the install; without one, the folder is
  // read from contentDir_.
  std::string faults = content_ ? ContentLibrary::Install(*engine_, std::move(content_))
                                : ContentLibrary::Install(*engine_, contentDir_);
  if (!faults.empty()) return faults;
  SceneProvider* provider = engine_->sceneProvider();
  if (!provider || provider->SceneCount() == 0) return "the build lists no scene to start with";
  const std::string first = provider->SceneNameAt(0);
  if (!engine_->OpenScene(first)) return "the first scene '" + first + "' could not be opened";
  // What the first scene shows is on screen from the start.
  engine_->Module<UiWatcher>().Sample();
  return {};
}

void GameSession::Step() {
  // The frame clock is asked once per step, before the engine runs; with none set, the step is
  // 1/60 s. The after-frame callback therefore sees the finished frame.
  engine_->Step(frameSeconds_ ? frameSeconds_() : kFrameSeconds);
  if (afterFrame_) afterFrame_();
}

}  // namespace kestrel
