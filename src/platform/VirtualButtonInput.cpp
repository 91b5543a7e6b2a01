/*
 * Passes each query, press and release on to the virtual buttons of the current InputState, looked
 * up anew at every call. Nothing is cached here, so a change of current state takes effect at the
 * next call.
 */
#include "platform/VirtualButtonInput.h"

#include "platform/InputState.h"

namespace kestrel {

bool VirtualButtonInput::GetButton(const std::string& name) { return InputState::Current().virtualButtons.Held(name); }
bool VirtualButtonInput::GetButtonDown(const std::string& name) {
  return InputState::Current().virtualButtons.Down(name);
}
bool VirtualButtonInput::GetButtonUp(const std::string& name) { return InputState::Current().virtualButtons.Up(name); }

void VirtualButtonInput::PressButton(const std::string& name) { InputState::Current().virtualButtons.Press(name); }
void VirtualButtonInput::ReleaseButton(const std::string& name) { InputState::Current().virtualButtons.Release(name); }

}  // namespace kestrel
