/*
 * Keeps the subscriber list behind the advert notices and the pointer to the bound service. Each
 * kind of handler is stored in one form that takes a placement, so Raise can treat them alike.
 * AdSubscriptions collects the ids a listener received and ends them together.
 */
#include "platform/AdService.h"

#include <algorithm>

namespace kestrel {

namespace {
AdService* g_service = nullptr;
}

void AdService::Bind(AdService* service) { g_service = service; }
AdService* AdService::Current() { return g_service; }

int AdService::OnInterstitialShown(PlacementHandler handler) {
  return Subscribe(AdNotice::InterstitialShown, std::move(handler));
}

int AdService::OnInterstitialFailedToShow(PlacementHandler handler) {
  return Subscribe(AdNotice::InterstitialFailedToShow, std::move(handler));
}

int AdService::OnInterstitialLoaded(Handler handler) {
  return Subscribe(AdNotice::InterstitialLoaded, IgnorePlacement(std::move(handler)));
}

int AdService::OnRewardedVideoCompleted(Handler handler) {
  return Subscribe(AdNotice::RewardedVideoCompleted, IgnorePlacement(std::move(handler)));
}

int AdService::OnNativeAdShown(Handler handler) {
  return Subscribe(AdNotice::NativeAdShown, IgnorePlacement(std::move(handler)));
}

void AdService::Unsubscribe(int id) {
  std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

void AdService::Raise(AdNotice notice, int placement) {
  // Handlers may change the list, so walk a copy and skip the ones removed meanwhile.
  std::vector<Subscription> snapshot;
  for (const Subscription& s : subscriptions_)
    if (s.notice == notice) snapshot.push_back(s);
  // The id is looked up again before each call, since an earlier handler may have removed this
  // one.
  for (const Subscription& s : snapshot)
    if (IsSubscribed(s.id)) s.handler(placement);
}

int AdService::Subscribe(AdNotice notice, PlacementHandler handler) {
  // Ids start at 1, which leaves 0 to mean that nothing was subscribed.
  if (!handler) return 0;
  subscriptions_.push_back({nextId_, notice, std::move(handler)});
  return nextId_++;
}

AdService::PlacementHandler AdService::IgnorePlacement(Handler handler) {
  // Wrapping an empty handler would give a non-empty one, which would pass the check in Subscribe
  // and throw when called.
  if (!handler) return {};
  return [handler = std::move(handler)](int) { handler(); };
}

bool AdService::IsSubscribed(int id) const {
  return std::any_of(subscriptions_.begin(), subscriptions_.end(), [id](const Subscription& s) { return s.id == id; });
}

void AdSubscriptions::Add(AdService& service, int id) {
  // Ids belong to the service that issued them, so those of the previous service are ended before
  // switching.
  if (service_ && service_ != &service) Clear();
  service_ = &service;
  if (id != 0) ids_.push_back(id);
}

void AdSubscriptions::Clear() {
  if (service_)
    for (int id : ids_) service_->Unsubscribe(id);
  // Forgetting the ids and the service makes a second Clear, such as the destructor's, do nothing.
  ids_.clear();
  service_ = nullptr;
}

}  // namespace kestrel
