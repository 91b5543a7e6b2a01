#include "app/ContentStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace kestrel {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> ReadLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// A hash of the bytes taken eight at a time: the content is read whole on every start, so the
// hash costs a few instructions a word. Each step is a bijection of the running value for a given
// word, so a change of any one word always changes the result.
std::uint64_t HashOf(std::string_view bytes) {
  constexpr std::uint64_t kOdd = 0x9e3779b97f4a7c15ull;
  std::uint64_t hash = bytes.size() * kOdd;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = std::rotl((hash ^ word) * kOdd, 29);
  }
  std::uint64_t tail = 0;
  if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  hash = (hash ^ tail) * kOdd;
  return hash ^ (hash >> 32);
}

// Each piece's hash, folded into the stamp in turn.
void Fold(std::uint64_t& stamp, std::string_view piece) { stamp = (stamp ^ HashOf(piece)) * 0x100000001b3ull; }

// The running program's size and modification time: a build that changes a check changes them.
bool FoldProgram(std::uint64_t& stamp) {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  const std::uintmax_t size = fs::file_size(program, ec);
  if (ec) return false;
  const auto modified = fs::last_write_time(program, ec).time_since_epoch().count();
  if (ec) return false;
  Fold(stamp, std::to_string(size) + " " + std::to_string(modified));
  return true;
}

// The whole file, read plainly: a stream's set-up costs more than the read of most content files.
bool ReadInto(const std::string& file, std::string& bytes) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool read = fstat(fd, &status) == 0;
  if (read) bytes.resize(static_cast<std::size_t>(status.st_size));
  for (std::size_t done = 0; read && done < bytes.size();) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    read = n > 0;
    if (read) done += static_cast<std::size_t>(n);
  }
  close(fd);
  return read;
}

}  // namespace

std::optional<std::uint64_t> ContentStamp::Of(const fs::path& contentDir) {
  std::uint64_t stamp = 0;
  if (!FoldProgram(stamp)) return std::nullopt;
  // The files by their paths, which all start with the folder's: sorted, they are in the order
  // of the names inside the folder, which the stamp folds in.
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(contentDir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path().string());
  if (ec) return std::nullopt;
  std::sort(files.begin(), files.end());
  const std::string& folder = contentDir.native();
  const std::size_t inside = folder.size() + (folder.ends_with('/') ? 0 : 1);
  std::string bytes;
  for (const std::string& file : files) {
    if (!ReadInto(file, bytes)) return std::nullopt;
    Fold(stamp, std::string_view(file).substr(inside));
    Fold(stamp, bytes);
  }
  return stamp;
}

bool ContentStamp::Known(std::uint64_t stamp) const {
  const std::vector<std::string> lines = ReadLines(file_);
  return std::find(lines.begin(), lines.end(), std::to_string(stamp)) != lines.end();
}

void ContentStamp::Remember(std::uint64_t stamp) const {
  std::vector<std::string> lines = ReadLines(file_);
  const std::string line = std::to_string(stamp);
  if (std::find(lines.begin(), lines.end(), line) != lines.end()) return;
  lines.push_back(line);
  if (lines.size() > kKept) lines.erase(lines.begin(), lines.end() - kKept);
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  const fs::path partial = file_.string() + "." + std::to_string(getpid());
  {
    std::ofstream out(partial, std::ios::trunc);
    for (const std::string& l : lines) out << l << '\n';
    if (!out.flush()) {
      fs::remove(partial, ec);
      return;
    }
  }
  fs::rename(partial, file_, ec);
  if (ec) fs::remove(partial, ec);
}

}  // namespace kestrel
