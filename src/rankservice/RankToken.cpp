/*
 * Makes random player tokens, turns tokens into SHA-256 hex for storage and compares such hashes.
 */
#include "rankservice/RankToken.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace kestrel::ranks {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xf];
  }
  return out;
}

}  // namespace

std::string NewToken() {
  unsigned char bytes[32];
  // Without this throw, a failed call would yield a token made of uninitialised bytes.
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("the system gave no random bytes");
  return Hex(bytes, sizeof bytes);
}

std::string HashToken(const std::string& token) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(token.data(), token.size(), digest, &size, EVP_sha256(), nullptr);
  return Hex(digest, size);
}

bool SameHash(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Differences gather in diff with no early exit, so one mismatch anywhere leaves it non-zero
  // while the loop still runs its full length.
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace kestrel::ranks
