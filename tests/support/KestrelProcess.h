#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace kestrel::testing {

// A folder under the system's temporary directory, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct ProcessResult {
  int status = -1;  // exit status; -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs the built kestrel program with a fixed argument list (no shell), feeding `input` on
// its standard input, and collects what it printed.
ProcessResult RunKestrel(const std::vector<std::string>& args, const std::string& input = "");

// A source-tree path, e.g. Source("tests/fixtures/app/content").
std::string Source(const std::string& relative);
void WriteFile(const std::filesystem::path& file, const std::string& text);
std::string ReadFile(const std::filesystem::path& file);

}  // namespace kestrel::testing
