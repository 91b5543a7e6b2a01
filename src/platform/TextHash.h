#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// A running 64-bit FNV-1a hash of text (or of any bytes), shown as 16 hex digits: the
// fingerprint of a build list, of a timeline or of what a navigation mesh is built from. It
// tells things apart, it is no protection against tampering.
class TextHash {
 public:
  void Add(std::string_view text);
  void AddBytes(const void* data, std::size_t size) { Add(std::string_view(static_cast<const char*>(data), size)); }
  std::uint64_t value() const { return value_; }
  std::string Hex() const;

 private:
  std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace kestrel
