#pragma once
#include <optional>
#include <string>

namespace kestrel {

// The text a label shows for a value, made again only when the value changes: labels written
// every frame would otherwise format the same number frame after frame.
template <class V>
class KeptText {
 public:
  template <class Make>
  const std::string& For(const V& value, Make make) {
    if (shown_ != value) {
      text_ = make(value);
      shown_ = value;
    }
    return text_;
  }

 private:
  std::optional<V> shown_;
  std::string text_;
};

}  // namespace kestrel
