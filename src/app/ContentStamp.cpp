#include "app/ContentStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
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

// Each piece's standard hash, folded into the stamp in turn.
void Fold(std::uint64_t& stamp, std::string_view piece) {
  stamp = (stamp ^ std::hash<std::string_view>{}(piece)) * 0x100000001b3ull;
}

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
bool ReadInto(const fs::path& file, std::string& bytes) {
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
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(contentDir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path().lexically_relative(contentDir));
  if (ec) return std::nullopt;
  std::sort(files.begin(), files.end());
  std::string bytes;
  for (const fs::path& file : files) {
    if (!ReadInto(contentDir / file, bytes)) return std::nullopt;
    Fold(stamp, file.generic_string());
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
