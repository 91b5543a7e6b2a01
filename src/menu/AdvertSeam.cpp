#include "menu/AdvertSeam.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

constexpr const char* kAdvertManagerType = "AdsManager";

// The first active advert manager of the loaded scenes, if the type exists and one is there.
Component* FindAdvertManager() {
  const TypeInfo* type = TypeRegistry::Find(kAdvertManagerType);
  if (!type) return nullptr;
  Component* found = nullptr;
  Engine::Current().ForEachActive([&](GameObject& object) {
    for (const auto& component : object.components())
      if (!found && component->typeInfo() == type) found = component.get();
    return found == nullptr;
  });
  return found;
}

}  // namespace

void AdvertSeam::ShowBanner() {
  if (Component* manager = FindAdvertManager()) TypeRegistry::Call(*manager, "ShowBanner", {});
}

void AdvertSeam::ShowInterstitial(int placement) {
  if (Component* manager = FindAdvertManager()) TypeRegistry::Call(*manager, "ShowInterstitial", placement);
}

}  // namespace kestrel
