// Rijndael-256/256: key schedule, table-driven rounds (or the AES instructions), CBC with PKCS #7 padding.
#include "data/Rijndael256.h"

#include <bit>
#include <cstring>

#include "data/Rijndael256Hardware.h"

namespace Quenbrook::Security {
namespace {

// A column is one 32-bit word holding rows 0..3 in its bytes 0..3 (row 0 in the low byte).
constexpr int NB = 8;

// Doubles x in GF(2^8): a bit shifted out at the top is folded back with 0x1b, the low byte of the
// field polynomial 0x11b. 0x57 gives 0xae; 0xae gives 0x15c, which becomes 0x47 after the XOR and
// the cut to a byte.
constexpr std::uint8_t XTime(std::uint8_t x) {
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) != 0 ? 0x1b : 0x00));
}

// Shift-and-add, with XOR as the addition: a is doubled for each bit of b and added where that bit
// is set. 0x57 times 3 is 0x57 ^ 0xae = 0xf9.
constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b != 0) {
        if ((b & 1) != 0) {
            product ^= a;
        }
        a = XTime(a);
        b >>= 1;
    }
    return product;
}

// The S-box: the multiplicative inverse in GF(2^8) (through powers of the generator 3), then the
// affine map.
constexpr std::array<std::uint8_t, 256> MakeSBox() {
    std::array<std::uint8_t, 256> power{};
    std::array<std::uint8_t, 256> logarithm{};
    std::uint8_t value = 1;
    // The powers of 3 run through all 255 non-zero bytes (1, 3, 5, 15, ...) before they return to
    // 1. A 256th step would overwrite logarithm[1] with 255.
    for (int i = 0; i < 255; ++i) {
        power[static_cast<std::size_t>(i)] = value;
        logarithm[value] = static_cast<std::uint8_t>(i);
        value = static_cast<std::uint8_t>(value ^ XTime(value));
    }
    std::array<std::uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x) {
        // The inverse of 3^n is 3^(255 - n): for x = 3 that is power[254] = 0xf6. The % 255 is for
        // x = 1, whose logarithm 0 would otherwise pick power[255], which the loop never fills.
        // Zero has no inverse and stays 0.
        const std::uint8_t b =
            x == 0 ? 0
                   : power[static_cast<std::size_t>((255 - logarithm[static_cast<std::size_t>(x)]) % 255)];
        // x = 0 gives 0x63; x = 1 gives 0x1f ^ 0x63 = 0x7c.
        box[static_cast<std::size_t>(x)] =
            b ^ std::rotl(b, 1) ^ std::rotl(b, 2) ^ std::rotl(b, 3) ^ std::rotl(b, 4) ^ 0x63;
    }
    return box;
}

constexpr std::array<std::uint8_t, 256> SBOX = MakeSBox();

constexpr std::array<std::uint8_t, 256> MakeInverseSBox() {
    std::array<std::uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x) {
        // The S-box is a permutation, so each slot is written exactly once; slot 0x63 gets 0.
        box[SBOX[static_cast<std::size_t>(x)]] = static_cast<std::uint8_t>(x);
    }
    return box;
}

constexpr std::array<std::uint8_t, 256> INV_SBOX = MakeInverseSBox();

constexpr std::uint32_t Pack(std::uint8_t r0, std::uint8_t r1, std::uint8_t r2, std::uint8_t r3) {
    // Widening to unsigned 32 bits first keeps the shift by 24 out of int's sign bit. Pack(1, 2,
    // 3, 4) is 0x04030201.
    return std::uint32_t{r0} | std::uint32_t{r1} << 8 | std::uint32_t{r2} << 16 | std::uint32_t{r3} << 24;
}

// Tables for row 0; rows 1..3 use the same word rotated by 8, 16, 24 bits.
struct RoundTables {
    // t[row][x] is what byte x, standing in that row, adds to a whole output column; XORing four
    // lookups gives the column.
    std::array<std::array<std::uint32_t, 256>, 4> t{};
};

