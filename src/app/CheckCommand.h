#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kestrel {

class ContentLibrary;

// `kestrel check`: validates every content file and lists every fault found, one a line.
// Exit status 0 when the content is sound, 1 when it has faults, 3 when no content is found.
// UI objects without a layout are listed as notes.
class CheckCommand {
 public:
  static int Run(const std::string& contentOption, std::ostream& out, std::ostream& err);
  // Every fault of a content folder, one line each: its scenes, templates and assets, and its
  // input names.
  static std::vector<std::string> Faults(const std::string& contentDir);
  // The same, with the library that found them: every scene and template built, for a run on
  // sound content to go on with (ContentLibrary::Install) rather than build them again.
  struct Checked {
    Checked();
    Checked(Checked&&) noexcept;
    ~Checked();
    std::vector<std::string> faults;
    std::unique_ptr<ContentLibrary> library;
  };
  static Checked Check(const std::string& contentDir);
  // What the story's level files, the weapon screens and the string tables must hold beyond
  // loading (LevelCheck, WeaponCheck, LocalisationCheck), and the baked navigation meshes
  // (NavMeshBake); checked by the command, not at every start of a run.
  static std::vector<std::string> LevelFaults(const std::string& contentDir);
  // `kestrel --version`: the program's version, and the content found with the hash of its
  // build list (the scene names in build order), which tells two builds of the content apart.
  // 0, or 3 when no content or no build list is found.
  static int Version(const std::string& contentOption, std::ostream& out, std::ostream& err);
  // `kestrel bake`: writes the navigation meshes of the content that are missing or stale and
  // removes those of nothing. 0, 1 when one cannot be written or the content has faults, 3
  // when no content is found.
  static int Bake(const std::string& contentOption, std::ostream& out, std::ostream& err);
};

}  // namespace kestrel
