/*
 * Picks the button to press by trying a fixed table of screens against the live objects and taking
 * the first one shown.
 */
#include "app/FirstVisit.h"

#include "app/ObjectPath.h"
#include "platform/Canvas.h"

namespace kestrel {

namespace {

struct Answer {
  const char* screen;
  const char* button;
};

constexpr Answer kAnswers[] = {
    {"Canvas/CountrySelection", "Canvas/CountrySelection/Flags/Flag_US"},
    {"Canvas/LanguageSelection", "Canvas/LanguageSelection/Languages/Language_1"},
    {"Canvas/Profile", "Canvas/Profile/BackButton"},
};

}  // namespace

std::optional<std::string> FirstVisitAnswer(const Engine& engine) {
  for (const Answer& answer : kAnswers) {
    // A path that resolves to no object counts as not shown, so the search moves on.
    GameObject* screen = ObjectPath::Resolve(engine, answer.screen).object;
    if (screen && Canvas::IsShown(*screen)) return answer.button;
  }
  return std::nullopt;
}

}  // namespace kestrel
