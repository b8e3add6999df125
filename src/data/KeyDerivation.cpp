// PBKDF2-HMAC-SHA1 and random bytes from OpenSSL's libcrypto.
#include "data/KeyDerivation.h"

#include <algorithm>
#include <limits>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/core/Errors.h"

namespace Quenbrook::Security {
namespace {

// Wraps OpenSSL's PBKDF2 and random generator for the cipher. DeriveKeyAndIv views its two texts
// as bytes, asks Pbkdf2HmacSha1 for one stream and cuts that into key and IV. Failures are thrown
// as GeneralException, so no partly derived key is returned.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// OpenSSL takes lengths as int; a larger size is refused here because narrowing would turn it into
// a wrong or negative length. `what` names the argument in the message.
int CheckedLength(std::size_t size, const char* what) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw GeneralException(std::string("key derivation ") + what + " is too long");
    }
    return static_cast<int>(size);
}

}  // namespace

std::vector<std::uint8_t> Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                         std::span<const std::uint8_t> salt, int iterations,
                                         std::size_t length) {
    if (iterations < 1) {
        throw GeneralException("key derivation needs at least one iteration");
    }
    std::vector<std::uint8_t> out(length);
    // OpenSSL reads nothing through the pointers when the lengths are 0, but wants them non-null.
    static const std::uint8_t NOTHING = 0;
    const char* passwordData = password.empty() ? reinterpret_cast<const char*>(&NOTHING)
                                                : reinterpret_cast<const char*>(password.data());
    const unsigned char* saltData = salt.empty() ? &NOTHING : salt.data();
    // A length of 0 skips the call and gives an empty vector. OpenSSL reports success as 1.
    if (length > 0 && PKCS5_PBKDF2_HMAC_SHA1(passwordData, CheckedLength(password.size(), "password"),
                                             saltData, CheckedLength(salt.size(), "salt"), iterations,
                                             CheckedLength(length, "output"), out.data()) != 1) {
        throw GeneralException("key derivation failed in OpenSSL");
    }
    return out;
}

DerivedKey DeriveKeyAndIv(std::string_view password, std::string_view salt, int iterations) {
    // Both parts must come from one call: a second call would start the stream again and give the
    // IV the key's bytes. SHA-1 yields 20 bytes per PBKDF2 block, so 64 bytes take four blocks,
    // with the last 16 of the 80 bytes dropped.
    const std::vector<std::uint8_t> stream = Pbkdf2HmacSha1(AsBytes(password), AsBytes(salt), iterations,
                                                            Rijndael256::KEY_SIZE + Rijndael256::BLOCK_SIZE);
    DerivedKey derived;
    std::copy_n(stream.begin(), Rijndael256::KEY_SIZE, derived.key.begin());
    std::copy_n(stream.begin() + Rijndael256::KEY_SIZE, Rijndael256::BLOCK_SIZE, derived.iv.begin());
    return derived;
}

void RandomBytes(std::span<std::uint8_t> out) {
    // An empty span returns without asking OpenSSL.
    if (!out.empty() && RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
        throw GeneralException("no random bytes available");
    }
}

}  // namespace Quenbrook::Security
