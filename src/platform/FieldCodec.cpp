/*
 * Turns JSON values into C++ field values, with a small reader for each kind. A reader checks the
 * JSON kind first and returns nullopt on success or a short error text on failure. Single-value
 * readers write their output only once the checks have passed, and the list and vector readers
 * build on such readers and hand their errors up.
 */
#include "platform/FieldCodec.h"

#include <nlohmann/json.hpp>

namespace kestrel {

bool IsNull(const Json& v) { return v.is_null(); }

// An object such as {"ref": 3} does not count. The contains test must come first, because indexing
// a const object by a missing key is undefined.
bool IsReference(const Json& v) {
  return v.is_object() && ((v.contains("ref") && v["ref"].is_string()) ||
                           (v.contains("template") && v["template"].is_string()));
}

FieldError ReadBool(const Json& v, bool& out) {
  if (!v.is_boolean()) return "expected true or false";
  out = v.get<bool>();
  return std::nullopt;
}

FieldError ReadText(const Json& v, std::string& out) {
  if (!v.is_string()) return "expected a text";
  out = v.get<std::string>();
  return std::nullopt;
}

FieldError ReadInteger(const Json& v, std::int64_t& out, std::int64_t min, std::uint64_t max) {
  if (!v.is_number_integer()) return "expected a whole number";
  if (v.is_number_unsigned()) {
    const std::uint64_t u = v.get<std::uint64_t>();
    if (u > max) return "whole number out of range";
    // When max allows values above the signed range, the bits are kept: 18446744073709551615 comes
    // out as -1, and a cast back to unsigned restores it.
    out = std::int64_t(u);
    return std::nullopt;
  }
  const std::int64_t i = v.get<std::int64_t>();
  // Without the i > 0 test, -1 would turn into a huge unsigned number and fail the max check.
  if (i < min || (i > 0 && std::uint64_t(i) > max)) return "whole number out of range";
  out = i;
  return std::nullopt;
}

FieldError ReadReal(const Json& v, double& out, double maxMagnitude) {
  if (!v.is_number()) return "expected a number";
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::abs(d) > maxMagnitude) return "number out of range";
  out = d;
  return std::nullopt;
}

FieldError ReadAssetName(const Json& v, std::optional<std::string>& out) {
  if (v.is_null()) {
    out.reset();
    return std::nullopt;
  }
  if (!v.is_string()) return "expected an asset name";
  out = v.get<std::string>();
  return std::nullopt;
}

// The pointers lead into v, so they hold only while v lives unchanged. An empty array gives an
// empty list, not nullopt.
std::optional<std::vector<const Json*>> ListItems(const Json& v) {
  if (!v.is_array()) return std::nullopt;
  std::vector<const Json*> items;
  items.reserve(v.size());
  for (const Json& item : v) items.push_back(&item);
  return items;
}

std::optional<std::vector<std::pair<std::string, const Json*>>> ObjectMembers(const Json& v) {
  if (!v.is_object()) return std::nullopt;
  std::vector<std::pair<std::string, const Json*>> members;
  for (auto it = v.begin(); it != v.end(); ++it) members.emplace_back(it.key(), &it.value());
  return members;
}

FieldError FieldCodec<std::vector<bool>>::Read(const Json& v, std::vector<bool>& out, LoadContext&) {
  const auto items = ListItems(v);
  if (!items) return "expected a list";
  out.clear();
  for (std::size_t i = 0; i < items->size(); ++i) {
    // vector<bool> packs its bits and has no bool& to hand out, hence the local. [true, 3] fails
    // with "[1]: expected true or false" and leaves out holding the first item.
    bool flag = false;
    if (auto err = ReadBool(*(*items)[i], flag)) return "[" + std::to_string(i) + "]: " + *err;
    out.push_back(flag);
  }
  return std::nullopt;
}

bool ReadFloat(const Json& v, float& out) {
  double d = v.get<double>();
  // The range is checked before narrowing, since converting 1e39 to float would be undefined.
  if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) return false;
  out = float(d);
  return true;
}

// out needs room for maxCount floats. Those past the end of the list keep their values, and a bad
// item leaves the earlier ones already written.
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
  // Alpha stays 1 when only three numbers are given: [0, 0.5, 0] reads as 0, 0.5, 0, 1.
  float c[4] = {1, 1, 1, 1};
  if (auto err = ReadNumbers(v, c, 3, 4)) return err;
  out = Color{c[0], c[1], c[2], c[3]};
  return std::nullopt;
}

}  // namespace kestrel
