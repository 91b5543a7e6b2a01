#pragma once
#include <sys/types.h>

#include <chrono>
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

// The kestrel program running while the test reads its standard output line by line; its
// standard error goes to a file. Killed, if it still runs, when this goes.
class KestrelRun {
 public:
  // `env` entries ("NAME=value") are added to the test's own environment.
  explicit KestrelRun(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
  ~KestrelRun();
  KestrelRun(const KestrelRun&) = delete;
  KestrelRun& operator=(const KestrelRun&) = delete;

  // The next line of its output without the newline; nothing at the end of the output or when
  // none came in time.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // Its resident memory now, in kB (from /proc); 0 when it cannot be read.
  long ResidentKb() const;
  void Kill();
  // Reads the rest of the output, then waits for the exit: the status, or -1 when it was killed or
  // did not end within the timeout (it is then killed).
  int Wait(std::chrono::milliseconds timeout);
  std::string err() const;
  // Every line read so far.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  TempDir io_;
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
  std::vector<std::string> lines_;
  bool ended_ = false;
  std::optional<int> status_;
};

// A source-tree path, e.g. Source("tests/fixtures/app/content").
std::string Source(const std::string& relative);
void WriteFile(const std::filesystem::path& file, const std::string& text);
std::string ReadFile(const std::filesystem::path& file);

}  // namespace kestrel::testing