// SubBytes then the MixColumns column (2 1 1 3) for a byte in row 0.
constexpr RoundTables MakeEncryptTables() {
    RoundTables tables;
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t s = SBOX[static_cast<std::size_t>(x)];
        // For x = 0, s is 0x63 and the word is Pack(0xc6, 0x63, 0x63, 0xa5) = 0xa56363c6; row 1
        // holds it rotated, 0x6363c6a5.
        const std::uint32_t word = Pack(Multiply(s, 2), s, s, Multiply(s, 3));
        for (int row = 0; row < 4; ++row) {
            tables.t[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] = std::rotl(word, 8 * row);
        }
    }
    return tables;
}

// InvSubBytes then the InvMixColumns column (14 9 13 11) for a byte in row 0.
constexpr RoundTables MakeDecryptTables() {
    RoundTables tables;
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t s = INV_SBOX[static_cast<std::size_t>(x)];
        const std::uint32_t word = Pack(Multiply(s, 14), Multiply(s, 9), Multiply(s, 13), Multiply(s, 11));
        for (int row = 0; row < 4; ++row) {
            tables.t[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] = std::rotl(word, 8 * row);
        }
    }
    return tables;
}

// As constexpr values the tables are ready before any code runs, whatever the order of static
// initialization.
constexpr RoundTables TE = MakeEncryptTables();
constexpr RoundTables TD = MakeDecryptTables();

// ShiftRows offsets for a block of eight columns: rows 1, 2, 3 move by 1, 3 and 4 columns.
constexpr int SHIFT1 = 1;
// AES, with four columns, moves rows 2 and 3 by 2 and 3 instead. Only the final rounds read these
// constants; the round macros hold the same offsets as written-out column numbers, so the two must
// agree.
constexpr int SHIFT2 = 3;
constexpr int SHIFT3 = 4;

constexpr std::uint8_t Byte(std::uint32_t word, int row) {
    return static_cast<std::uint8_t>(word >> (8 * row));
}

std::uint32_t SubWord(std::uint32_t word) {
    return Pack(SBOX[Byte(word, 0)], SBOX[Byte(word, 1)], SBOX[Byte(word, 2)], SBOX[Byte(word, 3)]);
}

// InvMixColumns of one round-key column, for the equivalent inverse cipher.
std::uint32_t InvMixColumn(std::uint32_t word) {
    // The TD tables undo the S-box before they mix, so passing each byte through SBOX first
    // cancels that and leaves the mixing alone.
    return TD.t[0][SBOX[Byte(word, 0)]] ^ TD.t[1][SBOX[Byte(word, 1)]] ^ TD.t[2][SBOX[Byte(word, 2)]] ^
           TD.t[3][SBOX[Byte(word, 3)]];
}

// Building words by shifts gives the same state on machines of either byte order.
void LoadBlock(const std::uint8_t* in, std::uint32_t* state) {
    for (int c = 0; c < NB; ++c) {
        state[c] = Pack(in[4 * c], in[4 * c + 1], in[4 * c + 2], in[4 * c + 3]);
    }
}

// block ^= other, 32 bytes.
void XorBlock(std::uint8_t* block, const std::uint8_t* other) {
    // memcpy allows buffers of any alignment. XOR does not mix bytes, so byte order plays no part.
    for (int i = 0; i < 4; ++i) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, block + 8 * i, 8);
        std::memcpy(&b, other + 8 * i, 8);
        a ^= b;
        std::memcpy(block + 8 * i, &a, 8);
    }
}

void StoreBlock(const std::uint32_t* state, std::uint8_t* out) {
    for (int c = 0; c < NB; ++c) {
        for (int row = 0; row < 4; ++row) {
            out[4 * c + row] = Byte(state[c], row);
        }
    }
}

}  // namespace

