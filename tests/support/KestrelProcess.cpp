#include "support/KestrelProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

extern char** environ;

namespace kestrel::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() / ("kestrel-app-test-" + std::to_string(getpid()) + "-" +
                                       std::to_string(++counter) + "-" + std::to_string(std::random_device{}()));
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  if (const char* old = std::getenv(name)) old_ = old;
  Put(value);
}

ScopedEnv::~ScopedEnv() { Put(old_ ? old_->c_str() : nullptr); }

void ScopedEnv::Put(const char* value) {
  if (value)
    setenv(name_, value, 1);
  else
    unsetenv(name_);
}

std::string Source(const std::string& relative) { return (fs::path(KESTREL_SOURCE_DIR) / relative).string(); }

void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

// Starts the program with its input, output and errors on files of the folder; the process id,
// or -1 with the reason in `error`.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const fs::path& io,
            const std::string& input, std::string& error) {
  const std::string in = (io / "in").string();
  const std::string out = (io / "out").string();
  const std::string err = (io / "err").string();
  WriteFile(in, input);

  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (!failed) return pid;
  error = "cannot start " + program + ": " + std::strerror(failed);
  return -1;
}

ProcessResult Collect(pid_t pid, const fs::path& io) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ProcessResult result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(io / "out");
  result.err = ReadFile(io / "err");
  return result;
}

}  // namespace

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input) {
  TempDir io;
  ProcessResult result;
  const pid_t pid = Spawn(program, args, io.path(), input, result.err);
  return pid < 0 ? result : Collect(pid, io.path());
}

ProcessResult RunKestrel(const std::vector<std::string>& args, const std::string& input) {
  return RunProgram(KESTREL_BINARY, args, input);
}

KestrelProcess::KestrelProcess(const std::vector<std::string>& args) {
  std::string error;
  pid_ = Spawn(KESTREL_BINARY, args, io_.path(), "", error);
}

KestrelProcess::~KestrelProcess() {
  if (pid_ < 0 || waited_) return;
  Stop();
  Wait();
}

std::string KestrelProcess::err() const { return ReadFile(io_.path() / "err"); }

void KestrelProcess::Stop() {
  if (pid_ > 0 && !waited_) kill(pid_, SIGTERM);
}

ProcessResult KestrelProcess::Wait() {
  if (pid_ < 0 || waited_) return {};
  waited_ = true;
  return Collect(pid_, io_.path());
}

}  // namespace kestrel::testing
