#pragma once
#include <string>

namespace kestrel::ranks {

// A new secret for a player: 32 random bytes from the system, as hex.
std::string NewToken();
// What the store keeps of a token: its SHA-256, as hex.
std::string HashToken(const std::string& token);
// Equal, in a time that does not depend on where two hashes of one length differ.
bool SameHash(const std::string& a, const std::string& b);

}  // namespace kestrel::ranks