// Expands the key into one eight-word round key per round plus one for the start, then derives the
// decryption schedule from it. The table rounds and the hardware rounds read the same two
// schedules, so both are built whichever is chosen.
Rijndael256::Rijndael256(const Key& key, Rounds rounds)
    : hardware(rounds == Rounds::Fastest && HardwareRoundsAvailable()) {
    constexpr int NK = 8;
    std::uint8_t rcon = 1;
    for (int i = 0; i < NK; ++i) {
        encryptKeys[static_cast<std::size_t>(i)] =
            Pack(key[4 * i], key[4 * i + 1], key[4 * i + 2], key[4 * i + 3]);
    }
    for (std::size_t i = NK; i < WORDS; ++i) {
        std::uint32_t temp = encryptKeys[i - 1];
        if (i % NK == 0) {
            // Row 0 is the low byte, so the key schedule's byte rotation is a right rotation here:
            // 0x04030201 becomes 0x01040302. The round constant touches row 0 only.
            temp = SubWord(std::rotr(temp, 8)) ^ rcon;
            // Doubling in the field matters once the constant passes 0x80: the next one is 0x1b,
            // where a plain shift would give 0.
            rcon = XTime(rcon);
        } else if (i % NK == 4) {
            // Rijndael adds this substitution halfway through each group for keys longer than six
            // words.
            temp = SubWord(temp);
        }
        encryptKeys[i] = encryptKeys[i - NK] ^ temp;
    }
    // The decryption schedule runs the rounds backwards, with InvMixColumns on the inner round keys.
    for (int round = 0; round <= ROUNDS; ++round) {
        for (int c = 0; c < NB; ++c) {
            const std::uint32_t word = encryptKeys[static_cast<std::size_t>((ROUNDS - round) * NB + c)];
            // The inner rounds mix the state before they add the key. Mixing is linear, so the key
            // must be mixed too to give the same sum; the first and last keys are added without
            // that step.
            const bool inner = round != 0 && round != ROUNDS;
            decryptKeys[static_cast<std::size_t>(round * NB + c)] = inner ? InvMixColumn(word) : word;
        }
    }
}

// The rounds are written out column by column so that the state stays in registers. Column c of the
// next state takes row r from column c + shift(r) when encrypting and c - shift(r) when decrypting.
#define QB_T(T, row, word) T.t[row][Byte(word, row)]
// a, b, c and d are the columns that supply rows 0 to 3, so the four lookups do SubBytes,
// ShiftRows and MixColumns at once.
#define QB_ENCRYPT_COLUMN(out, a, b, c, d, key) \
    out = QB_T(TE, 0, a) ^ QB_T(TE, 1, b) ^ QB_T(TE, 2, c) ^ QB_T(TE, 3, d) ^ (key)
#define QB_DECRYPT_COLUMN(out, a, b, c, d, key) \
    out = QB_T(TD, 0, a) ^ QB_T(TD, 1, b) ^ QB_T(TD, 2, c) ^ QB_T(TD, 3, d) ^ (key)
