/*
 * Screens web addresses before they reach the installed opener. OpenURL records each request
 * first, then logs and drops what IsOpenableUrl refuses, and calls the opener only if one is set.
 * The state belongs to a module of the current engine, so an engine must be alive.
 */
#include "platform/Device.h"

#include <cctype>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace kestrel {

namespace {

constexpr std::size_t kMaxUrlLength = 2048;

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// The unreserved and reserved characters of an address, and '%' for escapes.
bool IsUrlCharacter(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

}  // namespace

Device& Device::Current() { return Engine::Current().Module<Device>(); }

void Device::OpenURL(const std::string& url) {
  Device& device = Current();
  device.openedUrls.Add(url);
  if (!IsOpenableUrl(url)) {
    Log::Error("Refused to open '" + url + "': only http and https addresses are opened");
    return;
  }
  if (device.opener) device.opener(url);
}

bool Device::IsOpenableUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  const std::size_t hostEnd = url.find_first_of("/?#", rest);
  if (hostEnd == rest || rest == url.size()) return false;
  for (char c : url)
    if (!IsUrlCharacter(c)) return false;
  return true;
}

}  // namespace kestrel
