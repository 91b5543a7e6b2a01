/*
 * Keeps the application's settings per engine: the static calls for reachability, sleep timeout
 * and platform go through Current() to the module of the current engine. Setters only store the
 * value. Quitting is the engine's own state, so those two calls skip the module.
 */
#include "platform/Application.h"

#include "platform/Engine.h"

namespace kestrel {

Application& Application::Current() { return Engine::Current().Module<Application>(); }

void Application::Quit() { Engine::Current().Quit(); }
bool Application::isQuitting() { return Engine::Current().quitRequested(); }

NetworkReachability Application::internetReachability() { return Current().reachability_; }
void Application::SetInternetReachability(NetworkReachability reachability) { Current().reachability_ = reachability; }
int Application::sleepTimeout() { return Current().sleepTimeout_; }
void Application::SetSleepTimeout(int timeout) { Current().sleepTimeout_ = timeout; }
RuntimePlatform Application::platform() { return Current().platform_; }
void Application::SetPlatform(RuntimePlatform platform) { Current().platform_ = platform; }

}  // namespace kestrel
