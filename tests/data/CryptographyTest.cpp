// The cipher against the published and shared known-answer vectors, and its failure modes.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CryptoVectors.h"
#include "data/Cryptography.h"
#include "data/KeyDerivation.h"
#include "data/Rijndael256.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "support/LogCapture.h"

namespace Quenbrook::Security {
namespace {

using Testing::FromHex;
using Testing::ToHex;

// Checks the encryption layer by layer: the block cipher with both round implementations, the
// PBKDF2 key derivation, then Cryptography, which derives a key and IV from a password and salt
// and encrypts in CBC mode with padding. The lower layers are compared with known vectors, so a
// failure higher up can be traced to its layer. Cryptography keeps derived keys in a static cache
// with a running count of derivations, and the cache tests compare that count before and after.
Rijndael256::Key KeyFromHex(const std::string& hex) {
    Rijndael256::Key key{};
    const auto bytes = FromHex(hex);
    // The copy does not check sizes: the hex must not hold more bytes than Key has. Bytes it does
    // not fill stay zero.
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
    // A view without a copy, so the text must outlive it; the string literals used here do.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(CryptoVectorsTest, FixtureCopyMatchesTheSharedFile) {
    const auto copy = std::filesystem::path(QB_SOURCE_DIR) / "tests/data/fixtures/crypto-vectors.json";
    const auto used = Testing::CryptoVectorsPath();
    // Without shared data the search ends at the fixture itself, and comparing it with itself
    // would prove nothing.
    if (used == copy) {
        GTEST_SKIP() << "no shared test data here; the fixture copy is in use";
    }
    EXPECT_EQ(Platform::ReadAllText(used), Platform::ReadAllText(copy)) << "refresh " << copy;
}

// Both round implementations must give the vectors' bytes (the hardware one only where it exists).
std::vector<Rijndael256::Rounds> RoundImplementations() {
    std::vector<Rijndael256::Rounds> rounds = {Rijndael256::Rounds::Tables};
    // Asking for Fastest on a processor without the instructions would only test the tables a
    // second time.
    if (Rijndael256::HardwareRoundsAvailable()) {
        rounds.push_back(Rijndael256::Rounds::Fastest);
    }
    return rounds;
}

TEST(Rijndael256Test, MatchesEveryBlockVector) {
    const auto vectors = Testing::LoadCryptoVectors().at("rijndael256_ecb");
    // With an empty list the loops below would pass without checking anything.
    ASSERT_FALSE(vectors.empty());
    for (const auto rounds : RoundImplementations()) {
        for (const auto& vector : vectors) {
            const Rijndael256 cipher(KeyFromHex(vector.at("key_hex")), rounds);
            SCOPED_TRACE(vector.at("name").get<std::string>() +
                         (cipher.UsesHardwareRounds() ? " hardware" : " tables"));
            std::vector<std::uint8_t> block = FromHex(vector.at("plaintext_hex"));
            ASSERT_EQ(block.size(), Rijndael256::BLOCK_SIZE);
            const int times = vector.at("times_encrypted");
            for (int i = 0; i < times; ++i) {
                // Input and output are the same buffer, so EncryptBlock must allow that. Each turn
                // encrypts the previous result, which is how the vectors with several encryptions
                // are defined.
                cipher.EncryptBlock(block.data(), block.data());
            }
            EXPECT_EQ(ToHex(block), vector.at("ciphertext_hex").get<std::string>());
            // Decrypting the same number of times has to lead back to the plain text.
            for (int i = 0; i < times; ++i) {
                cipher.DecryptBlock(block.data(), block.data());
            }
            EXPECT_EQ(ToHex(block), vector.at("plaintext_hex").get<std::string>());
        }
    }
}

TEST(Rijndael256Test, HardwareAndTableRoundsAgreeOnRandomData) {
    if (!Rijndael256::HardwareRoundsAvailable()) {
        GTEST_SKIP() << "no AES instructions on this processor";
    }
    for (int trial = 0; trial < 20; ++trial) {
        Rijndael256::Key key;
        Rijndael256::Block iv;
        // The lengths run 0, 37, 74 up to 703. Of these only 0 is a multiple of the 32-byte block,
        // so the amount of padding varies between trials.
        std::vector<std::uint8_t> plain(static_cast<std::size_t>(trial * 37));
        RandomBytes(key);
        RandomBytes(iv);
        RandomBytes(plain);
        const Rijndael256 tables(key, Rijndael256::Rounds::Tables);
        const Rijndael256 hardware(key);
        // Makes sure that the default choice is the hardware one; otherwise the tables would be
        // compared with themselves.
        ASSERT_TRUE(hardware.UsesHardwareRounds());
        const auto cipher = tables.EncryptCbc(plain, iv);
        EXPECT_EQ(hardware.EncryptCbc(plain, iv), cipher);
        // Decrypts what the tables encrypted, so the two implementations are checked against each
        // other in both directions.
        EXPECT_EQ(hardware.DecryptCbc(cipher, iv), plain);
    }
}

// The vector with 16777216 iterations takes seconds; it runs in a test of its own.
void CheckPbkdf2Vectors(bool longOnes) {
    const auto vectors = Testing::LoadCryptoVectors().at("pbkdf2_hmac_sha1_rfc6070");
    ASSERT_FALSE(vectors.empty());
    for (const auto& vector : vectors) {
        // Skips the vectors that belong to the other test: those above 100000 iterations run only
        // when longOnes is true, so each vector is checked exactly once.
        if ((vector.at("iterations").get<int>() > 100000) != longOnes) {
            continue;
        }
        SCOPED_TRACE(vector.at("dk_hex").get<std::string>());
        const auto derived =
            Pbkdf2HmacSha1(FromHex(vector.at("password_hex")), FromHex(vector.at("salt_hex")),
                           vector.at("iterations"), vector.at("dklen"));
        EXPECT_EQ(ToHex(derived), vector.at("dk_hex").get<std::string>());
    }
}

TEST(KeyDerivationTest, MatchesThePbkdf2Vectors) {
    CheckPbkdf2Vectors(false);
}

TEST(KeyDerivationTest, MatchesTheLongIterationPbkdf2Vector) {
    CheckPbkdf2Vectors(true);
}

TEST(KeyDerivationTest, RefusesFewerThanOneIteration) {
    // Zero and negative counts are refused with an exception, both in the basic function and in
    // the one built on it.
    EXPECT_THROW(Pbkdf2HmacSha1({}, {}, 0, 20), GeneralException);
    EXPECT_THROW(DeriveKeyAndIv("password", "salt", -1), GeneralException);
}

TEST(CryptographyTest, ShippedSettingsDeriveTheVectorKeyAndIv) {
    const auto settings = Testing::LoadCryptoVectors().at("cbc_pkcs7_settings");
    for (const auto& setting : settings) {
        SCOPED_TRACE(setting.at("setting").get<std::string>());
        // The vectors hold for one iteration count only. If the constant changes, stop here
        // instead of reporting confusing key differences.
        ASSERT_EQ(setting.at("iterations").get<int>(), Cryptography::ITERATIONS);
        const DerivedKey derived =
            DeriveKeyAndIv(setting.at("password").get<std::string>(), setting.at("salt").get<std::string>(),
                           Cryptography::ITERATIONS);
        // Compared as hex so that a failure prints readable values.
        EXPECT_EQ(ToHex({derived.key.begin(), derived.key.end()}), setting.at("key_hex").get<std::string>());
        EXPECT_EQ(ToHex({derived.iv.begin(), derived.iv.end()}), setting.at("iv_hex").get<std::string>());
    }
}

TEST(CryptographyTest, EncryptsAndDecryptsEveryFileVector) {
    const auto settings = Testing::LoadCryptoVectors().at("cbc_pkcs7_settings");
    for (const auto& setting : settings) {
        const std::string password = setting.at("password");
        const std::string salt = setting.at("salt");
        for (const auto& vector : setting.at("vectors")) {
            SCOPED_TRACE(setting.at("setting").get<std::string>() + " " +
                         vector.at("name").get<std::string>());
            const auto plain = FromHex(vector.at("plaintext_hex"));
            const auto cipher = Cryptography::Encrypt(plain, password, salt);
            // The IV comes from the password and salt and is not random, so the same input gives
            // the same cipher text and can be compared with a stored one.
            EXPECT_EQ(ToHex(cipher), vector.at("ciphertext_hex").get<std::string>());
            const auto decrypted = Cryptography::Decrypt(cipher, password, salt);
            // An assertion and not an expectation, because the next line reads the value.
            ASSERT_TRUE(decrypted.has_value());
            EXPECT_EQ(*decrypted, plain);
        }
    }
}

TEST(CryptographyTest, PadsToTheNextWholeBlock) {
    const std::string password = "Wq0aLp5gCe3tKv9d";
    const std::string salt = "Hd8pYj8pXk0qTn6s";
    const struct {
        std::size_t plain;
        std::size_t cipher;
    } cases[] = {{0, 32}, {1, 32}, {31, 32}, {32, 64}, {33, 64}, {1000, 1024}};
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> plain(c.plain, 0x5a);
        const auto cipher = Cryptography::Encrypt(plain, password, salt);
        EXPECT_EQ(cipher.size(), c.cipher) << "plain length " << c.plain;
        EXPECT_EQ(Cryptography::Decrypt(cipher, password, salt), plain);
    }
}

TEST(CryptographyTest, CipherTextThatDoesNotDecryptGivesNothingAndLogs) {
    const std::string password = "Wq0aLp5gCe3tKv9d";
    const std::string salt = "Hd8pYj8pXk0qTn6s";
    // The document has 43 bytes, which pad to two blocks, 64 bytes.
    const auto good =
        Cryptography::Encrypt(Bytes(R"({"slot":0,"latestCharId":0,"dataValues":[]})"), password, salt);
    auto truncated = good;
    // Leaves 59 bytes, which is not a whole number of blocks. The "one block short" case below
    // does keep whole blocks, but its text then ends in a letter where padding should be.
    truncated.resize(good.size() - 5);
    auto lastBlockDamaged = good;
    // One changed bit scrambles the whole last block when decrypted, and the padding with it.
    lastBlockDamaged.back() ^= 0x01;
    const struct {
        const char* name;
        std::vector<std::uint8_t> cipher;
        std::string salt;
    } cases[] = {
        {"other salt", good, "Hd3mPq8wZr1nTk6w"},
        {"truncated", truncated, salt},
        {"one block short", {good.begin(), good.end() - 32}, salt},
        {"last block damaged", lastBlockDamaged, salt},
        {"empty", {}, salt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::LogCapture log;
        EXPECT_FALSE(Cryptography::Decrypt(c.cipher, password, c.salt).has_value());
        const auto lines = log.Lines();
        // One line for each failure, so the cause is neither lost nor reported twice.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("fail decrypt ", 0), 0u) << lines[0];
        // The log must not give the password away.
        EXPECT_EQ(lines[0].find(password), std::string::npos);
    }
}

TEST(CryptographyTest, OtherPasswordFailsToDecrypt) {
    const auto cipher = Cryptography::Encrypt(Bytes("hello"), "Wq0aLp5gCe3tKv9d", "Hd8pYj8pXk0qTn6s");
    Testing::LogCapture log;
    // The passwords differ in their last character only. All inputs are fixed, so the outcome is
    // the same on every run.
    EXPECT_FALSE(Cryptography::Decrypt(cipher, "Wq4pRt7vKm2sXb9d", "Hd8pYj8pXk0qTn6s").has_value());
    EXPECT_TRUE(log.Contains("fail decrypt "));
}

// What a pair's cipher text must be, computed without the cache.
std::vector<std::uint8_t> Uncached(std::span<const std::uint8_t> plain, std::string_view password,
                                   std::string_view salt) {
    const DerivedKey derived = DeriveKeyAndIv(password, salt, Cryptography::ITERATIONS);
    return Rijndael256(derived.key).EncryptCbc(plain, derived.iv);
}

TEST(CryptographyTest, KeyIsDerivedOncePerPasswordAndSalt) {
    const auto plain = Bytes(R"({"slot":0})");
    // The count runs on through the whole process, so only the difference means anything.
    const std::size_t before = Cryptography::KeyDerivations();
    // No other test here uses this pair, so this first call has to derive the key.
    const auto cipher = Cryptography::Encrypt(plain, "once-password", "once-salt");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Cryptography::Encrypt(plain, "once-password", "once-salt"), cipher);
        EXPECT_TRUE(Cryptography::Decrypt(cipher, "once-password", "once-salt").has_value());
    }
    // Eleven calls, one derivation: encrypting and decrypting share the kept key.
    EXPECT_EQ(Cryptography::KeyDerivations(), before + 1);
    // A kept key could be wrong every time and still agree with itself, so the result is also
    // checked against a fresh derivation.
    EXPECT_EQ(cipher, Uncached(plain, "once-password", "once-salt"));
}

