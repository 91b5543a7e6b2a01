/*
 * Names and compares the kinds of call arguments.
 */
#include "platform/Arg.h"

#include "platform/FieldCodec.h"

namespace kestrel {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::String: return "a text";
    case ArgKind::Component: return "a component";
  }
  return "?";
}

// The variant's index is the kind, so ArgKind must list its values in the order of Arg's types: a
// float has index 3, ArgKind::Float.
ArgKind KindOf(const Arg& arg) { return static_cast<ArgKind>(arg.index()); }

// An int fits a float parameter, but a float does not fit an int.
bool ArgFits(ArgKind parameter, const Arg& arg) {
  ArgKind given = KindOf(arg);
  if (parameter == given) return true;
  return parameter == ArgKind::Float && given == ArgKind::Int;
}

}  // namespace kestrel
