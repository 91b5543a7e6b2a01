/*
 * Checks the options of the rank service and of the board printer, runs them and turns each
 * outcome into an exit status. Serve opens the store, blocks the stop signals, binds, starts and
 * then sleeps until a signal comes; that order matters. The server holds the store by reference,
 * so the store is declared first and destroyed last. Top makes a single query and prints its
 * lines.
 */
#include "app/RanksCommand.h"

#include <csignal>
#include <cstdlib>
#include <pthread.h>

#include "app/HeadlessRun.h"
#include "rankservice/RankBoardQuery.h"
#include "rankservice/RankService.h"

namespace kestrel {

namespace {

// The flag ids of the content's flag pictures, 0 to 15.
constexpr int kFlagCount = 16;

// Splits at the last colon, so a host may contain colons itself. The limit of five digits keeps
// std::stoi from overflowing: 99999 converts and is then refused as above 65535.
bool SplitAddress(const std::string& address, std::string& host, int& port) {
  const auto colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = address.substr(0, colon);
  const std::string digits = address.substr(colon + 1);
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  port = std::stoi(digits);
  return port <= 65535;
}

}  // namespace

int RanksCommand::Serve(const RanksServeOptions& options) {
  ranks::ServiceOptions service;
  if (!SplitAddress(options.listen, service.host, service.port)) {
    err_ << "kestrel: --listen takes HOST:PORT, not '" << options.listen << "'\n";
    return HeadlessRun::kMalformed;
  }
  if (options.store.empty()) {
    err_ << "kestrel: --store is needed: an SQLite file or redis://HOST:PORT\n";
    return HeadlessRun::kMalformed;
  }
  std::string error;
  std::unique_ptr<ranks::RankStore> store = ranks::OpenRankStore(options.store, error);
  if (!store) {
    err_ << "kestrel: " << error << '\n';
    return HeadlessRun::kCannotStart;
  }
  service.flagCount = kFlagCount;
  service.ratePerSecond = options.rate;
  service.burst = options.rate * 2;
  service.threads = options.threads;
  service.log = [this](const std::string& line) { err_ << line << std::endl; };
  // The signals that end the service are taken by this thread alone, before any other starts.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  // New threads inherit this mask. A signal that arrives before sigwait stays pending instead of
  // killing the process, so Stop still runs.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  ranks::RankService server(*store, service);
  const int port = server.Bind(error);
  if (port < 0) {
    err_ << "kestrel: " << error << '\n';
    return HeadlessRun::kCannotStart;
  }
  server.Start();
  // Prints the port that Bind returned, since SplitAddress also lets 0 through.
  out_ << "listening on http://" << service.host << ":" << port << std::endl;
  int signal = 0;
  sigwait(&stop, &signal);
  server.Stop();
  err_ << "stopped" << std::endl;
  return 0;
}

int RanksCommand::Top(const RanksTopOptions& options) {
  std::string url = options.url;
  // The option wins over the environment.
  if (const char* env = std::getenv("KESTREL_RANKS"); url.empty() && env) url = env;
  if (url.empty()) {
    err_ << "kestrel: --ranks is needed (or $KESTREL_RANKS)\n";
    return HeadlessRun::kMalformed;
  }
  std::string error;
  const auto lines = ranks::QueryBoard(url, options.board, options.limit, error);
  if (!lines) {
    err_ << "kestrel: " << error << '\n';
    return HeadlessRun::kFailed;
  }
  for (const ranks::BoardLine& line : *lines)
    out_ << line.place << '\t' << line.name << '\t' << line.flag << '\t' << line.total << '\n';
  return 0;
}

}  // namespace kestrel
