/*
 * Finds UI objects that lack a RectLayout by walking the content's scenes and then its templates.
 * Unplaced drives the walk, Collect descends each object tree and adds a line per offender, and
 * NeedsLayout decides whether an object counts. A scene that does not build, or a template without
 * a prototype, adds no line.
 */
#include "app/LayoutReport.h"

#include <algorithm>
#include <filesystem>

#include "app/ObjectPath.h"
#include "platform/Canvas.h"
#include "platform/ContentLibrary.h"
#include "platform/GameObject.h"
#include "platform/RectLayout.h"
#include "platform/Scene.h"
#include "platform/kits/HitTarget.h"

namespace kestrel {

namespace {

void Collect(const GameObject& object, const std::string& file, std::vector<std::string>& out) {
  if (LayoutReport::NeedsLayout(object) && !object.GetComponent<RectLayout>())
    out.push_back(file + ": " + ObjectPath::Of(object) + ": a UI object without a layout (drawn over its parent)");
  for (const auto& child : object.children()) Collect(*child, file, out);
}

std::vector<std::string> TemplateNames(const std::string& contentDir) {
  std::vector<std::string> names;
  std::error_code failed;
  const std::filesystem::path folder = std::filesystem::path(contentDir) / "templates";
  // With an error_code the iterator of a folder that cannot be opened equals the end, so a missing
  // folder gives no names and no exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting keeps the report stable between runs.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

bool LayoutReport::NeedsLayout(const GameObject& object) {
  if (!RectLayout::IsUiObject(object)) return false;
  // The walk starts at the object itself and the nearest Canvas decides, even when another one
  // sits higher up.
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->GetComponent<Canvas>()) return !HitTarget::CarriedByBody(*o);
  return false;
}

std::vector<std::string> LayoutReport::Unplaced(ContentLibrary& library, const std::string& contentDir) {
  std::vector<std::string> out;
  for (int i = 0; i < library.SceneCount(); ++i) {
    const std::string name = library.SceneNameAt(i);
    std::string error;
    const std::unique_ptr<Scene> scene = library.BuildScene(name, error);
    if (!scene) continue;
    for (const auto& root : scene->roots()) Collect(*root, "scenes/" + name + ".json", out);
  }
  for (const std::string& name : TemplateNames(contentDir))
    if (const GameObject* prototype = library.Template(name)) Collect(*prototype, "templates/" + name + ".json", out);
  return out;
}

}  // namespace kestrel
