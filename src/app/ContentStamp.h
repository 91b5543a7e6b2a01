#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kestrel {

// What a sound check of the content is remembered by: the names and bytes of every file of the
// content folder, and the program that checked them (its size and modification time). The same
// files checked by the same program have the same faults, none; so a run whose content has the
// stamp of an earlier sound check boots without checking it all again, and any edit, any other
// build of the program, checks it again. The stamps live in the user's cache folder, outside the
// data directory that --fresh empties; one that cannot be read or written only costs a check.
class ContentStamp {
 public:
  static constexpr const char* kFileName = "sound-content";
  // The most recent stamps kept, one per line: a few content folders or builds in turn.
  static constexpr std::size_t kKept = 16;

  explicit ContentStamp(std::filesystem::path cacheDir) : file_(std::move(cacheDir) / kFileName) {}

  // The stamp of a content folder as it is now; none when a file of it cannot be read.
  static std::optional<std::uint64_t> Of(const std::filesystem::path& contentDir);
  bool Known(std::uint64_t stamp) const;
  // Written whole under another name and moved into place, so that runs side by side never
  // read half a file.
  void Remember(std::uint64_t stamp) const;

 private:
  std::filesystem::path file_;
};

}  // namespace kestrel
