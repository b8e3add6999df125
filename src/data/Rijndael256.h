// The Rijndael block cipher with a 256-bit block and a 256-bit key (Nb = 8, Nk = 8, 14 rounds).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quenbrook::Security {

// This is not AES: AES fixes the block at 128 bits. The rounds run on the processor's AES instructions
// where it has them (several times faster), else on lookup tables (one lookup per state byte per
// round, several times faster than byte-wise rounds). Both give the same bytes.
class Rijndael256 {
  public:
    static constexpr std::size_t BLOCK_SIZE = 32;
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr int ROUNDS = 14;

    using Block = std::array<std::uint8_t, BLOCK_SIZE>;
    using Key = std::array<std::uint8_t, KEY_SIZE>;

    enum class Rounds {
        Fastest,  // the AES instructions if this processor has them, else the tables
        Tables,   // always the portable table rounds (tests and comparisons)
    };

    explicit Rijndael256(const Key& key, Rounds rounds = Rounds::Fastest);

    static bool HardwareRoundsAvailable();
    bool UsesHardwareRounds() const { return hardware; }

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
    bool hardware = false;

    void EncryptBlockTables(const std::uint8_t* in, std::uint8_t* out) const;
    void DecryptBlockTables(const std::uint8_t* in, std::uint8_t* out) const;
};

}  // namespace Quenbrook::Security
