#pragma once
#include "platform/EngineModule.h"

namespace kestrel {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

// The application as the game sees it, on the current engine. The program sets what the
// device would report (reachability, platform); a headless run is offline until it says
// otherwise, so nothing depends on the machine's network.
class Application : public EngineModule {
 public:
  // Values of sleepTimeout: the screen never dims, or follows the device's setting.
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;

  // Asks the engine to quit (behaviours get OnApplicationQuit); the program ends the run.
  static void Quit();
  static bool isQuitting();

  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);
  // Seconds before the screen dims, or one of the values above.
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);

 private:
  static Application& Current();

  NetworkReachability reachability_ = NetworkReachability::NotReachable;
  int sleepTimeout_ = SystemSetting;
  RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
};

}  // namespace kestrel