TEST(CryptographyTest, KeptKeysBelongToTheirExactPair) {
    // Pairs whose joined text is the same, a pair and its swap, and one pair used again after more
    // pairs than the cache keeps have been used.
    const std::string text = "the same document for every pair";
    const std::vector<std::uint8_t> plain(text.begin(), text.end());
    const std::pair<const char*, const char*> pairs[] = {
        {"ab", "c"}, {"a", "bc"}, {"c", "ab"}, {"abc", ""}, {"", "abc"}, {"q1", "q2"}, {"ab", "c"},
    };
    // Five other pairs lie between the first and last use of "ab" and "c". The cache must hold no
    // more than five pairs, or the last would still find its key there and the final count would
    // be wrong.
    static_assert(std::size(pairs) > Cryptography::KEY_CACHE_SIZE + 1);
    const std::size_t before = Cryptography::KeyDerivations();
    for (const auto& [password, salt] : pairs) {
        SCOPED_TRACE(std::string(password) + " / " + salt);
        const auto cipher = Cryptography::Encrypt(plain, password, salt);
        EXPECT_EQ(cipher, Uncached(plain, password, salt));
        // Uses the key that Encrypt has just stored, so each pass of the loop adds one derivation:
        // seven in all.
        EXPECT_EQ(Cryptography::Decrypt(cipher, password, salt), std::optional(plain));
    }
    // The last pair had left the cache: it is derived again, never taken from another pair.
    EXPECT_EQ(Cryptography::KeyDerivations(), before + std::size(pairs));
}

TEST(CryptographyTest, CbcChainsBlocks) {
    // Two equal plain blocks must give different cipher blocks; ECB would repeat them.
    const std::vector<std::uint8_t> plain(64, 0x41);
    const auto cipher = Cryptography::Encrypt(plain, "p", "s");
    // 64 bytes fill two blocks exactly, so a third block holds nothing but padding: 96 bytes.
    ASSERT_EQ(cipher.size(), 96u);
    EXPECT_FALSE(std::equal(cipher.begin(), cipher.begin() + 32, cipher.begin() + 32));
}

// Both buffers start as zeros, so a function that writes nothing would leave them equal. Two
// random fills of 32 bytes are equal by chance with a probability of 1 in 2^256.
TEST(RandomBytesTest, FillsTheBuffer) {
    std::vector<std::uint8_t> first(32);
    std::vector<std::uint8_t> second(32);
    RandomBytes(first);
    RandomBytes(second);
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace Quenbrook::Security
