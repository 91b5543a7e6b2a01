/*
 * Forwards advert requests by type and method name, so this code does not depend on the AdsManager
 * class. The public methods all go through Call, which looks up the type, then a manager object,
 * then makes the call.
 */
#include "adverts/AdvertSeam.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
constexpr const char* kAdvertManagerType = "AdsManager";
}  // namespace

void AdvertSeam::ShowBanner() { Call("ShowBanner", 0, false); }

void AdvertSeam::HideBanner() { Call("HideBanner", 0, false); }

void AdvertSeam::ShowInterstitial(AdPlacement placement) { Call("ShowInterstitial", int(placement), true); }

void AdvertSeam::LoadRewardedVideo() { Call("LoadRewardedVideo", 0, false); }

void AdvertSeam::Call(const std::string& method, int argument, bool hasArgument) {
  // Checked first, to tell a missing registration, an error, from a scene that merely has no
  // manager.
  if (!TypeRegistry::Find(kAdvertManagerType)) {
    Log::Error(std::string(kNotRegistered) + "; " + method + " is not made");
    return;
  }
  Component* manager = Engine::Current().FindObjectOfTypeName(kAdvertManagerType);
  if (!manager) {
    Log::Info(std::string("No ") + kAdvertManagerType + " in the scene; " + method + " is skipped");
    return;
  }
  // Without an argument the 0 passed in is ignored and an empty Arg is sent.
  TypeRegistry::Call(*manager, method, hasArgument ? Arg(argument) : Arg{});
}

}  // namespace kestrel