// o and i are name prefixes: (t, s, ...) reads s0 to s7 and writes t0 to t7. They must differ, as
// later columns still need the old inputs. Column 5 reads columns 5, 6, 0 and 1, since 5 + 3 and 5
// + 4 wrap at 8.
#define QB_ENCRYPT_ROUND(o, i, rk)                          \
    QB_ENCRYPT_COLUMN(o##0, i##0, i##1, i##3, i##4, rk[0]); \
    QB_ENCRYPT_COLUMN(o##1, i##1, i##2, i##4, i##5, rk[1]); \
    QB_ENCRYPT_COLUMN(o##2, i##2, i##3, i##5, i##6, rk[2]); \
    QB_ENCRYPT_COLUMN(o##3, i##3, i##4, i##6, i##7, rk[3]); \
    QB_ENCRYPT_COLUMN(o##4, i##4, i##5, i##7, i##0, rk[4]); \
    QB_ENCRYPT_COLUMN(o##5, i##5, i##6, i##0, i##1, rk[5]); \
    QB_ENCRYPT_COLUMN(o##6, i##6, i##7, i##1, i##2, rk[6]); \
    QB_ENCRYPT_COLUMN(o##7, i##7, i##0, i##2, i##3, rk[7])
// The shifts run the other way: column 0 reads columns 0, 7, 5 and 4, which are 0 - 1, 0 - 3 and 0
// - 4 modulo 8 after the first.
#define QB_DECRYPT_ROUND(o, i, rk)                          \
    QB_DECRYPT_COLUMN(o##0, i##0, i##7, i##5, i##4, rk[0]); \
    QB_DECRYPT_COLUMN(o##1, i##1, i##0, i##6, i##5, rk[1]); \
    QB_DECRYPT_COLUMN(o##2, i##2, i##1, i##7, i##6, rk[2]); \
    QB_DECRYPT_COLUMN(o##3, i##3, i##2, i##0, i##7, rk[3]); \
    QB_DECRYPT_COLUMN(o##4, i##4, i##3, i##1, i##0, rk[4]); \
    QB_DECRYPT_COLUMN(o##5, i##5, i##4, i##2, i##1, rk[5]); \
    QB_DECRYPT_COLUMN(o##6, i##6, i##5, i##3, i##2, rk[6]); \
    QB_DECRYPT_COLUMN(o##7, i##7, i##6, i##4, i##3, rk[7])

bool Rijndael256::HardwareRoundsAvailable() {
    // The processor is asked once, on the first call.
    static const bool available = Rijndael256Hardware::Available();
    return available;
}

void Rijndael256::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    if (hardware) {
        Rijndael256Hardware::EncryptBlock(encryptKeys.data(), in, out);
    } else {
        EncryptBlockTables(in, out);
    }
}

void Rijndael256::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    if (hardware) {
        Rijndael256Hardware::DecryptBlock(decryptKeys.data(), in, out);
    } else {
        DecryptBlockTables(in, out);
    }
}

// in and out may be the same buffer, as in EncryptCbc: the whole block is loaded before any byte
// is stored.
void Rijndael256::EncryptBlockTables(const std::uint8_t* in, std::uint8_t* out) const {
    std::uint32_t w[NB];
    LoadBlock(in, w);
    const std::uint32_t* rk = encryptKeys.data();
    std::uint32_t s0 = w[0] ^ rk[0], s1 = w[1] ^ rk[1], s2 = w[2] ^ rk[2], s3 = w[3] ^ rk[3];
    std::uint32_t s4 = w[4] ^ rk[4], s5 = w[5] ^ rk[5], s6 = w[6] ^ rk[6], s7 = w[7] ^ rk[7];
    std::uint32_t t0, t1, t2, t3, t4, t5, t6, t7;
    // Two rounds per pass, s to t and back, save copying the state. With the cipher's 14 rounds
    // the passes cover rounds 1 to 12, and round 13 follows alone and leaves its result in t. An
    // odd round count would break this pattern.
    for (int round = 1; round < ROUNDS - 1; round += 2) {
        QB_ENCRYPT_ROUND(t, s, (rk + NB * round));
        QB_ENCRYPT_ROUND(s, t, (rk + NB * (round + 1)));
    }
    QB_ENCRYPT_ROUND(t, s, (rk + NB * (ROUNDS - 1)));
    const std::uint32_t state[NB] = {t0, t1, t2, t3, t4, t5, t6, t7};
    rk += NB * ROUNDS;
    for (int c = 0; c < NB; ++c) {
        // The last round has no MixColumns, so it takes bytes from the bare S-box and not from TE.
        w[c] = Pack(SBOX[Byte(state[c], 0)], SBOX[Byte(state[(c + SHIFT1) % NB], 1)],
                    SBOX[Byte(state[(c + SHIFT2) % NB], 2)], SBOX[Byte(state[(c + SHIFT3) % NB], 3)]) ^
               rk[c];
    }
    StoreBlock(w, out);
}

void Rijndael256::DecryptBlockTables(const std::uint8_t* in, std::uint8_t* out) const {
    std::uint32_t w[NB];
    LoadBlock(in, w);
    // This schedule is already stored in order of use, so the walk goes forwards as in encryption.
    const std::uint32_t* rk = decryptKeys.data();
    std::uint32_t s0 = w[0] ^ rk[0], s1 = w[1] ^ rk[1], s2 = w[2] ^ rk[2], s3 = w[3] ^ rk[3];
    std::uint32_t s4 = w[4] ^ rk[4], s5 = w[5] ^ rk[5], s6 = w[6] ^ rk[6], s7 = w[7] ^ rk[7];
    std::uint32_t t0, t1, t2, t3, t4, t5, t6, t7;
    for (int round = 1; round < ROUNDS - 1; round += 2) {
        QB_DECRYPT_ROUND(t, s, (rk + NB * round));
        QB_DECRYPT_ROUND(s, t, (rk + NB * (round + 1)));
    }
    QB_DECRYPT_ROUND(t, s, (rk + NB * (ROUNDS - 1)));
    const std::uint32_t state[NB] = {t0, t1, t2, t3, t4, t5, t6, t7};
    rk += NB * ROUNDS;
    for (int c = 0; c < NB; ++c) {
        // Adding NB keeps the index from going negative: for c = 0 and row 2 it is (0 + 8 - 3) % 8
        // = 5.
        w[c] = Pack(INV_SBOX[Byte(state[c], 0)], INV_SBOX[Byte(state[(c + NB - SHIFT1) % NB], 1)],
                    INV_SBOX[Byte(state[(c + NB - SHIFT2) % NB], 2)],
                    INV_SBOX[Byte(state[(c + NB - SHIFT3) % NB], 3)]) ^
               rk[c];
    }
    StoreBlock(w, out);
}

#undef QB_DECRYPT_ROUND
#undef QB_ENCRYPT_ROUND
#undef QB_DECRYPT_COLUMN
#undef QB_ENCRYPT_COLUMN
#undef QB_T

std::vector<std::uint8_t> Rijndael256::EncryptCbc(std::span<const std::uint8_t> plain,
                                                  const Block& iv) const {
    // Padding is 1 to 32 bytes: 40 bytes of input get 24, and 32 bytes get a whole extra block, so
    // the last byte is always a padding count.
    const std::size_t padding = BLOCK_SIZE - plain.size() % BLOCK_SIZE;
    // The buffer starts out filled with the padding value, so the copy below leaves a finished
    // tail.
    std::vector<std::uint8_t> out(plain.size() + padding, static_cast<std::uint8_t>(padding));
    // An empty span may hold a null pointer, which memcpy does not allow even for 0 bytes.
    if (!plain.empty()) {
        std::memcpy(out.data(), plain.data(), plain.size());
    }
    const std::uint8_t* previous = iv.data();
    for (std::size_t offset = 0; offset < out.size(); offset += BLOCK_SIZE) {
        std::uint8_t* block = out.data() + offset;
        XorBlock(block, previous);
        EncryptBlock(block, block);
        // The block was encrypted in place, so it now holds the cipher text that the next block is
        // chained to.
        previous = block;
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Rijndael256::DecryptCbc(std::span<const std::uint8_t> cipher,
                                                                 const Block& iv, std::string* error) const {
    auto fail = [error](const char* reason) -> std::optional<std::vector<std::uint8_t>> {
        if (error != nullptr) {
            *error = reason;
        }
        return std::nullopt;
    };
    if (cipher.empty() || cipher.size() % BLOCK_SIZE != 0) {
        return fail("the length is not a positive multiple of the 32-byte block");
    }
    std::vector<std::uint8_t> out(cipher.size());
    const std::uint8_t* previous = iv.data();
    for (std::size_t offset = 0; offset < cipher.size(); offset += BLOCK_SIZE) {
        std::uint8_t* block = out.data() + offset;
        DecryptBlock(cipher.data() + offset, block);
        XorBlock(block, previous);
        // Chaining needs the cipher text, so this points into the input; the same place in out
        // already holds plain text.
        previous = cipher.data() + offset;
    }
    const std::uint8_t padding = out.back();
    // The upper bound also keeps out.size() - padding below from wrapping, as out holds at least
    // 32 bytes.
    if (padding == 0 || padding > BLOCK_SIZE) {
        return fail("padding is invalid and cannot be removed");
    }
    for (std::size_t i = out.size() - padding; i < out.size(); ++i) {
        if (out[i] != padding) {
            return fail("padding is invalid and cannot be removed");
        }
    }
    // A single block of pure padding leaves an empty vector, which is a success and differs from
    // nullopt.
    out.erase(out.end() - padding, out.end());
    return out;
}

}  // namespace Quenbrook::Security
