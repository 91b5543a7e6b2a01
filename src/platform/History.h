#pragma once
#include <cstddef>
#include <deque>
#include <utility>

namespace kestrel {

// The latest entries of a list that would otherwise grow for as long as the program runs (lines
// logged, sounds started, events sent, addresses asked for): once it holds kCapacity entries,
// the oldest goes with each new one. Observers are told of every entry as it comes; the history
// is for looking back over the recent past.
template <class T>
class History {
 public:
  static constexpr std::size_t kCapacity = 1000;
  using value_type = T;
  using const_iterator = typename std::deque<T>::const_iterator;

  void Add(T entry) {
    if (entries_.size() == kCapacity) entries_.pop_front();
    entries_.push_back(std::move(entry));
  }
  void clear() { entries_.clear(); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const T& operator[](std::size_t i) const { return entries_[i]; }
  const T& back() const { return entries_.back(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  std::deque<T> entries_;
};

}  // namespace kestrel
