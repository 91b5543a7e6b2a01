/*
 * Reads calls bound in scene data and makes them by name. Reading checks the type, the method and
 * the fixed argument at once, but leaves the target to the load context, as it is given by id.
 * Call looks up the target's component anew each time, so it copes with one removed since loading
 * by logging an error.
 */
#include "platform/Binding.h"

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

// Takes the first component that is of the type or derives from it; components without type
// information are passed over.
static Component* FindComponentOfType(GameObject& object, const TypeInfo& type) {
  for (auto& c : object.components()) {
    const TypeInfo* t = c->typeInfo();
    if (t && t->IsA(type)) return c.get();
  }
  return nullptr;
}

void Binding::Call(const Arg& value) const {
  GameObject* object = target.get();
  const TypeInfo* type = TypeRegistry::Find(component);
  if (!object || !type) {
    Log::Error("A bound call of " + component + "." + method + " has no target; skipped");
    return;
  }
  Component* c = FindComponentOfType(*object, *type);
  if (!c) {
    Log::Error("'" + object->name + "' has no " + component + " for the bound call " + method);
    return;
  }
  const MethodInfo* m = type->FindMethod(method);
  // A fixed argument wins: with arg 2 and a caller's value of 7, the method gets 2. Without one it
  // gets 7, or nothing if it takes no argument.
  Arg passed = hasArg ? arg : (m && m->arg != ArgKind::None ? value : Arg{});
  TypeRegistry::Call(*c, method, passed);
}

void CallAll(const BindingList& bindings, const Arg& value) {
  // A call may change the list's owner; work on a copy.
  BindingList copy = bindings;
  for (const Binding& b : copy) b.Call(value);
}

// Writes `out` only on success; the kind wanted comes from the method, not from how the JSON value
// looks.
static FieldError ReadArg(const Json& v, ArgKind want, Arg& out) {
  switch (want) {
    case ArgKind::None: return "the method takes no argument";
    case ArgKind::Bool:
      if (!v.is_boolean()) return "the method takes a bool";
      out = v.get<bool>();
      return std::nullopt;
    case ArgKind::Int:
    {
      std::int64_t value = 0;
      // ReadInteger returns an error when it fails, while ReadFloat below returns true when it
      // succeeds. The limits are those of int, so the cast that follows loses nothing.
      if (ReadInteger(v, value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return "the method takes an int";
      out = int(value);
      return std::nullopt;
    }
    case ArgKind::Float:
    {
      float value = 0;
      // A whole number such as 2 also counts as a number here and is stored as a float.
      if (!v.is_number() || !ReadFloat(v, value)) return "the method takes a float";
      out = value;
      return std::nullopt;
    }
    case ArgKind::String:
      if (!v.is_string()) return "the method takes a text";
      out = v.get<std::string>();
      return std::nullopt;
    case ArgKind::Component: return "a component argument cannot be written in scene data";
  }
  return "unknown argument kind";
}

FieldError FieldCodec<Binding>::Read(const Json& v, Binding& out, LoadContext& ctx) {
  if (!v.is_object()) return "expected a binding {\"target\", \"component\", \"method\"}";
  // Unknown keys are errors, so a misspelt "arg" is reported instead of being dropped silently.
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg")
      return "unknown binding key '" + it.key() + "'";
  if (!v.contains("target") || !v["target"].is_string()) return "target: expected an object id";
  if (!v.contains("component") || !v["component"].is_string()) return "component: expected a type name";
  if (!v.contains("method") || !v["method"].is_string()) return "method: expected a method name";
  out.component = v["component"].get<std::string>();
  out.method = v["method"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Find(out.component);
  if (!type) return "component: unknown type '" + out.component + "'";
  const MethodInfo* m = type->FindMethod(out.method);
  if (!m) return "method: " + out.component + " has no method '" + out.method + "'";
  out.hasArg = v.contains("arg");
  if (out.hasArg)
    if (auto err = ReadArg(v["arg"], m->arg, out.arg)) return "arg: " + *err;
  Json ref = {{"ref", v["target"]}};
  std::string component = out.component;
  // The callback writes through a reference to `out`, so the binding must stay at the same address
  // until the reference is resolved.
  ctx.Resolve(ref, [&out, type, component](GameObject* object, Component*) -> FieldError {
    if (!object || !FindComponentOfType(*object, *type))
      return "target: the object has no " + component;
    out.target = object;
    return std::nullopt;
  });
  return std::nullopt;
}

// The plain copy still points at the source's target, so remap then supplies the object to use in
// its place. A null target stays null without asking remap.
void FieldCodec<Binding>::Copy(Binding& dst, const Binding& src, const Remap& remap) {
  dst = src;
  GameObject* t = src.target.get();
  dst.target = t ? static_cast<GameObject*>(remap(t)) : nullptr;
}

}  // namespace kestrel
