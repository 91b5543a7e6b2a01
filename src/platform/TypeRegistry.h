#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Arg.h"
#include "platform/FieldCodec.h"

namespace kestrel {

class Component;
class Behaviour;

using Json = nlohmann::json;

// Field types whose copy never hands a reference to the remap: a walk after the references
// among objects (Engine::SelfContained) passes them by. Any other type may hold one.
template <class M>
struct HoldsNoReferences : std::bool_constant<std::is_arithmetic_v<M> || std::is_enum_v<M>> {};
template <>
struct HoldsNoReferences<std::string> : std::true_type {};
template <glm::length_t N>
struct HoldsNoReferences<glm::vec<N, float, glm::defaultp>> : std::true_type {};
template <>
struct HoldsNoReferences<glm::quat> : std::true_type {};
template <>
struct HoldsNoReferences<Color> : std::true_type {};
template <>
struct HoldsNoReferences<ClipRef> : std::true_type {};
template <>
struct HoldsNoReferences<SpriteRef> : std::true_type {};
template <>
struct HoldsNoReferences<CurveRef> : std::true_type {};
template <class T>
struct HoldsNoReferences<std::vector<T>> : HoldsNoReferences<T> {};

struct FieldInfo {
  std::string name;
  // Reads a scene-data value into the component; returns the reason when it does not fit.
  std::function<std::optional<std::string>(Component&, const Json&, LoadContext&)> read;
  // Copies the value from a prototype, handing every reference through the remap.
  std::function<void(Component& dst, const Component& src, const Remap&)> copy;
  // Whether `copy` may hand a reference to the remap.
  bool refers = true;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Arg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::optional<std::type_index> base;
  std::function<std::unique_ptr<Component>()> factory;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const TypeInfo* Base() const;
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
  bool IsA(const TypeInfo& other) const;
  // Every field, the base's first: listed on the first call and kept, as every copy of a scene
  // walks them (the types are all registered at start-up, before any copy).
  const std::vector<const FieldInfo*>& AllFields() const;

 private:
  mutable std::optional<const TypeInfo*> baseInfo_;  // looked up on the first call of Base()
  mutable std::optional<std::vector<const FieldInfo*>> allFields_;
  mutable std::vector<const FieldInfo*> unkeptFields_;  // the answer while the base is missing
};

template <class T>
class TypeBuilder;

// Every component type, registered once from its static `describe`, by the registration function
// of its folder (called at start-up, before any scene is built).
class TypeRegistry {
 public:
  // Adds T under `name`. A name that is taken already is refused: the fault names both types.
  template <class T>
  static bool Register(const char* name);
  // The refusals so far, one line each; start-up fails when there is any.
  static const std::vector<std::string>& Faults();

  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  static const TypeInfo* Of(const Component& component);
  // Whether any registered type has a method of that name.
  static bool IsKnownMethod(std::string_view method);
  static bool HasMethod(const Component& target, std::string_view method);
  // Calls a method by name. An unknown method or an argument of the wrong kind is logged.
  static bool Call(Component& target, std::string_view method, const Arg& arg);
  static std::vector<const TypeInfo*> All();

 private:
  static bool Add(TypeInfo info);
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = std::type_index(typeid(B));
    return *this;
  }

  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back(FieldInfo{
        name,
        [member](Component& c, const Json& v, LoadContext& ctx) {
          return FieldCodec<M>::Read(v, static_cast<T&>(c).*member, ctx);
        },
        [member](Component& dst, const Component& src, const Remap& remap) {
          FieldCodec<M>::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, remap);
        },
        !HoldsNoReferences<M>::value});
    return *this;
  }

  // A field that goes through a setter, so scene data and code take one checked path.
  template <class M, class C, class S, class R>
  TypeBuilder& Field(const char* name, R (C::*getter)() const, void (S::*setter)(M)) {
    // References resolve after the read, into the field itself: a setter cannot take them.
    static_assert(!ResolvesLater<M>::value, "setter fields cannot hold references");
    info_.fields.push_back(FieldInfo{
        name,
        [setter](Component& c, const Json& v, LoadContext& ctx) -> std::optional<std::string> {
          M value{};
          if (auto err = FieldCodec<M>::Read(v, value, ctx)) return err;
          (static_cast<T&>(c).*setter)(value);
          return std::nullopt;
        },
        [getter, setter](Component& dst, const Component& src, const Remap&) {
          (static_cast<T&>(dst).*setter)((static_cast<const T&>(src).*getter)());
        },
        false});
    return *this;
  }

  template <class R, class C>
  TypeBuilder& Method(const char* name, R (C::*fn)()) {
    info_.methods.push_back(MethodInfo{name, ArgKind::None, [fn](Component& c, const Arg&) {
                                         (static_cast<T&>(c).*fn)();
                                       }});
    return *this;
  }

  template <class R, class C, class A>
  TypeBuilder& Method(const char* name, R (C::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    info_.methods.push_back(MethodInfo{name, ArgTraits<Plain>::kind, [fn](Component& c, const Arg& arg) {
                                         (static_cast<T&>(c).*fn)(ArgTraits<Plain>::Get(arg));
                                       }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
bool TypeRegistry::Register(const char* name) {
  TypeInfo info;
  info.name = name;
  info.type = std::type_index(typeid(T));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.factory = [] { return std::unique_ptr<Component>(MakeComponent<T>()); };
  TypeBuilder<T> builder(info);
  T::describe(builder);
  return Add(std::move(info));
}

}  // namespace kestrel
