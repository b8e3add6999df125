// Encrypt and Decrypt of the save files and content archives: derive key and IV, then CBC.
#include "data/Cryptography.h"

#include <string>

#include "data/KeyDerivation.h"
#include "data/Rijndael256.h"
#include "platform/core/Log.h"

namespace Quenbrook::Security {

std::vector<std::uint8_t> Cryptography::Encrypt(std::span<const std::uint8_t> bytes,
                                                std::string_view password, std::string_view salt) {
    const DerivedKey derived = DeriveKeyAndIv(password, salt, ITERATIONS);
    return Rijndael256(derived.key).EncryptCbc(bytes, derived.iv);
}

std::optional<std::vector<std::uint8_t>> Cryptography::Decrypt(std::span<const std::uint8_t> bytes,
                                                               std::string_view password,
                                                               std::string_view salt) {
    const DerivedKey derived = DeriveKeyAndIv(password, salt, ITERATIONS);
    std::string error;
    std::optional<std::vector<std::uint8_t>> plain =
        Rijndael256(derived.key).DecryptCbc(bytes, derived.iv, &error);
    if (!plain) {
        Platform::Log::Error("fail decrypt " + error);
    }
    return plain;
}

}  // namespace Quenbrook::Security
