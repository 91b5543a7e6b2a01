/*
 * Passes each call on to the InputState that is current at that moment and keeps nothing itself.
 * Drivers write axes and buttons by name and the game reads them back by name, so both sides must
 * spell a name alike to meet on the same control.
 */
#include "platform/TouchInput.h"

#include "platform/InputState.h"

namespace kestrel {

float TouchInput::GetAxis(const std::string& name) { return InputState::Current().Axis(name); }
float TouchInput::GetAxisRaw(const std::string& name) { return GetAxis(name); }
bool TouchInput::GetButton(const std::string& name) { return InputState::Current().touchButtons.Held(name); }
bool TouchInput::GetButtonDown(const std::string& name) { return InputState::Current().touchButtons.Down(name); }
bool TouchInput::GetButtonUp(const std::string& name) { return InputState::Current().touchButtons.Up(name); }

void TouchInput::SetAxis(const std::string& name, float value) { InputState::Current().SetAxis(name, value); }
void TouchInput::PressButton(const std::string& name) { InputState::Current().touchButtons.Press(name); }
void TouchInput::ReleaseButton(const std::string& name) { InputState::Current().touchButtons.Release(name); }

}  // namespace kestrel
