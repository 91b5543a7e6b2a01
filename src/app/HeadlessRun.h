#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/Timeline.h"
#include "platform/PrefsStore.h"

namespace kestrel {

class GameSession;

// How a headless run starts: its seed, store, timeline and content.
struct RunOptions {
  std::uint64_t seed = 1;
  std::string dataDir;  // empty: the user's data home
  bool fresh = false;   // start from an empty store
  bool json = false;
  std::string show;  // comma list of kinds; empty: all
  std::string contentDir;
};

// The start that the commands which run the game share: the timeline with the kinds it shows,
// the preference store, the session on it and its boot. It also names their exit statuses.
class HeadlessRun {
 public:
  static constexpr int kFailed = 1;
  static constexpr int kMalformed = 2;
  static constexpr int kCannotStart = 3;

  HeadlessRun(std::ostream& out, std::ostream& err);
  ~HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // Opens the store of the data directory (emptied when fresh) and boots the game on it, with
  // the analytics file beside the store; 0, or the exit status once the reason is written.
  int Start(const RunOptions& options);
  // Boots the game on the given store; the analytics stay in memory.
  int Start(const RunOptions& options, std::unique_ptr<PrefsStore> store);

  GameSession& session() { return *session_; }
  Timeline& timeline() { return *timeline_; }
  // What the store held when the game started.
  const std::vector<PrefEntry>& startPrefs() const { return startPrefs_; }

 private:
  // The kinds of the --show list; false once the reason is written.
  bool ParseShow(const std::string& show);
  int Boot(const RunOptions& options, std::unique_ptr<PrefsStore> store, const std::string& analyticsFile);

  std::ostream& out_;
  std::ostream& err_;
  std::optional<std::set<EventKind>> kinds_;
  std::vector<PrefEntry> startPrefs_;
  // The session reports to the timeline until it goes, so it is declared (and so destroyed) after it.
  std::unique_ptr<Timeline> timeline_;
  std::unique_ptr<GameSession> session_;
};

}  // namespace kestrel
