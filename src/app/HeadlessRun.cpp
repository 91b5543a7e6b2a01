#include "app/HeadlessRun.h"

#include "app/GameSession.h"
#include "app/PrefsCommand.h"
#include "app/Timeline.h"

namespace kestrel {

namespace {

constexpr const char* kAnalyticsFileName = "analytics.jsonl";

}  // namespace

HeadlessRun::HeadlessRun(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
HeadlessRun::~HeadlessRun() = default;

int HeadlessRun::Start(const RunOptions& options) {
  if (!ParseShow(options.show)) return kMalformed;
  const std::filesystem::path dataDir = PrefsCommand::DataDirectory(options.dataDir);
  SqlitePrefsStore::OpenResult opened = PrefsCommand::OpenStore(dataDir);
  if (!opened.store) {
    err_ << "kestrel: " << opened.error << '\n';
    return kCannotStart;
  }
  if (options.fresh) opened.store->DeleteAll();
  return Boot(options, std::move(opened.store), (dataDir / kAnalyticsFileName).string());
}

int HeadlessRun::Start(const RunOptions& options, std::unique_ptr<PrefsStore> store) {
  if (!ParseShow(options.show)) return kMalformed;
  return Boot(options, std::move(store), "");
}

bool HeadlessRun::ParseShow(const std::string& show) {
  std::string error;
  kinds_ = Timeline::ParseKinds(show, error);
  if (!kinds_) err_ << "kestrel: --show: " << error << '\n';
  return kinds_.has_value();
}

int HeadlessRun::Boot(const RunOptions& options, std::unique_ptr<PrefsStore> store,
                      const std::string& analyticsFile) {
  startPrefs_ = store->Entries();
  timeline_ = std::make_unique<Timeline>(out_, options.json);
  timeline_->Show(*kinds_);
  session_ = std::make_unique<GameSession>(
      SessionOptions{options.seed, std::move(store), options.contentDir, analyticsFile}, *timeline_);
  const std::string error = session_->Boot();
  if (error.empty()) return 0;
  err_ << "kestrel: the game cannot start:\n" << error << '\n';
  return kCannotStart;
}

}  // namespace kestrel
