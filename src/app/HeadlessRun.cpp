/*
 * Carries a run from its options to a booted game, and turns each failure into a written reason
 * and an exit status. One Start opens everything from the data directory, the other takes a ready
 * store; both parse the text options, check the content and end in Boot. What the early steps find
 * (the view, the advert settings, the checked library, the rank transport) waits in members until
 * Boot hands it to the timeline and the session. Finish comes last and needs the session that Boot
 * made.
 */
#include "app/HeadlessRun.h"

#include <cstdlib>

#include "app/CheckCommand.h"
#include "app/ContentStamp.h"
#include "app/GameSession.h"
#include "app/PrefsCommand.h"
#include "app/Timeline.h"
#include "app/Wording.h"
#include "platform/Application.h"
#include "platform/ContentLibrary.h"
#include "platform/DataDirectory.h"
#include "rankservice/HttpRankTransport.h"

namespace kestrel {

HeadlessRun::HeadlessRun(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
// Defined here, where GameSession and ContentLibrary are complete types: the header only declares
// them, and destroying a unique_ptr needs the full type.
HeadlessRun::~HeadlessRun() = default;

std::optional<std::string> HeadlessRun::FindContent(const std::string& option, std::ostream& err) {
  ContentLookup found = FindContentDirectory(option);
  if (!found.dir.empty()) return found.dir;
  err << "kestrel: " << found.Error() << '\n';
  return std::nullopt;
}

// The store is touched only once the content is known to be sound and the lock is held, so
// that a run which cannot start, or a second one, changes nothing.
int HeadlessRun::Start(const RunOptions& options) {
  // Options that are only text are judged before any file is looked at. The test stops at the
  // first bad one, so one reason is written even when both are malformed.
  if (!ParseShow(options.show) || !ParseAds(options.ads)) return kMalformed;
  std::optional<std::string> content = CheckedContent(options.contentDir);
  if (!content) return kCannotStart;
  const std::filesystem::path dataDir = PrefsCommand::DataDirectory(options.dataDir);
  if (dataDir.empty()) {
    err_ << "kestrel: " << PrefsCommand::kNoDataDirectory << '\n';
    return kCannotStart;
  }
  DataDirectoryLock::Result locked = DataDirectoryLock::Acquire(dataDir, std::chrono::milliseconds(0));
  if (!locked.lock) {
    err_ << "kestrel: " << locked.error << '\n';
    return kCannotStart;
  }
  // Kept in the first declared member, which is destroyed last: the session and the store it owns
  // are gone before the directory is released.
  lock_ = std::move(locked.lock);
  SqlitePrefsStore::OpenResult opened = PrefsCommand::OpenStore(dataDir);
  if (!opened.store) {
    err_ << "kestrel: " << opened.error << '\n';
    return kCannotStart;
  }
  const std::filesystem::path analytics = dataDir / kAnalyticsFileName;
  if (options.fresh) {
    opened.store->DeleteAll();
    std::error_code ec;
    // With an error_code a missing file is no error, and a failed removal does not throw.
    std::filesystem::remove(analytics, ec);
    // This must come before OpenRanks, which creates the transport on the same directory, so that
    // a fresh run does not meet the old state file.
    std::filesystem::remove(dataDir / ranks::HttpRankTransport::kStateFile, ec);
  }
  if (!OpenRanks(options, dataDir)) return kMalformed;
  RunOptions run = options;
  // The session must read the folder that was checked, not look the option up again.
  run.contentDir = *content;
  return Boot(run, std::move(opened.store), analytics.string());
}

// The empty analytics name also keeps Boot from warning about a log that cannot be opened. No rank
// service is opened on this path, so ranks come only from recorded replies.
int HeadlessRun::Start(const RunOptions& options, std::unique_ptr<PrefsStore> store) {
  if (!ParseShow(options.show) || !ParseAds(options.ads)) return kMalformed;
  std::optional<std::string> content = CheckedContent(options.contentDir);
  if (!content) return kCannotStart;
  RunOptions run = options;
  run.contentDir = *content;
  return Boot(run, std::move(store), "");
}

// A good status of 0 becomes 1 when writes stay unsaved, while a status that already tells of a
// failure, such as 3, is kept.
int HeadlessRun::Finish(int status) {
  const std::size_t unsaved = session_->engine().prefs().Flush();
  if (unsaved == 0) return status;
  err_ << "kestrel: " << unsaved << " write" << (unsaved == 1 ? " was" : "s were")
       << " not saved to the preference store (see the errors above); the stored game is behind what was played\n";
  return status == 0 ? kFailed : status;
}

// Boot dereferences view_ without a test, so both Starts must pass through here first.
bool HeadlessRun::ParseShow(const std::string& show) {
  std::string error;
  view_ = Timeline::ParseView(show, error);
  if (!view_) err_ << "kestrel: --show: " << error << '\n';
  return view_.has_value();
}

bool HeadlessRun::ParseAds(const std::string& ads) {
  // Returning early leaves adSettings_ empty, which is how the session learns that there is no
  // advert service.
  if (ads == kNoAds) return true;
  std::string error;
  adSettings_ = SimulatedAdSettings::Parse(ads, error);
  if (!adSettings_) err_ << "kestrel: --ads: " << error << '\n';
  return adSettings_.has_value();
}

std::optional<std::string> HeadlessRun::CheckedContent(const std::string& option) {
  std::optional<std::string> content = FindContent(option, err_);
  if (!content) return std::nullopt;
  const ContentStamp stamps(ResolveCacheDirectory());
  const std::optional<std::uint64_t> stamp = ContentStamp::Of(*content);
  // A stamp remembered from an earlier sound check spares the whole check. checkedContent_ then
  // stays null and Boot gives the session no library. Content without a stamp is checked on each
  // run.
  if (stamp && stamps.Known(*stamp)) return content;
  CheckCommand::Checked checked = CheckCommand::Check(*content);
  const std::vector<std::string>& faults = checked.faults;
  if (faults.empty()) {
    // Only sound content is remembered, so a faulty folder is checked and reported again next
    // time.
    if (stamp) stamps.Remember(*stamp);
    checkedContent_ = std::move(checked.library);
    return content;
  }
  err_ << "kestrel: the game cannot start: " << Counted(static_cast<long long>(faults.size()), "fault") << " in "
       << *content << ":\n";
  for (const std::string& fault : faults) err_ << fault << '\n';
  return std::nullopt;
}

int HeadlessRun::Boot(const RunOptions& options, std::unique_ptr<PrefsStore> store,
                      const std::string& analyticsFile) {
  // Copied now because the store moves into the session below, and the game may write to it from
  // then on.
  startPrefs_ = store->Entries();
  timeline_ = std::make_unique<Timeline>(out_, options.json);
  timeline_->Show(*view_);
  session_ = std::make_unique<GameSession>(
      SessionOptions{options.seed, std::move(store), options.contentDir, analyticsFile, adSettings_}, *timeline_);
  if (!analyticsFile.empty() && !session_->engine().analytics().IsWriting())
    err_ << "kestrel: the analytics log " << analyticsFile << " cannot be opened; its events are not kept\n";
  // Both the rank source and the checked library must be in place before the session boots.
  ConnectRanks(options);
  if (checkedContent_) session_->UseContent(std::move(checkedContent_));
  const std::string error = session_->Boot();
  if (error.empty()) return 0;
  err_ << "kestrel: the game cannot start:\n" << error << '\n';
  return kCannotStart;
}

bool HeadlessRun::OpenRanks(const RunOptions& options, const std::filesystem::path& dataDir) {
  std::string url = options.ranks;
  // The option wins over the environment. An unset variable and an empty one both leave the
  // address empty, which means offline and is no error.
  if (const char* env = std::getenv("KESTREL_RANKS"); url.empty() && env) url = env;
  if (url.empty()) return true;
  std::string error;
  ranks_ = ranks::HttpRankTransport::Create(url, dataDir, error);
  if (!ranks_) err_ << "kestrel: --ranks: " << error << '\n';
  return ranks_ != nullptr;
}

void HeadlessRun::ConnectRanks(const RunOptions& options) {
  RankSource& source = session_->engine().Module<RankSource>();
  // Replies win over a service, and an empty list still counts as given: the test is whether the
  // optional holds a list, not whether the list holds anything.
  if (options.rankReplies)
    source.Replay(*options.rankReplies);
  else if (ranks_)
    source.Connect(ranks_);
  if (source.connected()) Application::SetInternetReachability(NetworkReachability::ReachableViaLocalArea);
}

}  // namespace kestrel
