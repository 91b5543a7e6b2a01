#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/Arg.h"
#include "platform/Assets.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace kestrel {

using Json = nlohmann::json;
using FieldError = std::optional<std::string>;
// Hands a reference of a prototype to its place in the copy (or back unchanged).
using Remap = std::function<Object*(Object*)>;

// What a field reader needs from the loader: references resolved once every object of the
// file exists, and the named assets.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // `value` is {"ref": id}, {"ref": id, "component": Type} or {"template": name}. The loader
  // finds the object (and the named component, if any) and calls `assign`, which returns a
  // reason when the target does not fit the field.
  virtual void Resolve(const Json& value, std::function<FieldError(GameObject*, Component*)> assign) = 0;
  virtual const AssetDatabase& Assets() const = 0;
};

// The readers of single values. The JSON library stays in FieldCodec.cpp: the templates below,
// instantiated in every behaviour's registration, only reach it through these.
bool IsNull(const Json& v);
// {"ref": id}, {"ref": id, "component": Type} or {"template": name}.
bool IsReference(const Json& v);
FieldError ReadBool(const Json& v, bool& out);
FieldError ReadText(const Json& v, std::string& out);
// A whole number from `min` to `max`.
FieldError ReadInteger(const Json& v, std::int64_t& out, std::int64_t min, std::uint64_t max);
// A finite number of at most `maxMagnitude`.
FieldError ReadReal(const Json& v, double& out, double maxMagnitude);
// An asset's name; none for null.
FieldError ReadAssetName(const Json& v, std::optional<std::string>& out);
// The items of a list; none when the value is no list.
std::optional<std::vector<const Json*>> ListItems(const Json& v);
// The members of an object in their order; none when the value is no object.
std::optional<std::vector<std::pair<std::string, const Json*>>> ObjectMembers(const Json& v);

template <class T, class = void>
struct FieldCodec;

// Values whose reading finishes after the whole file is read (references, bindings).
template <class M>
struct ResolvesLater : std::false_type {};
template <class T>
struct ResolvesLater<Ref<T>> : std::true_type {};
template <class T>
struct ResolvesLater<std::vector<T>> : ResolvesLater<T> {};

template <class T>
concept DescribedStruct = requires { T::Fields(); };

