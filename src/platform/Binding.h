#pragma once
#include <string>
#include <vector>

#include "platform/Arg.h"
#include "platform/FieldCodec.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// A call bound in scene data: button clicks, value changes, timed animation events.
// {"target": "id", "component": "MMHandler", "method": "OnEnvClick", "arg": 2}
struct Binding {
  Ref<GameObject> target;
  std::string component;
  std::string method;
  Arg arg;  // fixed argument from scene data; none means the caller's value is passed
  bool hasArg = false;

  // Calls the method on the target's component of that type; `value` is passed when the
  // binding has no fixed argument and the method takes one.
  void Call(const Arg& value = {}) const;
};

using BindingList = std::vector<Binding>;
void CallAll(const BindingList& bindings, const Arg& value = {});

template <>
struct ResolvesLater<Binding> : std::true_type {};

template <>
struct FieldCodec<Binding> {
  static FieldError Read(const Json& v, Binding& out, LoadContext& ctx);
  static void Copy(Binding& dst, const Binding& src, const Remap& remap);
};

}  // namespace kestrel
