#pragma once
#include <string>
#include <variant>

namespace kestrel {

class Component;

// The one argument a call by name may carry: none, bool, int, float, text, or the sending component.
using Arg = std::variant<std::monostate, bool, int, float, std::string, Component*>;

enum class ArgKind { None, Bool, Int, Float, String, Component };

const char* ArgKindName(ArgKind kind);
ArgKind KindOf(const Arg& arg);

}  // namespace kestrel