template <>
struct FieldCodec<bool> {
  static FieldError Read(const Json& v, bool& out, LoadContext&) { return ReadBool(v, out); }
  static void Copy(bool& dst, const bool& src, const Remap&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
  static FieldError Read(const Json& v, std::string& out, LoadContext&) { return ReadText(v, out); }
  static void Copy(std::string& dst, const std::string& src, const Remap&) { dst = src; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static FieldError Read(const Json& v, T& out, LoadContext&) {
    std::int64_t value = 0;
    if (auto err = ReadInteger(v, value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) return err;
    out = static_cast<T>(value);
    return std::nullopt;
  }
  static void Copy(T& dst, const T& src, const Remap&) { dst = src; }
};

// Scoped enums only: a value outside an unscoped enum's range would be undefined.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static_assert(!std::is_convertible_v<T, int>, "scene-data enums must be enum class");
  static FieldError Read(const Json& v, T& out, LoadContext&) {
    std::int64_t value = 0;
    if (auto err = ReadInteger(v, value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) return err;
    out = static_cast<T>(value);
    return std::nullopt;
  }
  static void Copy(T& dst, const T& src, const Remap&) { dst = src; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static FieldError Read(const Json& v, T& out, LoadContext&) {
    double value = 0;
    if (auto err = ReadReal(v, value, double(std::numeric_limits<T>::max()))) return err;
    out = T(value);
    return std::nullopt;
  }
  static void Copy(T& dst, const T& src, const Remap&) { dst = src; }
};

// A finite number that fits a float.
bool ReadFloat(const Json& v, float& out);

// Numbers in a fixed-size array: vectors [x, y, z], colours [r, g, b] or [r, g, b, a].
FieldError ReadNumbers(const Json& v, float* out, std::size_t minCount, std::size_t maxCount);

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static FieldError Read(const Json& v, V& out, LoadContext&) { return ReadNumbers(v, &out[0], N, N); }
  static void Copy(V& dst, const V& src, const Remap&) { dst = src; }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
  static FieldError Read(const Json& v, glm::quat& out, LoadContext&);
  static void Copy(glm::quat& dst, const glm::quat& src, const Remap&) { dst = src; }
};

template <>
struct FieldCodec<Color> {
  static FieldError Read(const Json& v, Color& out, LoadContext&);
  static void Copy(Color& dst, const Color& src, const Remap&) { dst = src; }
};

// Assets by name, declared in assets.json; null leaves the field empty.
template <class A>
struct AssetCodec {
  using P = std::shared_ptr<const A>;
  static FieldError Read(const Json& v, P& out, LoadContext& ctx) {
    std::optional<std::string> name;
    if (auto err = ReadAssetName(v, name)) return err;
    out = name ? Find(ctx.Assets(), *name) : nullptr;
    if (name && !out) return "unknown asset '" + *name + "'";
    return std::nullopt;
  }
  static void Copy(P& dst, const P& src, const Remap&) { dst = src; }
  static P Find(const AssetDatabase& db, const std::string& name) {
    if constexpr (std::is_same_v<A, AudioClip>) return db.Clip(name);
    if constexpr (std::is_same_v<A, Sprite>) return db.FindSprite(name);
    if constexpr (std::is_same_v<A, AnimationCurve>) return db.Curve(name);
  }
};
template <>
struct FieldCodec<ClipRef> : AssetCodec<AudioClip> {};
template <>
struct FieldCodec<SpriteRef> : AssetCodec<Sprite> {};
template <>
struct FieldCodec<CurveRef> : AssetCodec<AnimationCurve> {};

// References to objects, components and templates; null leaves the field empty.
template <class T>
struct FieldCodec<Ref<T>> {
  static FieldError Read(const Json& v, Ref<T>& out, LoadContext& ctx) {
    if (IsNull(v)) {
      out = nullptr;
      return std::nullopt;
    }
    if (!IsReference(v)) return "expected a reference {\"ref\": id} or {\"template\": name}";
    ctx.Resolve(v, [&out](GameObject* object, Component* component) -> FieldError {
      out = Pick(object, component);
      if (!out) return std::string("the target has no component of the field's type");
      return std::nullopt;
    });
    return std::nullopt;
  }
  static void Copy(Ref<T>& dst, const Ref<T>& src, const Remap& remap) {
    T* s = src.get();
    dst = s ? static_cast<T*>(remap(s)) : nullptr;
  }
  static T* Pick(GameObject* object, Component* component) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return component ? &component->gameObject() : object;
    } else {
      if (component) return dynamic_cast<T*>(component);
      return object ? object->GetComponent<T>() : nullptr;
    }
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static FieldError Read(const Json& v, std::vector<T>& out, LoadContext& ctx) {
    const auto items = ListItems(v);
    if (!items) return "expected a list";
    // Sized first: references resolved later point into these elements.
    out.assign(items->size(), T{});
    for (std::size_t i = 0; i < items->size(); ++i)
      if (auto err = FieldCodec<T>::Read(*(*items)[i], out[i], ctx)) return "[" + std::to_string(i) + "]: " + *err;
    return std::nullopt;
  }
  static void Copy(std::vector<T>& dst, const std::vector<T>& src, const Remap& remap) {
    dst.assign(src.size(), T{});
    for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(dst[i], src[i], remap);
  }
};

// Lists of flags: std::vector<bool> packs its elements, so they are read one by one.
template <>
struct FieldCodec<std::vector<bool>> {
  static FieldError Read(const Json& v, std::vector<bool>& out, LoadContext&);
  static void Copy(std::vector<bool>& dst, const std::vector<bool>& src, const Remap&) { dst = src; }
};

// A plain struct of scene data, described by a static Fields() list of StructField<S>.
template <class S>
struct StructField {
  std::string name;
  std::function<FieldError(S&, const Json&, LoadContext&)> read;
  std::function<void(S&, const S&, const Remap&)> copy;
};

template <class S, class M>
StructField<S> MakeStructField(const char* name, M S::*member) {
  return StructField<S>{
      name, [member](S& s, const Json& v, LoadContext& ctx) { return FieldCodec<M>::Read(v, s.*member, ctx); },
      [member](S& d, const S& s, const Remap& r) { FieldCodec<M>::Copy(d.*member, s.*member, r); }};
}

template <DescribedStruct S>
struct FieldCodec<S> {
  static FieldError Read(const Json& v, S& out, LoadContext& ctx) {
    const auto members = ObjectMembers(v);
    if (!members) return "expected an object";
    const auto& fields = S::Fields();
    for (const auto& [key, value] : *members) {
      const StructField<S>* f = Find(fields, key);
      if (!f) return "unknown field '" + key + "'";
      if (auto err = f->read(out, *value, ctx)) return key + ": " + *err;
    }
    return std::nullopt;
  }
  static void Copy(S& dst, const S& src, const Remap& remap) {
    for (const auto& f : S::Fields()) f.copy(dst, src, remap);
  }
  static const StructField<S>* Find(const std::vector<StructField<S>>& fields, const std::string& name) {
    for (const auto& f : fields)
      if (f.name == name) return &f;
    return nullptr;
  }
};

// Converting a call's argument to a method's parameter type.
template <class A, class = void>
struct ArgTraits;

template <>
struct ArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool Get(const Arg& a) { return std::get<bool>(a); }
};
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int Get(const Arg& a) { return std::get<int>(a); }
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float Get(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return float(*i);
    return std::get<float>(a);
  }
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static std::string Get(const Arg& a) { return std::get<std::string>(a); }
};
template <class E>
struct ArgTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr ArgKind kind = ArgKind::Int;
  static E Get(const Arg& a) { return static_cast<E>(std::get<int>(a)); }
};
template <class C>
struct ArgTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr ArgKind kind = ArgKind::Component;
  static C* Get(const Arg& a) { return dynamic_cast<C*>(std::get<Component*>(a)); }
};

// Whether an argument can be passed to a parameter of that kind.
bool ArgFits(ArgKind parameter, const Arg& arg);

}  // namespace kestrel
