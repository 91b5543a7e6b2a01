/*
 * Carries requests from the main loop to one worker thread and brings the replies back. Enqueue
 * puts the handler in handlers_ and the job in jobs_, Work turns jobs into replies in done_, and
 * BeginFrame matches replies to handlers purely by position. mutex_ guards jobs_, done_ and
 * stopping_; the worker reads transport_ without it, so Connect belongs before the first request.
 */
#include "platform/RankSource.h"

#include <utility>

#include "platform/Engine.h"

namespace kestrel {

RankSource& RankSource::Current() { return Engine::Current().Module<RankSource>(); }

// A request still on the wire is waited for: the transport's timeout bounds it.
RankSource::~RankSource() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex so the worker cannot miss the change between testing its condition and
    // going to sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void RankSource::Connect(std::shared_ptr<RankTransport> transport) { transport_ = std::move(transport); }

void RankSource::Replay(std::vector<RankDelivery> deliveries) {
  replaying_ = true;
  recorded_.assign(deliveries.begin(), deliveries.end());
}

void RankSource::Submit(const RankTotals& totals, ReplyHandler onReply) {
  Enqueue(Job{RankRequestKind::Submit, totals}, std::move(onReply));
}

void RankSource::Fetch(ReplyHandler onReply) { Enqueue(Job{RankRequestKind::Fetch, {}}, std::move(onReply)); }

void RankSource::Enqueue(Job job, ReplyHandler onReply) {
  if (!connected()) return;
  // An empty handler is queued too: Deliver pops one per reply, so a gap would shift later replies
  // onto the wrong handlers.
  handlers_.push_back(std::move(onReply));
  if (replaying_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  wake_.notify_one();
}

void RankSource::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // Stopping wins over queued jobs, which are then dropped unsent.
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked during the blocking call so that the main loop can keep queuing and collecting.
    lock.unlock();
    RankReply reply = job.kind == RankRequestKind::Submit ? transport_->Submit(job.totals) : transport_->Fetch();
    reply.kind = job.kind;
    lock.lock();
    done_.push_back(std::move(reply));
  }
}

void RankSource::BeginFrame() {
  if (handlers_.empty()) return;
  const long frame = Engine::Current().clock().frameCount;
  if (replaying_) {
    while (!handlers_.empty() && !recorded_.empty() && recorded_.front().frame <= frame) {
      RankReply reply = std::move(recorded_.front().reply);
      recorded_.pop_front();
      Deliver(std::move(reply), frame);
    }
    return;
  }
  std::deque<RankReply> replies;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping the replies out lets handlers run without the lock, which Enqueue takes again when
    // a handler makes a request.
    replies.swap(done_);
  }
  for (RankReply& reply : replies) Deliver(std::move(reply), frame);
}

// The handler may make a new request; it joins the queue behind those already waiting.
void RankSource::Deliver(RankReply reply, long frame) {
  ReplyHandler handler = std::move(handlers_.front());
  handlers_.pop_front();
  if (onDelivered) onDelivered(RankDelivery{frame, reply});
  if (handler) handler(reply);
}

}  // namespace kestrel
