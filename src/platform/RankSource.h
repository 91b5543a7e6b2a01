#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/EngineModule.h"

namespace kestrel {

// One entry of the rank boards, as a rank service lists it.
struct RankEntry {
  int id = 0;
  std::string name;
  int flag = 0;
  int kills = 0;
  int headshots = 0;
  bool operator==(const RankEntry&) const = default;
};

// A player's lifetime totals, as they are submitted.
struct RankTotals {
  std::string name;
  int flag = 0;
  int kills = 0;
  int headshots = 0;
};

enum class RankRequestKind { Submit, Fetch };

// What a request came back with. It never holds a secret of the transport.
struct RankReply {
  RankRequestKind kind = RankRequestKind::Fetch;
  bool ok = false;
  std::string error;               // why it failed
  std::vector<RankEntry> entries;  // a fetch's entries, in the service's order
  bool operator==(const RankReply&) const = default;
};

// The way to a rank service: blocking calls, made on the rank source's own thread, each ending
// within the transport's timeout.
class RankTransport {
 public:
  virtual ~RankTransport() = default;
  virtual RankReply Submit(const RankTotals& totals) = 0;
  virtual RankReply Fetch() = 0;
};

// A reply as it reached the game, with the frame it came in.
struct RankDelivery {
  long frame = 0;
  RankReply reply;
};

// The rank source of the current engine. Requests leave the main loop at once and run one after
// another on a worker thread; their replies come back at the start of a later frame, in the order
// the requests were made, so a slow or dead service never holds a frame. Without a transport
// the device has no way to the service. A replay gives the replies of a recorded run at their
// recorded frames instead, with no transport and no thread.
class RankSource : public EngineModule {
 public:
  using ReplyHandler = std::function<void(const RankReply&)>;

  RankSource() = default;
  ~RankSource() override;
  RankSource(const RankSource&) = delete;
  RankSource& operator=(const RankSource&) = delete;

  static RankSource& Current();

  void Connect(std::shared_ptr<RankTransport> transport);
  void Replay(std::vector<RankDelivery> deliveries);
  bool connected() const { return transport_ != nullptr || replaying_; }

  // Neither does anything without a connection. The handler runs on the main loop.
  void Submit(const RankTotals& totals, ReplyHandler onReply = {});
  void Fetch(ReplyHandler onReply);

  // Hears every reply as it is delivered (a recording keeps them).
  std::function<void(const RankDelivery&)> onDelivered;
  // Requests made and not yet answered.
  std::size_t waiting() const { return handlers_.size(); }

  void BeginFrame() override;

 private:
  struct Job {
    RankRequestKind kind;
    RankTotals totals;
  };

  void Enqueue(Job job, ReplyHandler onReply);
  void Work();
  void Deliver(RankReply reply, long frame);

  std::shared_ptr<RankTransport> transport_;
  std::deque<ReplyHandler> handlers_;  // main loop only
  bool replaying_ = false;
  std::deque<RankDelivery> recorded_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<RankReply> done_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace kestrel
