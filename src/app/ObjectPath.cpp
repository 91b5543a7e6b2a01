/*
 * Turns a slash-separated path into an object, and an object into its path. Resolve starts with
 * the roots of all loaded scenes and narrows the candidates part by part, going on to the children
 * of whatever matched; only a single survivor counts as found. Of climbs the parents and adds no
 * index, so the path it gives for one of several same-named siblings is ambiguous to Resolve.
 */
#include "app/ObjectPath.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kestrel {

namespace {

// The parts are views into the caller's text, which must outlive them. Empty parts are kept:
// "A//B" gives "A", "" and "B", and an empty path gives one empty part, so front() in Resolve is
// valid.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    // When no slash is left, the length is far larger than the rest of the text and substr cuts it
    // to the end.
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

// A part "Name[N]" picks the N-th (from 0) of the objects of that name; the index, if any.
std::optional<std::size_t> SplitIndex(std::string_view& part) {
  if (part.size() < 3 || part.back() != ']') return std::nullopt;
  const std::size_t open = part.rfind('[');
  if (open == std::string_view::npos || open == 0) return std::nullopt;
  std::size_t index = 0;
  const char* first = part.data() + open + 1;
  const char* last = part.data() + part.size() - 1;
  auto [end, ec] = std::from_chars(first, last, index);
  // The brackets must hold a number and nothing else; "Door[1a]" and "Door[]" stay plain names.
  if (ec != std::errc() || end != last) return std::nullopt;
  part = part.substr(0, open);
  return index;
}

// The objects of the part's name among the candidates, narrowed to one by its index.
std::vector<GameObject*> Matching(const std::vector<GameObject*>& candidates, std::string_view part) {
  // This also cuts the index off `part`, so it has to run before names are compared.
  const std::optional<std::size_t> index = SplitIndex(part);
  std::vector<GameObject*> out;
  for (GameObject* o : candidates)
    if (!o->destroyed() && o->name == part) out.push_back(o);
  if (!index) return out;
  // The index counts across all matched parents. With two objects A that each have two children B,
  // "A/B[2]" is the first B of the second A.
  if (*index >= out.size()) return {};
  return {out[*index]};
}

}  // namespace

ObjectPath::Lookup ObjectPath::Resolve(const Engine& engine, std::string_view path) {
  const std::vector<std::string_view> parts = Split(path);
  std::vector<GameObject*> roots;
  for (Scene* scene : engine.loadedScenes())
    for (const auto& root : scene->roots()) roots.push_back(root.get());
  std::vector<GameObject*> found = Matching(roots, parts.front());
  for (std::size_t i = 1; i < parts.size() && !found.empty(); ++i) {
    std::vector<GameObject*> children;
    for (GameObject* parent : found)
      for (const auto& child : parent->children()) children.push_back(child.get());
    found = Matching(children, parts[i]);
  }
  Lookup result;
  if (found.size() == 1)
    result.object = found.front();
  else if (found.empty())
    result.error = "no object at '" + std::string(path) + "'";
  else
    result.error = "the path '" + std::string(path) + "' is ambiguous: " + std::to_string(found.size()) +
                   " objects have it (Name[N] picks one)";
  return result;
}

std::string ObjectPath::Of(const GameObject& object) {
  std::string path = object.name;
  for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

}  // namespace kestrel
