#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// A running 64-bit FNV-1a hash of text, shown as 16 hex digits: the fingerprint of a build
// list or of a timeline. It tells runs apart, it is no protection against tampering.
class TextHash {
 public:
  void Add(std::string_view text);
  std::string Hex() const;

 private:
  std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace kestrel
