/*
 * Drives coroutines, delayed calls by method name and delayed engine work from the clock's frame
 * and time values. A task runs until an awaitable parks it; parking puts a wake entry in one of
 * several waiting lists, and RunFixedStep or RunDue later resumes it. Entries refer to work by id,
 * so cancelling removes the work from its map and leaves the stale entry to be ignored when it
 * comes up. Entries also carry the frame they were made in, which keeps RunDue from running work
 * queued in the same frame. The clock must therefore be advanced before RunDue is called.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
Scheduler* g_active = nullptr;

// An exception_ptr can be examined only by throwing it again; it must not be null here.
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}
}  // namespace

Scheduler::Scheduler(Clock& clock) : clock_(clock) {}

// Coroutine handles do not free their frames, so the tasks still waiting are destroyed by hand.
Scheduler::~Scheduler() {
  for (auto& [id, r] : routines_) r->root.destroy();
}

Scheduler* Scheduler::Active() { return g_active; }
void Scheduler::Bind(Scheduler* scheduler) { g_active = scheduler; }

// The first step runs inside this call, up to the first wait. The returned handle may therefore
// name a task that has already ended, which Stop ignores. An empty or finished task gives an empty
// handle without an error.
CoroutineHandle Scheduler::Start(Behaviour& owner, Task task) {
  if (!task.valid() || task.done()) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + owner.gameObject().name +
               "' is inactive");
    return {};
  }
  auto routine = std::make_unique<Routine>();
  Routine& r = *routine;
  r.id = nextId_++;
  r.owner = &owner;
  r.root = task.Release();
  r.leaf = r.root;
  routines_.emplace(r.id, std::move(routine));
  routinesByOwner_[&owner].push_back(r.id);
  // Copied first, because Resume destroys the routine if the task ends in its first step.
  Id id = r.id;
  Resume(r);
  return CoroutineHandle{id};
}

// Runs one step of the task. The stack lets a task start another one: while the inner one runs it
// is on top and Park binds to it, and afterwards the outer one is on top again. `r` may be gone on
// return, so callers must not touch it.
void Scheduler::Resume(Routine& r) {
  r.running = true;
  runningStack_.push_back(&r);
  // The leaf is the coroutine that parked last, which can be one nested inside the root; the task
  // as a whole ends when the root is done.
  r.leaf.resume();
  runningStack_.pop_back();
  r.running = false;
  if (r.root.done() || r.stopped) Finish(r);
}

void Scheduler::Finish(Routine& r) {
  // The error lives in the coroutine frame, so it has to be read before Erase destroys that frame.
  if (r.root.done() && r.root.promise().error)
    Log::Error("A timed task failed and was ended: " + Describe(r.root.promise().error));
  Erase(r.id);
}

void Scheduler::Erase(Id id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  // The routine leaves the map before its frame is destroyed, so a destructor in the frame that
  // calls back into the scheduler no longer finds it. EndUntil comes before the destruction
  // because a predicate wait holds a raw pointer to the routine.
  std::unique_ptr<Routine> r = std::move(it->second);
  routines_.erase(it);
  EndUntil(*r);
  Prune(routinesByOwner_, r->owner, id);
  r->root.destroy();
}

// Drops the owner's entry with its last id, so the index keeps no keys for owners without work.
// The owner pointer serves as a key and is not dereferenced, so the owner may already be
// destroyed.
void Scheduler::Prune(std::unordered_map<const Behaviour*, std::vector<Id>>& index, const Behaviour* owner,
                      Id id) {
  auto it = index.find(owner);
  if (it == index.end()) return;
  std::erase(it->second, id);
  if (it->second.empty()) index.erase(it);
}

void Scheduler::Stop(CoroutineHandle handle) {
  auto it = routines_.find(handle.id);
  if (it == routines_.end()) return;
  Routine& r = *it->second;
  // A task that stops itself finishes its current step first; its frame goes when it parks.
  if (r.running) {
    r.stopped = true;
    return;
  }
  Erase(r.id);
}

void Scheduler::StopAll(const Behaviour& owner) {
  auto it = routinesByOwner_.find(&owner);
  if (it == routinesByOwner_.end()) return;
  // A copy, since Stop reaches Prune, which edits this list and may remove it from the index.
  std::vector<Id> ids = it->second;
  for (Id id : ids) Stop(CoroutineHandle{id});
}

Scheduler::Routine* Scheduler::Running() { return runningStack_.empty() ? nullptr : runningStack_.back(); }

Scheduler::Wake Scheduler::Park(std::coroutine_handle<> h) {
  Routine* r = Running();
  if (!r) {
    Log::Error("A task waited outside the scheduler; it will not be resumed");
    // Ids start at 1, so routine 0 matches nothing and this wake is dropped when its turn comes.
    return Wake{0, 0, clock_.frameCount};
  }
  r->leaf = h;
  // Raising waitSeq makes earlier wakes of the task stale: after a second wait, an entry with
  // waitSeq 1 no longer matches the routine's 2.
  return Wake{r->id, ++r->waitSeq, clock_.frameCount};
}

void Scheduler::ParkNextFrame(std::coroutine_handle<> h) { nextFrame_.push_back(Park(h)); }

void Scheduler::ParkScaled(std::coroutine_handle<> h, double seconds) {
  Wake w = Park(h);
  Push(scaled_, TimerKind::Routine, w.routine, clock_.time + std::max(seconds, 0.0), w.waitSeq);
}

void Scheduler::ParkRealtime(std::coroutine_handle<> h, double seconds) {
  Wake w = Park(h);
  Push(realtime_, TimerKind::Routine, w.routine, clock_.unscaledTime + std::max(seconds, 0.0), w.waitSeq);
}

// Fixed waits are not held back by frame: the next RunFixedStep wakes them, even if it runs in the
// same frame.
void Scheduler::ParkFixed(std::coroutine_handle<> h) { fixed_.push_back(Park(h)); }

// The predicate is not asked here but at the earliest in the next frame. While RunUntil is asking,
// the wait goes to untilParked_, because growing until_ could move the array under the running
// predicate.
void Scheduler::ParkUntil(std::coroutine_handle<> h, std::function<bool()> predicate) {
  const Wake w = Park(h);
  auto it = routines_.find(w.routine);
  if (it == routines_.end()) return;
  Routine& r = *it->second;
  std::vector<Until>& list = askingUntil_ ? untilParked_ : until_;
  r.untilList = askingUntil_ ? Routine::UntilList::Parked : Routine::UntilList::Waiting;
  r.untilSlot = list.size();
  list.push_back(Until{&r, w.frame, std::move(predicate)});
}

// The running order number breaks ties, so timers due at the same time fire in the order they were
// queued.
void Scheduler::Push(TimerQueue& q, TimerKind kind, Id id, double at, unsigned waitSeq) {
  q.push(Timer{at, nextOrder_++, kind, id, waitSeq, clock_.frameCount});
}

bool Scheduler::Resumable(const Wake& w) const {
  auto it = routines_.find(w.routine);
  return it != routines_.end() && it->second->waitSeq == w.waitSeq && !it->second->stopped;
}

void Scheduler::ResumeWake(const Wake& w) {
  if (Resumable(w)) Resume(*routines_.at(w.routine));
}

// Each request gets its own id, so invoking the same method twice gives two independent calls. A
// repeatRate of 0 or less means a single call.
void Scheduler::Invoke(Behaviour& owner, const std::string& method, double delay, double repeatRate) {
  if (!TypeRegistry::HasMethod(owner, method)) {
    Log::Error("Trying to Invoke method: " + owner.typeName() + "." + method + " couldn't be called.");
    return;
  }
  Id id = nextId_++;
  // The Ref tells whether the target still exists when the call is due; the raw pointer remains as
  // the key for pruning the index once it does not.
  invokes_.emplace(id, DelayedCall{Ref<Behaviour>(&owner), &owner, method, repeatRate});
  invokesByOwner_[&owner].push_back(id);
  Push(scaled_, TimerKind::Invoke, id, clock_.time + std::max(delay, 0.0), 0);
}

void Scheduler::CancelInvoke(const Behaviour& owner, const std::string& method) {
  auto it = invokesByOwner_.find(&owner);
  if (it == invokesByOwner_.end()) return;
  // Prune changes the indexed list while the loop runs, so the loop goes over a copy.
  std::vector<Id> ids = it->second;
  for (Id id : ids) {
    if (invokes_.at(id).method != method) continue;
    invokes_.erase(id);
    Prune(invokesByOwner_, &owner, id);
  }
}

void Scheduler::CancelAllInvokes(const Behaviour& owner) {
  auto it = invokesByOwner_.find(&owner);
  if (it == invokesByOwner_.end()) return;
  for (Id id : it->second) invokes_.erase(id);
  invokesByOwner_.erase(it);
}

bool Scheduler::IsInvoking(const Behaviour& owner, const std::string& method) const {
  auto it = invokesByOwner_.find(&owner);
  if (it == invokesByOwner_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](Id id) { return invokes_.at(id).method == method; });
}

void Scheduler::After(double delay, std::function<void()> work) {
  Id id = nextId_++;
  work_.emplace(id, std::move(work));
  Push(scaled_, TimerKind::Work, id, clock_.time + std::max(delay, 0.0), 0);
}

void Scheduler::RunFixedStep() {
  std::vector<Wake> due;
  // The swap leaves fixed_ empty, so a task that waits for another fixed step during this loop is
  // woken by the next step and not by this one.
  due.swap(fixed_);
  for (const Wake& w : due) ResumeWake(w);
}

// The order is fixed: next-frame waits, scaled timers, real-time timers, predicates. A task woken
// by one phase that parks again is stamped with this frame, so the later phases do not run it a
// second time.
void Scheduler::RunDue() {
  RunNextFrame();
  RunQueue(scaled_, clock_.time);
  RunQueue(realtime_, clock_.unscaledTime);
  RunUntil();
}

void Scheduler::RunNextFrame() {
  std::vector<Wake> due;
  due.swap(nextFrame_);
  for (const Wake& w : due) {
    if (w.frame < clock_.frameCount)
      ResumeWake(w);
    else
      nextFrame_.push_back(w);
  }
}

// Work that came due is run in time order; what was queued in this very frame waits for the next.
void Scheduler::RunQueue(TimerQueue& q, double now) {
  // Frame times are sums of fractions: three frames of 1/60 s must end a wait of 0.05 s.
  constexpr double kTolerance = 1e-9;
  // Entries of this frame are set aside and put back after the loop; pushing them back at once
  // would bring them to the top again without end. A zero-delay Invoke made in frame 10 thus fires
  // in frame 11.
  std::vector<Timer> later;
  while (!q.empty() && q.top().at <= now + kTolerance) {
    Timer t = q.top();
    q.pop();
    if (t.frame >= clock_.frameCount)
      later.push_back(t);
    else
      Fire(t);
  }
  for (const Timer& t : later) q.push(t);
}

void Scheduler::Fire(const Timer& t) {
  switch (t.kind) {
    case TimerKind::Routine:
      ResumeWake(Wake{t.id, t.waitSeq, t.frame});
      break;
    case TimerKind::Invoke:
      FireInvoke(t.id, t.at);
      break;
    case TimerKind::Work: {
      auto it = work_.find(t.id);
      if (it == work_.end()) break;
      // Moved out and erased before it runs, so the work may itself call After and change the map.
      auto work = std::move(it->second);
      work_.erase(it);
      work();
      break;
    }
  }
}

void Scheduler::FireInvoke(Id id, double at) {
  auto it = invokes_.find(id);
  if (it == invokes_.end()) return;
  // A copy, because the called method may cancel this call or add others, which changes invokes_.
  DelayedCall call = it->second;
  Behaviour* target = call.target.get();
  if (!target) {
    invokes_.erase(it);
    Prune(invokesByOwner_, call.owner, id);
    return;
  }
  if (call.rate > 0) {
    // The next time counts from the due time, not from now, so repeats do not drift: due at 1.0
    // with rate 0.5 and fired at 1.03, the next is due at 1.5. After a long frame the missed
    // repeats are made up one per frame. Queuing before the call lets the method cancel its own
    // repetition.
    Push(scaled_, TimerKind::Invoke, id, at + call.rate, 0);
  } else {
    invokes_.erase(it);
    Prune(invokesByOwner_, call.owner, id);
  }
  TypeRegistry::Call(*target, call.method, {});
}

// Every predicate is asked once a frame: it is code that may read anything (the clock
// included), so nothing tells the scheduler which of them could have turned true. Asking is
// kept to a call per wait: the waits sit in one array in the order they began, so those begun in
// this frame are its last ones and the pass stops before them; the array holds still during the
// pass, so it is read once; a wait ended by its task's end is cleared through the task's slot,
// and the array is compacted once after the pass. A predicate or a resumed task may start, stop
// or park tasks; waits begun meanwhile are kept aside and asked from the next frame.
void Scheduler::RunUntil() {
  askingUntil_ = true;
  Until* const waits = until_.data();
  // With waits from frames 4, 4 and 7 in frame 7, the count drops from 3 to 2 and the last wait is
  // left for later.
  std::size_t count = until_.size();
  while (count > 0 && waits[count - 1].frame >= clock_.frameCount) --count;
  for (std::size_t i = 0; i < count; ++i) {
    Until& u = waits[i];
    if (!u.routine || !u.predicate()) continue;
    Routine* r = u.routine;  // the predicate may have ended it
    if (!r) continue;
    // The old wait is cleared before the task runs, because a new WaitUntil in that step
    // overwrites the routine's list and slot.
    EndUntil(*r);
    Resume(*r);
  }
  askingUntil_ = false;
  if (firstEndedUntil_ < until_.size()) {
    // Everything before the first cleared wait is already in place. From [A, -, B, -, C] with the
    // first gap at 1, B moves to 1 and C to 2, their routines' slots follow, and the tail from 3
    // is erased.
    std::size_t kept = firstEndedUntil_;
    for (std::size_t i = kept; i < until_.size(); ++i) {
      if (!until_[i].routine) continue;
      if (kept != i) until_[kept] = std::move(until_[i]);
      until_[kept].routine->untilSlot = kept;
      ++kept;
    }
    until_.erase(until_.begin() + long(kept), until_.end());
  }
  firstEndedUntil_ = SIZE_MAX;
  // Merged after compaction, so the slots recorded here are final; appending keeps until_ in order
  // of frames.
  for (Until& u : untilParked_) {
    if (!u.routine) continue;
    u.routine->untilList = Routine::UntilList::Waiting;
    u.routine->untilSlot = until_.size();
    until_.push_back(std::move(u));
  }
  untilParked_.clear();
}

// Clears the pointer and leaves the entry where it is, since erasing it would shift the slots of
// other routines and disturb a running pass. Parked waits need no compaction mark: the merge skips
// the cleared ones.
void Scheduler::EndUntil(Routine& r) {
  if (r.untilList == Routine::UntilList::Waiting) {
    until_[r.untilSlot].routine = nullptr;
    firstEndedUntil_ = std::min(firstEndedUntil_, r.untilSlot);
  } else if (r.untilList == Routine::UntilList::Parked) {
    untilParked_[r.untilSlot].routine = nullptr;
  }
  r.untilList = Routine::UntilList::None;
}

// The awaitables park with the current engine's scheduler.
void NextFrame::await_suspend(std::coroutine_handle<> h) const {
  if (auto* s = Scheduler::Active()) s->ParkNextFrame(h);
}
void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
  if (auto* s = Scheduler::Active()) s->ParkScaled(h, seconds);
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
  if (auto* s = Scheduler::Active()) s->ParkRealtime(h, seconds);
}
void WaitForFixedUpdate::await_suspend(std::coroutine_handle<> h) const {
  if (auto* s = Scheduler::Active()) s->ParkFixed(h);
}
void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
  if (auto* s = Scheduler::Active()) s->ParkUntil(h, predicate);
}

}  // namespace kestrel
