#pragma once
#include <filesystem>
#include <optional>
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

// Sets (or, for null, unsets) an environment variable and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Put(const char* value);
  const char* name_;
  std::optional<std::string> old_;
};

struct ProcessResult {
  int status = -1;  // exit status; -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs a program (found on the PATH when its name has no slash) with a fixed argument list (no
// shell), feeding `input` on its standard input, and collects what it printed.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "");
// The same with the built kestrel program.
ProcessResult RunKestrel(const std::vector<std::string>& args, const std::string& input = "");

// The built kestrel program running beside the test, with an empty input. Stopped (SIGTERM)
// and waited for when it goes, if not before.
class KestrelProcess {
 public:
  explicit KestrelProcess(const std::vector<std::string>& args);
  ~KestrelProcess();
  KestrelProcess(const KestrelProcess&) = delete;
  KestrelProcess& operator=(const KestrelProcess&) = delete;

  int pid() const { return pid_; }
  // What it has printed so far.
  std::string err() const;
  // Sends SIGTERM.
  void Stop();
  // Waits for its end; its exit status and output (-1 when a signal ended it).
  ProcessResult Wait();

 private:
  TempDir io_;
  int pid_ = -1;
  bool waited_ = false;
};

// A source-tree path, e.g. Source("tests/fixtures/app/content").
std::string Source(const std::string& relative);
void WriteFile(const std::filesystem::path& file, const std::string& text);
std::string ReadFile(const std::filesystem::path& file);

}  // namespace kestrel::testing
