#pragma once
#include <ostream>
#include <string>

namespace kestrel {

struct RanksServeOptions {
  std::string listen = "127.0.0.1:8080";
  std::string store;  // an SQLite file or redis://HOST:PORT
  double rate = 20;   // requests a second per client address; 0: no limit
  int threads = 64;
};

struct RanksTopOptions {
  std::string url;  // empty: $KESTREL_RANKS
  std::string board = "kills";
  int limit = 10;
};

// `kestrel ranks serve` runs the rank service until SIGINT or SIGTERM, logging one line per
// request on standard error; `kestrel ranks top` prints a board: place, name, flag and total,
// separated by tabs.
class RanksCommand {
 public:
  RanksCommand(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
  int Serve(const RanksServeOptions& options);
  int Top(const RanksTopOptions& options);

 private:
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace kestrel
