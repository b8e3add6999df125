// PBKDF2-HMAC-SHA1 on OpenSSL's SHA-1 block function, and random bytes from OpenSSL's libcrypto.
//
// OpenSSL's own PKCS5_PBKDF2_HMAC_SHA1 goes through its provider layer on every iteration and takes
// about 1.2 ms for the 4 x 1000 HMAC rounds of one key and IV; hashing the two HMAC pads once and
// then running the block function directly does the same work in about 0.4 ms. The tests check this
// against PKCS5_PBKDF2_HMAC_SHA1 and the RFC 6070 vectors.
#define OPENSSL_SUPPRESS_DEPRECATED  // SHA1_Transform: the only public entry to the SHA-1 block function
#include "data/KeyDerivation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include <openssl/rand.h>
#include <openssl/sha.h>

#include "platform/core/Errors.h"

namespace Quenbrook::Security {
namespace {

constexpr std::size_t SHA1_BLOCK = 64;
constexpr std::size_t SHA1_SIZE = 20;
using Digest = std::array<std::uint8_t, SHA1_SIZE>;

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void StoreDigest(const SHA_CTX& context, std::uint8_t* out) {
    const SHA_LONG words[5] = {context.h0, context.h1, context.h2, context.h3, context.h4};
    for (int i = 0; i < 5; ++i) {
        out[4 * i] = static_cast<std::uint8_t>(words[i] >> 24);
        out[4 * i + 1] = static_cast<std::uint8_t>(words[i] >> 16);
        out[4 * i + 2] = static_cast<std::uint8_t>(words[i] >> 8);
        out[4 * i + 3] = static_cast<std::uint8_t>(words[i]);
    }
}

// HMAC-SHA1 with the key's inner and outer pads hashed once.
class HmacSha1 {
  public:
    explicit HmacSha1(std::span<const std::uint8_t> key) {
        std::array<std::uint8_t, SHA1_BLOCK> padded{};
        if (key.size() > SHA1_BLOCK) {
            SHA1(key.data(), key.size(), padded.data());
        } else if (!key.empty()) {
            std::memcpy(padded.data(), key.data(), key.size());
        }
        std::array<std::uint8_t, SHA1_BLOCK> pad{};
        for (auto [context, mask] : {std::pair{&inner, 0x36}, std::pair{&outer, 0x5c}}) {
            for (std::size_t i = 0; i < SHA1_BLOCK; ++i) {
                pad[i] = static_cast<std::uint8_t>(padded[i] ^ mask);
            }
            SHA1_Init(context);
            SHA1_Update(context, pad.data(), pad.size());
        }
        // A 20-byte message after one pad block, padded as SHA-1 pads it: 0x80, zeros, 672 bits.
        shortMessage.fill(0);
        shortMessage[SHA1_SIZE] = 0x80;
        shortMessage[SHA1_BLOCK - 2] = 0x02;
        shortMessage[SHA1_BLOCK - 1] = 0xa0;
    }

    Digest Mac(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second) const {
        Digest digest;
        SHA_CTX context = inner;
        SHA1_Update(&context, first.data(), first.size());
        SHA1_Update(&context, second.data(), second.size());
        SHA1_Final(digest.data(), &context);
        context = outer;
        SHA1_Update(&context, digest.data(), digest.size());
        SHA1_Final(digest.data(), &context);
        return digest;
    }

    // The MAC of a 20-byte message (the previous PBKDF2 round): two block-function calls.
    void MacDigest(Digest& digest) {
        std::memcpy(shortMessage.data(), digest.data(), SHA1_SIZE);
        SHA_CTX context = inner;
        SHA1_Transform(&context, shortMessage.data());
        StoreDigest(context, shortMessage.data());
        context = outer;
        SHA1_Transform(&context, shortMessage.data());
        StoreDigest(context, digest.data());
    }

  private:
    SHA_CTX inner{};
    SHA_CTX outer{};
    std::array<std::uint8_t, SHA1_BLOCK> shortMessage{};
};

}  // namespace

std::vector<std::uint8_t> Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                         std::span<const std::uint8_t> salt, int iterations,
                                         std::size_t length) {
    if (iterations < 1) {
        throw GeneralException("key derivation needs at least one iteration");
    }
    HmacSha1 hmac(password);
    std::vector<std::uint8_t> out;
    out.reserve(length);
    for (std::uint32_t block = 1; out.size() < length; ++block) {
        const std::uint8_t index[4] = {
            static_cast<std::uint8_t>(block >> 24), static_cast<std::uint8_t>(block >> 16),
            static_cast<std::uint8_t>(block >> 8), static_cast<std::uint8_t>(block)};
        Digest u = hmac.Mac(salt, index);
        Digest sum = u;
        for (int i = 1; i < iterations; ++i) {
            hmac.MacDigest(u);
            for (std::size_t j = 0; j < SHA1_SIZE; ++j) {
                sum[j] ^= u[j];
            }
        }
        const std::size_t take = std::min(SHA1_SIZE, length - out.size());
        out.insert(out.end(), sum.begin(), sum.begin() + static_cast<std::ptrdiff_t>(take));
    }
    return out;
}

DerivedKey DeriveKeyAndIv(std::string_view password, std::string_view salt, int iterations) {
    const std::vector<std::uint8_t> stream = Pbkdf2HmacSha1(AsBytes(password), AsBytes(salt), iterations,
                                                            Rijndael256::KEY_SIZE + Rijndael256::BLOCK_SIZE);
    DerivedKey derived;
    std::copy_n(stream.begin(), Rijndael256::KEY_SIZE, derived.key.begin());
    std::copy_n(stream.begin() + Rijndael256::KEY_SIZE, Rijndael256::BLOCK_SIZE, derived.iv.begin());
    return derived;
}

void RandomBytes(std::span<std::uint8_t> out) {
    if (!out.empty() && RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
        throw GeneralException("no random bytes available");
    }
}

}  // namespace Quenbrook::Security
