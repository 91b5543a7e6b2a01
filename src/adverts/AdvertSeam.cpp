#include "adverts/AdvertSeam.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
constexpr const char* kAdvertManagerType = "AdsManager";
Component* FindAdvertManager() { return Engine::Current().FindObjectOfTypeName(kAdvertManagerType); }
}  // namespace

void AdvertSeam::ShowBanner() {
  if (Component* manager = FindAdvertManager()) TypeRegistry::Call(*manager, "ShowBanner", {});
}

void AdvertSeam::ShowInterstitial(int placement) {
  if (Component* manager = FindAdvertManager()) TypeRegistry::Call(*manager, "ShowInterstitial", placement);
}

}  // namespace kestrel
