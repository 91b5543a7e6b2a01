// The one-way order of the source folders, checked over every #include line of src/ against the
// layers the build gives its libraries (layers.txt, written by CMake): a file may include the
// headers of its own folder and of the folders its library links, directly or through others.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel::testing {
namespace {

namespace fs = std::filesystem;

struct Layers {
  std::map<std::string, std::string> folderOf;               // leaf -> source folder
  std::map<std::string, std::set<std::string>> dependsOn;    // leaf -> leaves it links
};

Layers ReadLayers() {
  Layers layers;
  std::ifstream in(KESTREL_LAYERS_FILE);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string leaf, folder, dependency;
    words >> leaf >> folder;
    if (folder != "-") layers.folderOf[leaf] = folder;
    while (words >> dependency) layers.dependsOn[leaf].insert(dependency);
  }
  return layers;
}

// The folders a library may include from: its own and those of every library it reaches.
std::set<std::string> Visible(const Layers& layers, const std::string& leaf) {
  std::set<std::string> seen{leaf};
  std::vector<std::string> open{leaf};
  while (!open.empty()) {
    const std::string next = open.back();
    open.pop_back();
    auto it = layers.dependsOn.find(next);
    if (it == layers.dependsOn.end()) continue;
    for (const std::string& dependency : it->second)
      if (seen.insert(dependency).second) open.push_back(dependency);
  }
  std::set<std::string> folders;
  for (const std::string& each : seen) folders.insert(layers.folderOf.at(each));
  return folders;
}

// The library whose folder holds the file: the longest folder that prefixes its path in src/.
std::string LeafOf(const Layers& layers, const std::string& relative) {
  std::string best;
  for (const auto& [leaf, folder] : layers.folderOf)
    if (relative.starts_with(folder + "/") && relative.find('/', folder.size() + 1) == std::string::npos) best = leaf;
  return best;
}

// The folder an included header lives in ("platform/kits" for "platform/kits/AiBrain.h").
std::string FolderOfInclude(const std::string& header) { return fs::path(header).parent_path().string(); }

TEST(IncludeDirection, NoSourceFileIncludesAHeaderOfALayerAboveItsOwn) {
  const Layers layers = ReadLayers();
  ASSERT_FALSE(layers.folderOf.empty()) << KESTREL_LAYERS_FILE << " holds no layers";
  const fs::path src = fs::path(KESTREL_SOURCE_DIR) / "src";
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), src).string();
    const std::string leaf = LeafOf(layers, relative);
    if (leaf.empty()) {
      faults.push_back("src/" + relative + ": in no library's folder");
      continue;
    }
    const std::set<std::string> visible = Visible(layers, leaf);
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string folder = FolderOfInclude(match[1]);
      if (!visible.contains(folder))
        faults.push_back("src/" + relative + ":" + std::to_string(number) + ": includes \"" + match[1].str() +
                         "\", which the " + leaf + " library may not see");
    }
  }
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace kestrel::testing
