// Key and IV derivation for the cipher: PBKDF2 with HMAC-SHA1 (RFC 2898), through OpenSSL.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/Rijndael256.h"

namespace Quenbrook::Security {

// PBKDF2-HMAC-SHA1 over raw bytes; `length` bytes of output. Throws GeneralException for fewer than one
// iteration or when OpenSSL fails.
std::vector<std::uint8_t> Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                         std::span<const std::uint8_t> salt, int iterations,
                                         std::size_t length);

struct DerivedKey {
    Rijndael256::Key key{};
    Rijndael256::Block iv{};
};

// The first 64 derived bytes of the password and salt (as UTF-8), `iterations` rounds:
// bytes 0..31 are the key, 32..63 the IV.
DerivedKey DeriveKeyAndIv(std::string_view password, std::string_view salt, int iterations);

// Fills the buffer with cryptographically strong random bytes from OpenSSL; throws if none are available.
void RandomBytes(std::span<std::uint8_t> out);

}  // namespace Quenbrook::Security
