/*
 * Turns a content folder into fault lists, notes and exit statuses. Run, Version and Bake first
 * ask HeadlessRun::FindContent for the folder, then load it through a ContentLibrary tied to a
 * local Engine. Run joins two passes, Faults (by way of Check) and LevelFaults, and one line from
 * either is enough to fail the content. Results go to `out`, faults to `err`.
 */
#include "app/CheckCommand.h"

#include <algorithm>

#include "app/HeadlessRun.h"
#include "app/InputNames.h"
#include "app/LayoutReport.h"
#include "app/LocalisationCheck.h"
#include "platform/TextHash.h"
#include "app/Wording.h"
#include "mission/LevelCheck.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/NavMeshBake.h"
#include "player/WeaponCheck.h"

namespace kestrel {

// Defined here because the header only forward-declares ContentLibrary, and the unique_ptr member
// needs the full type to delete it.
CheckCommand::Checked::Checked() = default;
CheckCommand::Checked::Checked(Checked&&) noexcept = default;
CheckCommand::Checked::~Checked() = default;

std::vector<std::string> CheckCommand::Faults(const std::string& contentDir) { return Check(contentDir).faults; }

CheckCommand::Checked CheckCommand::Check(const std::string& contentDir) {
  // Templates are built as live objects, so an engine must be current while checking.
  Engine engine;
  Checked checked;
  checked.library = std::make_unique<ContentLibrary>(contentDir, engine.assets());
  for (const ContentError& e : checked.library->CheckAll()) checked.faults.push_back(e.Line());
  std::string error;
  if (!InputNames::Read(contentDir, error)) checked.faults.push_back(error);
  return checked;
}

std::vector<std::string> CheckCommand::LevelFaults(const std::string& contentDir) {
  Engine engine;
  ContentLibrary library(contentDir, engine.assets());
  std::vector<std::string> faults;
  // An empty list from here does not prove the content sound: a library that fails to open also
  // gives one. Run therefore calls Faults as well.
  if (!library.Open().empty()) return faults;
  for (std::vector<ContentError> (*check)(ContentLibrary&) : {&LevelCheck::Run, &WeaponCheck::Run, &NavMeshBake::Check, &LocalisationCheck::Run})
    for (const ContentError& e : check(library)) faults.push_back(e.Line());
  return faults;
}

int CheckCommand::Version(const std::string& contentOption, std::ostream& out, std::ostream& err) {
  // Printed before the search for content, so the program's version appears even when the status
  // is kCannotStart.
  out << "kestrel " << KESTREL_VERSION << '\n';
  const std::optional<std::string> contentDir = HeadlessRun::FindContent(contentOption, err);
  if (!contentDir) return HeadlessRun::kCannotStart;
  Engine engine;
  ContentLibrary library(*contentDir, engine.assets());
  const std::vector<ContentError> errors = library.Open();
  if (!errors.empty()) {
    for (const ContentError& e : errors) err << e.Line() << '\n';
    return HeadlessRun::kCannotStart;
  }
  TextHash hash;
  // The newline keeps name boundaries in the hash: scenes "ab", "c" feed "ab\nc\n", while "a",
  // "bc" feed "a\nbc\n". Only names and their order count, so an edit inside a scene leaves the
  // hash as it was.
  for (int i = 0; i < library.SceneCount(); ++i) hash.Add(library.SceneNameAt(i) + "\n");
  out << "content " << *contentDir << ": build list " << hash.Hex() << " ("
      << Counted(library.SceneCount(), "scene") << ")\n";
  return 0;
}

int CheckCommand::Bake(const std::string& contentOption, std::ostream& out, std::ostream& err) {
  const std::optional<std::string> contentDir = HeadlessRun::FindContent(contentOption, err);
  if (!contentDir) return HeadlessRun::kCannotStart;
  Engine engine;
  ContentLibrary library(*contentDir, engine.assets());
  std::vector<ContentError> errors = library.Open();
  // Baking runs only on a library that opened without errors. It receives the same list, so one
  // loop and one test below serve both kinds of failure.
  const NavMeshBake::Counts counts = errors.empty() ? NavMeshBake::Bake(library, errors) : NavMeshBake::Counts{};
  for (const ContentError& e : errors) err << e.Line() << '\n';
  if (!errors.empty()) return HeadlessRun::kFailed;
  out << "navigation meshes in " << NavMeshBake::FolderOf(*contentDir) << ": " << counts.written << " written, "
      << counts.unchanged << " unchanged, " << counts.removed << " removed\n";
  return 0;
}

int CheckCommand::Run(const std::string& contentOption, std::ostream& out, std::ostream& err) {
  const std::optional<std::string> contentDir = HeadlessRun::FindContent(contentOption, err);
  if (!contentDir) return HeadlessRun::kCannotStart;
  std::vector<std::string> faults = Faults(*contentDir);
  // Both passes can report the same fault; lines with identical text are kept once, so the count
  // below is of distinct additions.
  for (std::string& level : LevelFaults(*contentDir))
    if (std::find(faults.begin(), faults.end(), level) == faults.end()) faults.push_back(std::move(level));
  for (const std::string& fault : faults) err << fault << '\n';
  if (!faults.empty()) {
    err << Counted(static_cast<long long>(faults.size()), "fault") << " in " << *contentDir << '\n';
    return HeadlessRun::kFailed;
  }
  {
    // Reached only without faults. The notes go to `out` and leave the status at 0.
    Engine engine;
    ContentLibrary library(*contentDir, engine.assets());
    library.Open();
    for (const std::string& note : LayoutReport::Unplaced(library, *contentDir)) out << "note: " << note << '\n';
  }
  out << "content is sound: " << *contentDir << '\n';
  return 0;
}

}  // namespace kestrel
