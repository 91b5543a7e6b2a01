#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace kestrel {

class Task;

struct TaskPromise {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;

  Task get_return_object();
  // Lazy: nothing runs until the task is started on a behaviour or awaited by another task.
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise> h) noexcept {
      auto next = h.promise().continuation;
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }
};

// A timed task: a coroutine that waits with the awaitables below. Start it with
// Behaviour::StartCoroutine; another task may `co_await` it to run it to its end.
class Task {
 public:
  using promise_type = TaskPromise;
  using Handle = std::coroutine_handle<TaskPromise>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  ~Task() { Reset(); }

  bool valid() const { return bool(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a task runs it inside the awaiting one; its failure passes on to the awaiter.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    h_.promise().continuation = awaiting;
    return h_;
  }
  void await_resume() const {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

inline Task TaskPromise::get_return_object() { return Task(Task::Handle::from_promise(*this)); }

// The awaitables. Each parks the running task with the engine's scheduler.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Waits in scaled game time; a wait of 0 or less lasts until the next frame.
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Waits in real time, whatever the time scale.
struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Checked once a frame, from the frame after it was asked for.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Names a started task so it can be stopped.
struct CoroutineHandle {
  unsigned long long id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace kestrel
