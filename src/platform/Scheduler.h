#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Time.h"

namespace kestrel {

class Behaviour;

// Runs timed tasks, delayed calls by name and delayed engine work. Waiting work sits in
// time-ordered queues, so a frame that wakes nothing costs next to nothing however much waits.
class Scheduler {
 public:
  explicit Scheduler(Clock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler of the current engine.
  static Scheduler* Active();
  static void Bind(Scheduler* scheduler);

  CoroutineHandle Start(Behaviour& owner, Task task);
  void Stop(CoroutineHandle handle);
  void StopAll(const Behaviour& owner);

  void Invoke(Behaviour& owner, const std::string& method, double delay, double repeatRate);
  void CancelInvoke(const Behaviour& owner, const std::string& method);
  void CancelAllInvokes(const Behaviour& owner);
  bool IsInvoking(const Behaviour& owner, const std::string& method) const;

  // Engine work after a delay in scaled time (delayed destruction).
  void After(double delay, std::function<void()> work);

  // Parking of the running task, used by the awaitables.
  void ParkNextFrame(std::coroutine_handle<> h);
  void ParkScaled(std::coroutine_handle<> h, double seconds);
  void ParkRealtime(std::coroutine_handle<> h, double seconds);
  void ParkFixed(std::coroutine_handle<> h);
  void ParkUntil(std::coroutine_handle<> h, std::function<bool()> predicate);

  // Frame phases.
  void RunFixedStep();
  void RunDue();

  std::size_t RunningTaskCount() const { return routines_.size(); }

 private:
  using Id = std::uint64_t;
  struct Routine {
    Id id = 0;
    const Behaviour* owner = nullptr;
    Task::Handle root;
    std::coroutine_handle<> leaf;
    unsigned waitSeq = 0;
    // Its place among the predicate waits while it waits on one: in until_, or in untilParked_
    // when it began while the waits were being asked.
    enum class UntilList { None, Waiting, Parked } untilList = UntilList::None;
    std::size_t untilSlot = 0;
    bool running = false;
    bool stopped = false;
  };
  struct Wake {
    Id routine;
    unsigned waitSeq;
    long frame;
  };
  enum class TimerKind { Routine, Invoke, Work };
  struct Timer {
    double at;
    std::uint64_t order;
    TimerKind kind;
    Id id;
    unsigned waitSeq;
    long frame;
    bool operator>(const Timer& o) const { return at != o.at ? at > o.at : order > o.order; }
  };
  using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;
  struct DelayedCall {
    Ref<Behaviour> target;
    const Behaviour* owner;
    std::string method;
    double rate;
  };
  // A task waiting on a predicate; `routine` is cleared once the wait is over or the task ended.
  struct Until {
    Routine* routine;
    long frame;
    std::function<bool()> predicate;
  };

  Routine* Running();
  Wake Park(std::coroutine_handle<> h);
  void Resume(Routine& r);
  void Finish(Routine& r);
  void Erase(Id id);
  bool Resumable(const Wake& w) const;
  void ResumeWake(const Wake& w);
  void Push(TimerQueue& q, TimerKind kind, Id id, double at, unsigned waitSeq);
  void RunQueue(TimerQueue& q, double now);
  void Fire(const Timer& t);
  void FireInvoke(Id id, double at);
  void RunNextFrame();
  void RunUntil();
  void EndUntil(Routine& r);
  static void Prune(std::unordered_map<const Behaviour*, std::vector<Id>>& index, const Behaviour* owner, Id id);

  Clock& clock_;
  Id nextId_ = 1;
  std::uint64_t nextOrder_ = 0;
  std::unordered_map<Id, std::unique_ptr<Routine>> routines_;
  std::unordered_map<const Behaviour*, std::vector<Id>> routinesByOwner_;
  std::unordered_map<Id, DelayedCall> invokes_;
  std::unordered_map<const Behaviour*, std::vector<Id>> invokesByOwner_;
  std::unordered_map<Id, std::function<void()>> work_;
  std::vector<Routine*> runningStack_;
  TimerQueue scaled_;
  TimerQueue realtime_;
  std::vector<Wake> nextFrame_;
  std::vector<Wake> fixed_;
  std::vector<Until> until_;
  // Waits begun while until_ is being asked, so that until_ never moves under a running predicate.
  std::vector<Until> untilParked_;
  bool askingUntil_ = false;
  std::size_t firstEndedUntil_ = SIZE_MAX;  // the first cleared wait, from which until_ is compacted
};

}  // namespace kestrel
