#include "app/ContentStamp.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>


namespace kestrel {

namespace fs = std::filesystem;

namespace {

std::string Hex(std::uint64_t value) {
  std::ostringstream out;
  out << std::hex << value;
  return out.str();
}

std::vector<std::string> ReadLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// A 64-bit hash taken eight bytes at a time: the content is megabytes, read at every start.
class Hash {
 public:
  void Add(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      Mix(word);
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, bytes + i, size - i);
    Mix(rest ^ (std::uint64_t(size) << 56));
  }
  void Add(const std::string& text) { Add(text.data(), text.size()); }
  std::uint64_t value() const { return value_; }

 private:
  void Mix(std::uint64_t word) {
    value_ = (value_ ^ word) * 0x9e3779b97f4a7c15ull;
    value_ ^= value_ >> 29;
  }
  std::uint64_t value_ = 0x84222325cbf29ce4ull;
};

// The running program's size and modification time: a build that changes a check changes them.
bool AddProgram(Hash& hash) {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  const std::uintmax_t size = fs::file_size(program, ec);
  if (ec) return false;
  const auto modified = fs::last_write_time(program, ec).time_since_epoch().count();
  if (ec) return false;
  hash.Add(&size, sizeof size);
  hash.Add(&modified, sizeof modified);
  return true;
}

bool ReadInto(const fs::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  bytes.resize(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  return static_cast<bool>(in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())));
}

}  // namespace

std::optional<std::uint64_t> ContentStamp::Of(const fs::path& contentDir) {
  Hash hash;
  if (!AddProgram(hash)) return std::nullopt;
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
    hash.Add(file.generic_string());
    hash.Add(bytes);
  }
  return hash.value();
}

bool ContentStamp::Known(std::uint64_t stamp) const {
  const std::vector<std::string> lines = ReadLines(file_);
  return std::find(lines.begin(), lines.end(), Hex(stamp)) != lines.end();
}

void ContentStamp::Remember(std::uint64_t stamp) const {
  std::vector<std::string> lines = ReadLines(file_);
  const std::string line = Hex(stamp);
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
