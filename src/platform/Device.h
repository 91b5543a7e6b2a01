#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/EngineModule.h"
#include "platform/History.h"

namespace kestrel {

// Services of the device, on the current engine: the web-link opener.
class Device : public EngineModule {
 public:
  static Device& Current();

  // Records the address; hands it to the opener only when it is an openable http or https
  // address (anything else is logged and goes no further).
  static void OpenURL(const std::string& url);
  // An absolute http or https address with a host, made only of the characters an address may
  // hold unescaped (no spaces, quotes or control characters), of a sane length. This is the
  // one check an opener relies on; an opener must still start the browser without a shell.
  static bool IsOpenableUrl(std::string_view url);

  // The latest addresses asked for, in order, openable or not.
  History<std::string> openedUrls;
  // Installed by a front end that can show web pages; empty in a headless run.
  std::function<void(const std::string&)> opener;
};

}  // namespace kestrel
