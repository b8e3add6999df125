// The password-based cipher of the save files and the content archives.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Quenbrook::Security {

// Rijndael with a 256-bit block and a 256-bit key in CBC mode with PKCS #7 padding (to 32 bytes).
// Key and IV come from PBKDF2-HMAC-SHA1 over the password and the salt (both as UTF-8 bytes),
// 1000 iterations: derived bytes 0..31 are the key, 32..63 the IV, so the same password and salt always
// give the same IV. A pair's key and IV are derived on its first use and kept for the process (the last
// KEY_CACHE_SIZE pairs used; they are never logged). The output has no header: a cipher text is always
// a non-empty multiple of 32 bytes.
class Cryptography {
  public:
    static constexpr int ITERATIONS = 1000;
    static constexpr std::size_t BLOCK_SIZE = 32;
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr std::size_t KEY_CACHE_SIZE = 4;

    // Encrypts the whole input in one go. The result is 1 to 32 bytes longer than the input.
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> bytes, std::string_view password,
                                             std::string_view salt);

    // Decrypts; returns nothing when the input does not decrypt (empty, length not a multiple of 32,
    // or bad padding, as from another password or salt or a damaged file). The failure is logged as
    // "fail decrypt " followed by the reason; the bytes and secrets are never logged.
    static std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> bytes,
                                                            std::string_view password, std::string_view salt);

    // How many key and IV pairs this process has derived so far (each costs 4000 HMAC rounds).
    static std::size_t KeyDerivations();
};

}  // namespace Quenbrook::Security
