/*
 * Forwards key queries and simulated presses to the current InputState, keeping nothing itself.
 */
#include "platform/Input.h"

#include "platform/InputState.h"

namespace kestrel {

bool Input::GetKey(const std::string& key) { return InputState::Current().keys.Held(key); }
bool Input::GetKeyDown(const std::string& key) { return InputState::Current().keys.Down(key); }
bool Input::GetKeyUp(const std::string& key) { return InputState::Current().keys.Up(key); }

// Changes the same key state that the queries above read.
void Input::PressKey(const std::string& key) { InputState::Current().keys.Press(key); }
void Input::ReleaseKey(const std::string& key) { InputState::Current().keys.Release(key); }

}  // namespace kestrel
