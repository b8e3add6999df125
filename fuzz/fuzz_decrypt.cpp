// Fuzzes the save and archive cipher: any bytes must decrypt or be refused, and what encrypts decrypts back.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/Cryptography.h"

using Quenbrook::Security::Cryptography;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    (void)Cryptography::Decrypt(bytes, "fuzz-password", "fuzz-salt");
    const auto cipher = Cryptography::Encrypt(bytes, "fuzz-password", "fuzz-salt");
    const auto plain = Cryptography::Decrypt(cipher, "fuzz-password", "fuzz-salt");
    if (!plain || plain->size() != size || !std::equal(plain->begin(), plain->end(), data)) {
        std::abort();
    }
    return 0;
}
