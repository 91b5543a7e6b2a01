#include "app/BindingReport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CheckCommand.h"

namespace kestrel {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The object paths of one file by id, and the bindings in the order the file holds them.
class FileBindings {
 public:
  explicit FileBindings(std::string label) : label_(std::move(label)) {}

  // An object of the file, or a template placed as an instance (named by its id). Its own keys
  // hold bindings; its children and the children an override adds are objects below it; an
  // override reaches the instance's object of that id.
  void Walk(const Json& object, const std::string& parentPath) {
    if (!object.is_object()) return;
    const std::string path = Join(parentPath, NameOf(object));
    if (object.contains("id") && object["id"].is_string()) paths_[object["id"].get<std::string>()] = path;
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (it.key() == "children")
        for (const Json& child : it.value()) Walk(child, path);
      else if (it.key() == "overrides" && it.value().is_object())
        for (auto ov = it.value().begin(); ov != it.value().end(); ++ov) WalkOverride(ov.value(), Join(path, ov.key()));
      else
        Collect(it.value(), path);
    }
  }

  void Print(std::ostream& out) const {
    for (const auto& [holder, binding] : found_)
      out << label_ << ": " << holder << " -> " << binding["component"].get<std::string>() << "."
          << binding["method"].get<std::string>() << "(" << (binding.contains("arg") ? binding["arg"].dump() : "")
          << ")" << TargetNote(holder, binding) << "\n";
  }

 private:
  // A binding is any JSON object with a target, a component and a method, wherever a field
  // holds it: a list of clicks, a slider's change, the call of a timed event.
  static bool IsBinding(const Json& value) {
    return value.is_object() && value.contains("target") && value.contains("component") && value.contains("method");
  }

  void WalkOverride(const Json& override, const std::string& path) {
    if (!override.is_object()) return;
    for (auto it = override.begin(); it != override.end(); ++it) {
      if (it.key() == "addChildren")
        for (const Json& child : it.value()) Walk(child, path);
      else
        Collect(it.value(), path);
    }
  }

  static std::string NameOf(const Json& object) {
    if (object.contains("name") && object["name"].is_string()) return object["name"].get<std::string>();
    if (object.contains("id") && object["id"].is_string()) return object["id"].get<std::string>();
    return object.value("instance", "");
  }

  static std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
  }

  void Collect(const Json& value, const std::string& holder) {
    if (IsBinding(value)) {
      found_.emplace_back(holder, value);
      return;
    }
    if (value.is_object() || value.is_array())
      for (const Json& item : value) Collect(item, holder);
  }

  // Where the called object is not the holder, its path follows.
  std::string TargetNote(const std::string& holder, const Json& binding) const {
    auto it = paths_.find(binding["target"].get<std::string>());
    if (it == paths_.end() || it->second == holder) return "";
    return " on " + it->second;
  }

  std::string label_;
  std::map<std::string, std::string> paths_;
  std::vector<std::pair<std::string, Json>> found_;
};

Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, false);
}

void PrintFile(const std::string& label, const Json& roots, std::ostream& out) {
  FileBindings bindings(label);
  for (const Json& root : roots) bindings.Walk(root, "");
  bindings.Print(out);
}

// Every file of one object below a content folder, by path, labelled by its path without ".json".
void PrintFolder(const fs::path& dir, const std::string& folder, std::ostream& out) {
  std::vector<fs::path> files;
  std::error_code none;
  for (const auto& entry : fs::recursive_directory_iterator(dir / folder, none))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string label = fs::relative(file, dir).replace_extension().generic_string();
    PrintFile(label, Json::array({ReadJson(file)["object"]}), out);
  }
}

}  // namespace

int BindingReport::Run(const std::string& contentDir, std::ostream& out, std::ostream& err) {
  std::ostringstream sound;
  if (const int status = CheckCommand::Run(contentDir, sound, err); status != 0) return status;
  const fs::path dir(contentDir);
  const Json build = ReadJson(dir / "build.json");
  for (const Json& scene : build["scenes"]) {
    const std::string name = scene.get<std::string>();
    PrintFile(name, ReadJson(dir / "scenes" / (name + ".json"))["objects"], out);
  }
  PrintFolder(dir, "templates", out);
  PrintFolder(dir, "levels", out);
  return 0;
}

}  // namespace kestrel
