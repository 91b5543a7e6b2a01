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

ArgKind KindOf(const Arg& arg) { return static_cast<ArgKind>(arg.index()); }

bool ArgFits(ArgKind parameter, const Arg& arg) {
  ArgKind given = KindOf(arg);
  if (parameter == given) return true;
  return parameter == ArgKind::Float && given == ArgKind::Int;
}

bool ReadFloat(const Json& v, float& out) {
  double d = v.get<double>();
  if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) return false;
  out = float(d);
  return true;
}

FieldError ReadNumbers(const Json& v, float* out, std::size_t minCount, std::size_t maxCount) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
    std::string count = minCount == maxCount ? std::to_string(minCount)
                                             : std::to_string(minCount) + " to " + std::to_string(maxCount);
    return "expected a list of " + count + " numbers";
  }
  for (std::size_t i = 0; i < v.size(); ++i) {
    float value = 0;
    if (!v[i].is_number() || !ReadFloat(v[i], value)) return "expected a list of numbers";
    out[i] = value;
  }
  return std::nullopt;
}

FieldError FieldCodec<glm::quat>::Read(const Json& v, glm::quat& out, LoadContext&) {
  glm::vec3 euler(0.f);
  if (auto err = ReadNumbers(v, &euler[0], 3, 3)) return err;
  out = EulerToQuat(euler);
  return std::nullopt;
}

FieldError FieldCodec<Color>::Read(const Json& v, Color& out, LoadContext&) {
  float c[4] = {1, 1, 1, 1};
  if (auto err = ReadNumbers(v, c, 3, 4)) return err;
  out = Color{c[0], c[1], c[2], c[3]};
  return std::nullopt;
}

}  // namespace kestrel
