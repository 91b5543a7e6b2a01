/*
 * Imitates an advert provider with timed loads, seeded random outcomes and reports to an optional
 * observer. Each kind of advert has one slot, which goes from empty through waiting or loading to
 * ready; a native advert is shown as soon as it loads. Showing one of the other two empties its
 * slot and takes the single place on screen until its time is up. Time advances only through
 * Update, which completes whatever has become due, so the caller has to keep calling it. Outcomes
 * go out through Notify or, where there is no notice for them, through Report alone.
 */
#include "platform/SimulatedAdService.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/Log.h"

namespace kestrel {

namespace {

// Negative or undefined times become 0 and the fill rate is kept within [0, 1].
double NonNegative(double seconds) { return seconds > 0 ? seconds : 0.0; }

// NonNegative runs before the clamp because an undefined rate fails its comparison and becomes 0,
// while clamp would let it through. Times get no upper limit here; that limit applies to parsed
// text.
SimulatedAdSettings Sanitized(SimulatedAdSettings s) {
  s.initLatency = NonNegative(s.initLatency);
  s.fillRate = std::clamp(NonNegative(s.fillRate), 0.0, 1.0);
  s.loadLatency = NonNegative(s.loadLatency);
  s.interstitialLength = NonNegative(s.interstitialLength);
  s.rewardedVideoLength = NonNegative(s.rewardedVideoLength);
  s.closeRate = std::clamp(NonNegative(s.closeRate), 0.0, 1.0);
  return s;
}

// The upper limit, in seconds, for times given as text.
constexpr double kLongestSeconds = 600;
// How much of a rewarded video plays before the player closes it early.
constexpr double kEarliestClose = 0.1;
constexpr double kLatestClose = 0.9;

// Ties a name in the settings text to the member it sets, so Parse can write any setting through
// one pointer to member.
struct SettingKey {
  const char* name;
  double SimulatedAdSettings::*value;
  double most;
};

// Parse takes its names and limits from this table, but its error message lists the names by hand
// and prints the limit as a whole number.
constexpr SettingKey kSettingKeys[] = {
    {"fill", &SimulatedAdSettings::fillRate, 1},
    {"close", &SimulatedAdSettings::closeRate, 1},
    {"latency", &SimulatedAdSettings::loadLatency, kLongestSeconds},
    {"init", &SimulatedAdSettings::initLatency, kLongestSeconds},
    {"interstitial", &SimulatedAdSettings::interstitialLength, kLongestSeconds},
    {"video", &SimulatedAdSettings::rewardedVideoLength, kLongestSeconds},
};

const SettingKey* FindSettingKey(const std::string& name) {
  for (const SettingKey& key : kSettingKeys)
    if (name == key.name) return &key;
  return nullptr;
}

// The entire text has to be the number: reading must succeed and stop at the end, so "0.5" passes
// while "0.5x", "5 " and an empty text fail. Values outside 0 to `most` are refused, not clamped.
std::optional<double> NumberIn(const std::string& text, double most) {
  std::istringstream in(text);
  double value = 0;
  if (!(in >> value) || !in.eof() || !std::isfinite(value) || value < 0 || value > most) return std::nullopt;
  return value;
}

const char* NoticeName(AdNotice notice) {
  switch (notice) {
    case AdNotice::InterstitialShown: return "interstitial shown";
    case AdNotice::InterstitialFailedToShow: return "interstitial failed to show";
    case AdNotice::InterstitialLoaded: return "interstitial loaded";
    case AdNotice::RewardedVideoCompleted: return "rewarded video completed";
    case AdNotice::NativeAdShown: return "native advert shown";
  }
  return "unknown notice";
}

// The other notices are reported without a placement number.
bool CarriesPlacement(AdNotice notice) {
  return notice == AdNotice::InterstitialShown || notice == AdNotice::InterstitialFailedToShow;
}

std::string Placed(const std::string& what, int placement) {
  return what + " (placement " + std::to_string(placement) + ")";
}

}  // namespace

const char* SimulatedAdService::KindName(Kind kind) {
  switch (kind) {
    case Kind::Interstitial: return "interstitial";
    case Kind::RewardedVideo: return "rewarded video";
    case Kind::NativeAd: return "native advert";
  }
  return "advert";
}

// Reads comma-separated name=value pairs over the default settings, so an empty text gives the
// defaults and names left out keep theirs. A repeated name takes its last value:
// "fill=0.2,fill=0.8" gives 0.8. The first bad pair ends the reading, and `error` is written only
// then.
std::optional<SimulatedAdSettings> SimulatedAdSettings::Parse(const std::string& text, std::string& error) {
  SimulatedAdSettings settings;
  std::stringstream pairs(text);
  std::string pair;
  while (std::getline(pairs, pair, ',')) {
    const std::size_t equals = pair.find('=');
    const std::string name = pair.substr(0, equals);
    const SettingKey* key = FindSettingKey(name);
    // Without '=' the name is the whole pair, so a bare "fill" does find a key; the second test
    // turns it down.
    if (!key || equals == std::string::npos) {
      error = "'" + pair + "' is not a setting (fill=, close=, latency=, init=, interstitial=, video=, or none)";
      return std::nullopt;
    }
    const std::optional<double> value = NumberIn(pair.substr(equals + 1), key->most);
    if (!value) {
      error = name + " takes a number from 0 to " + std::to_string(int(key->most)) + ", not '" + pair.substr(equals + 1) + "'";
      return std::nullopt;
    }
    settings.*(key->value) = *value;
  }
  return settings;
}

SimulatedAdService::SimulatedAdService(std::uint32_t seed, SimulatedAdSettings settings)
    : settings_(Sanitized(settings)), random_(seed) {}

void SimulatedAdService::Update(double realNow) {
  // Time never runs backwards: an earlier value leaves the clock where it was.
  if (realNow > now_) now_ = realNow;
  // Initialisation comes before the loads, so that loads released by it can finish in the same
  // call if their time has also passed.
  if (initCalled_ && !initialized_ && now_ >= initReadyAt_) FinishInitialisation();
  for (Kind kind : {Kind::Interstitial, Kind::RewardedVideo, Kind::NativeAd}) {
    const Slot& slot = SlotOf(kind);
    if (slot.state == SlotState::Loading && now_ >= slot.due) FinishLoad(kind);
  }
  if (onScreen_ && now_ >= onScreen_->endsAt) FinishOnScreen();
}

void SimulatedAdService::Initialize(const std::string&, bool devMode, bool consent, int platformCode) {
  // The user signature is an account setting and stays out of the report.
  Report(std::string("initialize: dev mode ") + (devMode ? "on" : "off") + ", consent " + (consent ? "given" : "refused") +
         ", platform " + std::to_string(platformCode));
  // A repeated call is reported but does not restart the waiting time.
  if (initCalled_) return;
  initCalled_ = true;
  initReadyAt_ = now_ + settings_.initLatency;
}

// The placement is ignored, since one loaded interstitial serves whichever placement asks first.
bool SimulatedAdService::IsInterstitialAvailable(int) const { return IsReady(Kind::Interstitial); }

void SimulatedAdService::LoadInterstitial() {
  Report("interstitial requested");
  RequestLoad(Kind::Interstitial);
}

void SimulatedAdService::ShowInterstitial(int placement) {
  Report(Placed("show interstitial", placement));
  // One advert at a time can be on screen. A refusal because of that leaves the loaded
  // interstitial ready for a later attempt.
  if (!IsReady(Kind::Interstitial) || onScreen_) {
    Notify(AdNotice::InterstitialFailedToShow, placement);
    return;
  }
  PutOnScreen(Kind::Interstitial, settings_.interstitialLength);
  Notify(AdNotice::InterstitialShown, placement);
}

bool SimulatedAdService::IsRewardedVideoAvailable(int) const { return IsReady(Kind::RewardedVideo); }

void SimulatedAdService::LoadRewardedVideo() {
  Report("rewarded video requested");
  RequestLoad(Kind::RewardedVideo);
}

void SimulatedAdService::ShowRewardedVideo(int placement) {
  Report(Placed("show rewarded video", placement));
  // Unlike an interstitial, a video that cannot be played causes a report and no notice.
  if (!IsReady(Kind::RewardedVideo) || onScreen_) {
    Report("no rewarded video to play");
    return;
  }
  PutOnScreen(Kind::RewardedVideo, settings_.rewardedVideoLength);
  // An early close is decided at the start. With a length of 30 s and a drawn part of 0.4, the
  // video ends after 12 s, and closedEarly holds back the completion notice.
  if (Chance(settings_.closeRate)) {
    const double part = std::uniform_real_distribution<double>(kEarliestClose, kLatestClose)(random_);
    onScreen_->endsAt = now_ + part * settings_.rewardedVideoLength;
    onScreen_->closedEarly = true;
  }
  Report("rewarded video shown");
}

BannerView SimulatedAdService::CreateBannerView() {
  bannerShown_.push_back(false);
  // The id is the count after adding, so the first view is 1 and its state sits at index id - 1;
  // id 0 names no view.
  return BannerView{static_cast<int>(bannerShown_.size())};
}

void SimulatedAdService::ShowBanner(BannerView view, int placement) {
  Report(Placed("show banner " + std::to_string(view.id), placement));
  SetBanner(view, true);
}

void SimulatedAdService::HideBanner(BannerView view) {
  Report("hide banner " + std::to_string(view.id));
  SetBanner(view, false);
}

void SimulatedAdService::ShowNativeAd() {
  Report("show native advert");
  if (nativeShown_) return;
  // There is no separate show step: FinishLoad marks the native advert as shown once the load is
  // filled.
  RequestLoad(Kind::NativeAd);
}

void SimulatedAdService::HideNativeAd() {
  Report("hide native advert");
  nativeShown_ = false;
  // Emptying the slot also cancels a load under way, as Update completes only slots that are
  // loading.
  SlotOf(Kind::NativeAd).state = SlotState::Empty;
}

// Ends the advert at once without any notice, so a rewarded video closed this way does not count
// as completed.
void SimulatedAdService::CloseAdvert() {
  if (!onScreen_) return;
  const Kind kind = onScreen_->kind;
  onScreen_.reset();
  Report(std::string(KindName(kind)) + " closed before its end");
}

bool SimulatedAdService::IsBannerShown(BannerView view) const {
  return IsKnownBanner(view) && bannerShown_[view.id - 1];
}

void SimulatedAdService::RequestLoad(Kind kind) {
  Slot& slot = SlotOf(kind);
  // A request while one is waiting, loading or ready does nothing, so repeated requests do not
  // push back the due time.
  if (slot.state != SlotState::Empty) return;
  slot.state = initialized_ ? SlotState::Loading : SlotState::WaitingForInit;
  // For a slot that waits for initialisation this time is provisional; FinishInitialisation sets
  // it anew.
  slot.due = now_ + settings_.loadLatency;
}

void SimulatedAdService::FinishInitialisation() {
  initialized_ = true;
  Report("initialised");
  // Loads asked for earlier start the moment initialisation completes.
  for (Slot& slot : slots_) {
    if (slot.state != SlotState::WaitingForInit) continue;
    slot.state = SlotState::Loading;
    // Counted from the moment initialisation was due, not from this Update, so rare updates do not
    // lengthen the wait: ready at 2 with a latency of 1 gives 3, even if Update first runs at 5.
    slot.due = initReadyAt_ + settings_.loadLatency;
  }
}

void SimulatedAdService::FinishLoad(Kind kind) {
  Slot& slot = SlotOf(kind);
  // Empty is the outcome for an unfilled load, which is not retried, and for a native advert; the
  // other kinds are set to ready below.
  slot.state = SlotState::Empty;
  if (!Filled()) {
    Report(std::string(KindName(kind)) + " not filled");
    return;
  }
  switch (kind) {
    case Kind::Interstitial:
      slot.state = SlotState::Ready;
      Notify(AdNotice::InterstitialLoaded);
      break;
    case Kind::RewardedVideo:
      slot.state = SlotState::Ready;
      Report("rewarded video loaded");
      break;
    case Kind::NativeAd:
      nativeShown_ = true;
      Notify(AdNotice::NativeAdShown);
      break;
  }
}

void SimulatedAdService::FinishOnScreen() {
  const Kind kind = onScreen_->kind;
  const bool early = onScreen_->closedEarly;
  // The kind and the early flag are copied before this reset, and the screen is free before the
  // completion notice goes out, so the next advert can be shown in response.
  onScreen_.reset();
  Report(std::string(KindName(kind)) + (early ? " closed before its end" : " closed"));
  if (kind == Kind::RewardedVideo && !early) Notify(AdNotice::RewardedVideoCompleted);
}

void SimulatedAdService::PutOnScreen(Kind kind, double length) {
  // Showing uses up the loaded advert; the next one needs a new request.
  SlotOf(kind).state = SlotState::Empty;
  onScreen_ = OnScreen{kind, now_ + length};
}

bool SimulatedAdService::Filled() { return Chance(settings_.fillRate); }

// Rates of 0 and 1 draw nothing, so that they leave the seeded sequence as it was.
bool SimulatedAdService::Chance(double rate) {
  if (rate >= 1.0) return true;
  if (rate <= 0.0) return false;
  // The draw lies in [0, 1), so a rate of 0.25 succeeds for draws below 0.25.
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate;
}

bool SimulatedAdService::IsKnownBanner(BannerView view) const {
  return view.id >= 1 && static_cast<std::size_t>(view.id) <= bannerShown_.size();
}

void SimulatedAdService::SetBanner(BannerView view, bool shown) {
  if (!IsKnownBanner(view)) {
    Log::Error("Adverts: banner view " + std::to_string(view.id) + " was never created; request skipped");
    return;
  }
  bannerShown_[view.id - 1] = shown;
}

void SimulatedAdService::Notify(AdNotice notice, int placement) {
  std::string name = NoticeName(notice);
  // Reported before it is raised, so the observer sees the notice ahead of anything a listener
  // does in response.
  Report("notice: " + (CarriesPlacement(notice) ? Placed(name, placement) : name));
  Raise(notice, placement);
}

void SimulatedAdService::Report(const std::string& what) const {
  if (observer_) observer_(what);
}

}  // namespace kestrel
