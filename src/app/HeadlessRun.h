#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Timeline.h"
#include "platform/DataDirectory.h"
#include "platform/PrefsStore.h"
#include "platform/SimulatedAdService.h"
#include "platform/RankSource.h"

namespace kestrel {

class ContentLibrary;
class GameSession;

// How a headless run starts: its seed, store, timeline and content.
struct RunOptions {
  std::uint64_t seed = 1;
  std::string dataDir;  // empty: the user's data home
  bool fresh = false;   // start from an empty store and analytics log
  bool json = false;
  std::string show;        // comma list of kinds, "all" or "concise"; empty: all
  std::string contentDir;  // the --content option; empty: looked up
  std::string ads{};       // the advert network: "none", or settings as SimulatedAdSettings::Parse reads them
  std::string ranks;       // the rank service's address; empty: $KESTREL_RANKS, else none (offline)
  // A replay's rank replies, given instead of any service; none for a recording made offline.
  std::optional<std::vector<RankDelivery>> rankReplies;
};

// The start that the commands which run the game share: the content, checked whole before the
// first frame; the data directory, locked for the run; the timeline with the kinds it shows;
// the preference store, the session on it and its boot. It also names their exit statuses.
class HeadlessRun {
 public:
  static constexpr int kFailed = 1;
  static constexpr int kMalformed = 2;
  static constexpr int kCannotStart = 3;
  static constexpr const char* kAnalyticsFileName = "analytics.jsonl";
  // The --ads value of a device without the advert service.
  static constexpr const char* kNoAds = "none";

  // The content folder of the option (see FindContentDirectory); nothing once the places tried
  // are written.
  static std::optional<std::string> FindContent(const std::string& option, std::ostream& err);

  HeadlessRun(std::ostream& out, std::ostream& err);
  ~HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // Checks the content, locks the data directory, opens its store (emptied, with the analytics
  // log, when fresh) and boots the game on it, with the analytics file beside the store; 0, or
  // the exit status once the reason is written.
  int Start(const RunOptions& options);
  // Checks the content and boots the game on the given store; the analytics stay in memory.
  int Start(const RunOptions& options, std::unique_ptr<PrefsStore> store);

  // The exit status of a run that ended with `status`: writes the store could not save are
  // tried once more, and any still unsaved make the run fail, saying how many.
  int Finish(int status);

  GameSession& session() { return *session_; }
  Timeline& timeline() { return *timeline_; }
  // What the store held when the game started.
  const std::vector<PrefEntry>& startPrefs() const { return startPrefs_; }

 private:
  // The view of the --show list; false once the reason is written.
  bool ParseShow(const std::string& show);
  // The advert network of the --ads setting; false once the reason is written.
  bool ParseAds(const std::string& ads);
  // The content folder once every file of it is found sound (the library that checked it kept
  // for the session); nothing once the faults are written.
  std::optional<std::string> CheckedContent(const std::string& option);
  int Boot(const RunOptions& options, std::unique_ptr<PrefsStore> store, const std::string& analyticsFile);
  // The way to the rank service of --ranks or $KESTREL_RANKS, keeping its identity in the data
  // directory; false once a malformed address is reported.
  bool OpenRanks(const RunOptions& options, const std::filesystem::path& dataDir);
  // The device is online for the rank boards when there is a service or recorded replies.
  void ConnectRanks(const RunOptions& options);

  std::unique_ptr<DataDirectoryLock> lock_;  // held until the run has gone
  std::shared_ptr<RankTransport> ranks_;
  std::ostream& out_;
  std::ostream& err_;
  std::optional<TimelineView> view_;
  std::optional<SimulatedAdSettings> adSettings_;  // none: a device without the advert service
  std::vector<PrefEntry> startPrefs_;
  std::unique_ptr<ContentLibrary> checkedContent_;  // until the session takes it
  // The session reports to the timeline until it goes, so it is declared (and so destroyed) after it.
  std::unique_ptr<Timeline> timeline_;
  std::unique_ptr<GameSession> session_;
};

}  // namespace kestrel
