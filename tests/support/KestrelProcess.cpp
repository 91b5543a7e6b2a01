/*
 * Runs child programs with posix_spawn and gathers their exit status and output in one of two
 * ways. Spawn puts the three standard streams on files of a TempDir and Collect waits, then reads
 * them back; RunProgram and KestrelProcess use this pair. KestrelRun connects standard output to a
 * pipe instead, which ReadLine empties while the child runs. Once a child has been waited for,
 * waited_ or status_ records it, so that no later signal goes to a process id the system may have
 * given to another process.
 */
#include "support/KestrelProcess.h"

#include <fcntl.h>
#include <poll.h>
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
  // The process id keeps apart test programs running at once, the counter keeps apart folders
  // within one program, and the random number avoids a folder left by an earlier process with the
  // same id.
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() / ("kestrel-app-test-" + std::to_string(getpid()) + "-" +
                                       std::to_string(++counter) + "-" + std::to_string(std::random_device{}()));
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error_code a failed removal does not throw, which would end the program from inside a
  // destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // The old value is copied because setenv may invalidate what getenv returned. A variable that
  // was unset leaves old_ empty, so the destructor unsets it again instead of leaving it set but
  // empty. The name is kept as a bare pointer and must outlive this object.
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
  // The unnamed stream closes at the end of the statement, so the text has reached the file before
  // a child opens it.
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
  // These pointers lead into the strings of argv, so argv must not grow or change from here until
  // the spawn. The list ends with a null, as exec requires.
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  // The error number is the return value, not errno, which is why strerror gets `failed` below.
  const int failed = posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (!failed) return pid;
  error = "cannot start " + program + ": " + std::strerror(failed);
  return -1;
}

ProcessResult Collect(pid_t pid, const fs::path& io) {
  int status = 0;
  // A signal handled by the test can interrupt the wait, so it is tried again. The output files
  // are read only after the child has ended and are complete by then.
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
  // After a failed start the result keeps its status of -1, with the reason in err. Otherwise
  // Collect copies the files into the result before `io` removes the folder.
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
  // A second call returns an empty result with status -1, not the first result again, so callers
  // keep what the first call gave.
  if (pid_ < 0 || waited_) return {};
  waited_ = true;
  return Collect(pid_, io_.path());
}

KestrelRun::KestrelRun(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> argv = {KESTREL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> rawArgs;
  for (std::string& a : argv) rawArgs.push_back(a.data());
  rawArgs.push_back(nullptr);
  std::vector<std::string> environment = env;
  // Compares up to and including the '=': an `env` entry "HOME=/x" replaces "HOME=/root" but
  // leaves "HOMEDIR=/y" alone. Replaced entries are left out, so the child does not see the name
  // twice.
  auto overridden = [&env](const char* entry) {
    for (const std::string& e : env)
      if (std::strncmp(entry, e.c_str(), e.find('=') + 1) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!overridden(*e)) environment.push_back(*e);
  std::vector<char*> rawEnv;
  for (std::string& e : environment) rawEnv.push_back(e.data());
  rawEnv.push_back(nullptr);

  int fds[2];
  // Without a pipe pid_ and out_ stay -1, so ReadLine gives nothing and Wait gives -1.
  if (pipe(fds) != 0) return;
  const std::string err = (io_.path() / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (posix_spawn(&pid_, rawArgs[0], &actions, nullptr, rawArgs.data(), rawEnv.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The test's own copy of the writing end has to be closed, or read would wait forever instead of
  // reporting the end of the output.
  close(fds[1]);
  out_ = fds[0];
}

KestrelRun::~KestrelRun() {
  if (pid_ > 0 && !status_) {
    Kill();
    Wait(std::chrono::milliseconds(5000));
  }
  if (out_ >= 0) close(out_);
}

std::optional<std::string> KestrelRun::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Text already read is served before the deadline is looked at. With "a\nb\nc" pending, two
    // calls return "a" and "b", and "c" stays until its newline arrives.
    if (std::size_t end = pending_.find('\n'); end != std::string::npos) {
      lines_.push_back(pending_.substr(0, end));
      pending_.erase(0, end + 1);
      return lines_.back();
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (ended_ || out_ < 0 || left.count() <= 0) return std::nullopt;
    pollfd ready{out_, POLLIN, 0};
    // A timeout or an interrupted poll goes round again, and the check above decides whether time
    // is left.
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[1 << 14];
    const ssize_t got = read(out_, buffer, sizeof buffer);
    if (got <= 0) ended_ = true;
    else pending_.append(buffer, std::size_t(got));
  }
}

long KestrelRun::ResidentKb() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  // For a line "VmRSS:   5120 kB" the number is read from the sixth character on: atol skips the
  // blanks, stops before "kB" and gives 5120.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

void KestrelRun::Kill() {
  if (pid_ > 0 && !status_) kill(pid_, SIGKILL);
}

int KestrelRun::Wait(std::chrono::milliseconds timeout) {
  if (status_) return *status_;
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The output is drained while waiting because a child blocked on a full pipe would never exit.
  // The lines read here are still kept in lines_.
  while (!ended_ && std::chrono::steady_clock::now() < deadline)
    ReadLine(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
  if (!ended_) kill(pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // A normal exit with 3 gives 3, a killed child gives -1; later calls return this stored value.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return *status_;
}

std::string KestrelRun::err() const { return ReadFile(io_.path() / "err"); }

}  // namespace kestrel::testing
