// Encrypt and Decrypt of the save files and content archives: the key and IV of a password and salt
// are derived once and kept, then CBC.
#include "data/Cryptography.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "data/KeyDerivation.h"
#include "data/Rijndael256.h"
#include "platform/core/Log.h"

namespace Quenbrook::Security {
namespace {

// The ready cipher (key schedule done) and IV of one password and salt.
struct CipherSetting {
    std::string password;
    std::string salt;
    Rijndael256 cipher;
    Rijndael256::Block iv;
};

// The process uses one pair for the saves and one for the archives (tools and tests a few more): a short
// list, most recently used first, is enough. The lock keeps a caller on another thread safe.
class CipherCache {
  public:
    std::pair<Rijndael256, Rijndael256::Block> Get(std::string_view password, std::string_view salt) {
        std::lock_guard lock(mutex);
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const CipherSetting& entry) {
            return entry.password == password && entry.salt == salt;
        });
        if (found != entries.end()) {
            std::rotate(entries.begin(), found, found + 1);
        } else {
            const DerivedKey derived = DeriveKeyAndIv(password, salt, Cryptography::ITERATIONS);
            ++derivations;
            if (entries.size() == Cryptography::KEY_CACHE_SIZE) {
                entries.pop_back();
            }
            entries.insert(entries.begin(), CipherSetting{std::string(password), std::string(salt),
                                                          Rijndael256(derived.key), derived.iv});
        }
        return {entries.front().cipher, entries.front().iv};
    }

    std::size_t Derivations() {
        std::lock_guard lock(mutex);
        return derivations;
    }

  private:
    std::mutex mutex;
    std::vector<CipherSetting> entries;
    std::size_t derivations = 0;
};

CipherCache& Cache() {
    static CipherCache cache;
    return cache;
}

}  // namespace

std::vector<std::uint8_t> Cryptography::Encrypt(std::span<const std::uint8_t> bytes,
                                                std::string_view password, std::string_view salt) {
    const auto [cipher, iv] = Cache().Get(password, salt);
    return cipher.EncryptCbc(bytes, iv);
}

std::optional<std::vector<std::uint8_t>> Cryptography::Decrypt(std::span<const std::uint8_t> bytes,
                                                               std::string_view password,
                                                               std::string_view salt) {
    const auto [cipher, iv] = Cache().Get(password, salt);
    std::string error;
    std::optional<std::vector<std::uint8_t>> plain = cipher.DecryptCbc(bytes, iv, &error);
    if (!plain) {
        Platform::Log::Error("fail decrypt " + error);
    }
    return plain;
}

std::size_t Cryptography::KeyDerivations() {
    return Cache().Derivations();
}

}  // namespace Quenbrook::Security
