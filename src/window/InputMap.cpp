/*
 * Holds the keyboard as one constant table that feeds both the key lookup and the help text, so
 * the two cannot disagree. GameWindow::Key looks a key up here and acts on the binding's kind. The
 * mouse has no entries, so its help lines are written out separately.
 */
#include "window/InputMap.h"

#include <vector>

#include <SDL_keycode.h>

namespace kestrel::InputMap {

namespace {

using K = KeyBinding::Kind;
// Two entries with the same axis are its opposite ends. Targets of the Window kind are compared as
// text in GameWindow::Key, so a new one needs a branch there.
constexpr KeyBinding kKeys[] = {
    {SDLK_w, "W", K::AxisPlus, "Vertical", "move forward"},
    {SDLK_s, "S", K::AxisMinus, "Vertical", "move back"},
    {SDLK_d, "D", K::AxisPlus, "Horizontal", "step right"},
    {SDLK_a, "A", K::AxisMinus, "Horizontal", "step left"},
    {SDLK_LSHIFT, "Left Shift", K::Button, "Run1", "run"},
    {SDLK_SPACE, "Space", K::Button, "Jump", "jump"},
    {SDLK_c, "C", K::Button, "Crouch", "crouch"},
    {SDLK_e, "E", K::Button, "Use", "hold to take an objective item"},
    {SDLK_q, "Q", K::UiButton, "BtnAim", "aim down the sights"},
    {SDLK_g, "G", K::UiButton, "BtnGrenade", "throw a grenade"},
    {SDLK_h, "H", K::UiButton, "BtnHealthKit", "use a health kit"},
    {SDLK_TAB, "Tab", K::UiButton, "BtnInventory", "weapons"},
    {SDLK_ESCAPE, "Escape", K::UiButton, "BtnPause", "pause"},
    {SDLK_F1, "F1", K::Window, "help", "this help"},
    {SDLK_F3, "F3", K::Window, "stats", "frame time and object count"},
    {SDLK_F12, "F12", K::Window, "screenshot", "screenshot (with --screenshot-dir)"},
};

}  // namespace

std::span<const KeyBinding> Keys() { return kKeys; }

const KeyBinding* Find(int key) {
  for (const KeyBinding& binding : kKeys)
    if (binding.key == key) return &binding;
  return nullptr;
}

std::span<const std::string> HelpLines() {
  // Built on the first call and kept for good, so the returned span stays valid.
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> out = {"Mouse: look", "Left click: fire, or tap the button under the pointer",
                                    "Right click: aim down the sights"};
    // The first key gives "W: move forward".
    for (const KeyBinding& k : kKeys) out.push_back(std::string(k.keyName) + ": " + k.meaning);
    return out;
  }();
  return lines;
}

}  // namespace kestrel::InputMap
