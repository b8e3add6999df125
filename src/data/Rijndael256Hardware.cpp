// Rijndael-256/256 on AES-NI: the 256-bit state is two 128-bit halves, each run through the AES round
// instruction after a byte shuffle that turns AES's row shifts (1, 2, 3 over four columns) into
// Rijndael's for eight columns (1, 3, 4). The shuffle can come first because SubBytes works byte by
// byte and so commutes with any byte permutation.
#include "data/Rijndael256Hardware.h"

#include <array>

#if defined(__x86_64__) && !defined(QB_NO_AESNI)  // QB_NO_AESNI builds the table rounds only
#include <immintrin.h>
#define QB_HAS_AESNI 1
#else
#define QB_HAS_AESNI 0
#endif

namespace Quenbrook::Security::Rijndael256Hardware {

#if QB_HAS_AESNI
namespace {

constexpr int ROUNDS = 14;
constexpr int SHIFTS[4] = {0, 1, 3, 4};  // Rijndael's row shifts for eight columns

// masks[half][source][i]: where byte i of output half `half` comes from in input half `source`
// (0x80 for "from the other half"). A byte at row r, column d must hold the input byte that the
// 8-column shift wants there after the 4-column shift the instruction will apply.
using Masks = std::array<std::array<std::array<std::uint8_t, 16>, 2>, 2>;

constexpr Masks MakeMasks(bool decrypt) {
    Masks masks{};
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < 16; ++i) {
            const int row = i % 4;
            const int d = 4 * half + i / 4;
            const int within = decrypt ? (d % 4 + row) % 4 : (d % 4 - row + 4) % 4;
            const int shift = decrypt ? 8 - SHIFTS[row] : SHIFTS[row];
            const int column = (4 * (d / 4) + within + shift) % 8;
            for (int source = 0; source < 2; ++source) {
                const bool here = column / 4 == source;
                masks[half][source][i] = here ? static_cast<std::uint8_t>(4 * (column % 4) + row) : 0x80;
            }
        }
    }
    return masks;
}

constexpr Masks ENCRYPT_MASKS = MakeMasks(false);
constexpr Masks DECRYPT_MASKS = MakeMasks(true);

struct Shuffle {
    __m128i lowFromLow, lowFromHigh, highFromLow, highFromHigh;
};

__attribute__((target("ssse3"))) inline Shuffle LoadShuffle(const Masks& masks) {
    auto load = [](const std::array<std::uint8_t, 16>& mask) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask.data()));
    };
    return {load(masks[0][0]), load(masks[0][1]), load(masks[1][0]), load(masks[1][1])};
}

__attribute__((target("ssse3"))) inline void Permute(__m128i& low, __m128i& high, const Shuffle& s) {
    const __m128i newLow =
        _mm_or_si128(_mm_shuffle_epi8(low, s.lowFromLow), _mm_shuffle_epi8(high, s.lowFromHigh));
    high = _mm_or_si128(_mm_shuffle_epi8(low, s.highFromLow), _mm_shuffle_epi8(high, s.highFromHigh));
    low = newLow;
}

inline __m128i Key(const std::uint32_t* keys, int round, int half) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + 8 * round + 4 * half));
}

}  // namespace

bool Available() {
    return __builtin_cpu_supports("aes") && __builtin_cpu_supports("ssse3");
}

__attribute__((target("aes,ssse3"))) void EncryptBlock(const std::uint32_t* keys, const std::uint8_t* in,
                                                       std::uint8_t* out) {
    const Shuffle shuffle = LoadShuffle(ENCRYPT_MASKS);
    __m128i low = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), Key(keys, 0, 0));
    __m128i high = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16)), Key(keys, 0, 1));
    for (int round = 1; round < ROUNDS; ++round) {
        Permute(low, high, shuffle);
        low = _mm_aesenc_si128(low, Key(keys, round, 0));
        high = _mm_aesenc_si128(high, Key(keys, round, 1));
    }
    Permute(low, high, shuffle);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_aesenclast_si128(low, Key(keys, ROUNDS, 0)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_aesenclast_si128(high, Key(keys, ROUNDS, 1)));
}

__attribute__((target("aes,ssse3"))) void DecryptBlock(const std::uint32_t* keys, const std::uint8_t* in,
                                                       std::uint8_t* out) {
    const Shuffle shuffle = LoadShuffle(DECRYPT_MASKS);
    __m128i low = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), Key(keys, 0, 0));
    __m128i high = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16)), Key(keys, 0, 1));
    for (int round = 1; round < ROUNDS; ++round) {
        Permute(low, high, shuffle);
        low = _mm_aesdec_si128(low, Key(keys, round, 0));
        high = _mm_aesdec_si128(high, Key(keys, round, 1));
    }
    Permute(low, high, shuffle);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_aesdeclast_si128(low, Key(keys, ROUNDS, 0)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_aesdeclast_si128(high, Key(keys, ROUNDS, 1)));
}

#else

bool Available() {
    return false;
}
void EncryptBlock(const std::uint32_t*, const std::uint8_t*, std::uint8_t*) {
}
void DecryptBlock(const std::uint32_t*, const std::uint8_t*, std::uint8_t*) {
}

#endif

}  // namespace Quenbrook::Security::Rijndael256Hardware
