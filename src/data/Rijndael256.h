// The Rijndael block cipher with a 256-bit block and a 256-bit key (Nb = 8, Nk = 8, 14 rounds).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quenbrook::Security {

// This is not AES: AES fixes the block at 128 bits. The rounds run on lookup tables (one table
// lookup per state byte per round), which is several times faster than byte-wise rounds.
class Rijndael256 {
  public:
    static constexpr std::size_t BLOCK_SIZE = 32;
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr int ROUNDS = 14;

    using Block = std::array<std::uint8_t, BLOCK_SIZE>;
    using Key = std::array<std::uint8_t, KEY_SIZE>;

    explicit Rijndael256(const Key& key);

    // One block; in and out may be the same buffer.
    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

    // CBC with PKCS #7 padding to a multiple of 32 bytes (a whole block of padding when the input
    // already is a multiple). The output is always 1 to 32 bytes longer than the input.
    std::vector<std::uint8_t> EncryptCbc(std::span<const std::uint8_t> plain, const Block& iv) const;

    // Reverses EncryptCbc. Returns nothing when the length is 0 or not a multiple of 32, or the
    // padding is not valid; `error` (if given) then receives the reason.
    std::optional<std::vector<std::uint8_t>> DecryptCbc(std::span<const std::uint8_t> cipher, const Block& iv,
                                                        std::string* error = nullptr) const;

  private:
    static constexpr std::size_t WORDS = BLOCK_SIZE / 4 * (ROUNDS + 1);

    std::array<std::uint32_t, WORDS> encryptKeys{};
    std::array<std::uint32_t, WORDS> decryptKeys{};
};

}  // namespace Quenbrook::Security
