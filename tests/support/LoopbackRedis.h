/*
 * Runs a real server as a child process for as long as the object lives. The constructor picks a
 * port, spawns the server on it and tries to open a rank store until that works or ten seconds
 * pass; ready() tells which. If the server is not installed, nothing starts and the destructor has
 * nothing to stop. Tests use url() only while the object exists.
 */
#pragma once
// A redis-server of its own on a free loopback port, for the rank store's tests and benchmarks:
// no persistence, stopped (SIGTERM, then waited for) when this goes. Header-only, so that the
// benchmarks can use it too.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "rankservice/RedisRankStore.h"

extern char** environ;

namespace kestrel::testing {

// A port nothing listens on now: the system's choice for a socket bound to port 0.
inline int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

class LoopbackRedis {
 public:
  static bool Installed() { return ::access("/usr/bin/redis-server", X_OK) == 0; }
  static constexpr const char* kAbsent =
      "redis-server is not installed (scripts/setup installs it): the Redis rank store is not tested";

  LoopbackRedis() {
    if (!Installed()) return;
    port_ = FreeLoopbackPort();
    std::vector<std::string> args = {"redis-server", "--bind", "127.0.0.1", "--port", std::to_string(port_),
                                     "--save", "", "--appendonly", "no", "--dir", "/tmp", "--protected-mode", "yes"};
    std::vector<char*> raw;
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawn does not search the PATH, so it gets the same full path that Installed()
    // checked.
    if (posix_spawn(&pid_, "/usr/bin/redis-server", &actions, nullptr, raw.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The spawn returns before the server listens, so opening is tried again every 20 ms. After a
    // failed spawn pid_ is -1 and the loop is skipped.
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
      std::string error;
      if (ranks::RedisRankStore::Open("127.0.0.1", port_, 0, error)) {
        ready_ = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~LoopbackRedis() {
    // This guard matters: kill with -1 would signal every process the user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  // A copy would stop and wait for the same child a second time.
  LoopbackRedis(const LoopbackRedis&) = delete;
  LoopbackRedis& operator=(const LoopbackRedis&) = delete;

  bool ready() const { return ready_; }
  std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }

 private:
  pid_t pid_ = -1;
  int port_ = -1;
  bool ready_ = false;
};

}  // namespace kestrel::testing
