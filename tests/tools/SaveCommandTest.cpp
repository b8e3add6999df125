// Tests of "qbtool save": decrypting a save file to its document and encrypting a document into one.
#include <algorithm>

#include <gtest/gtest.h>

#include "data/Cryptography.h"
#include "platform/core/Files.h"
#include "support/TempDir.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;
using Security::Cryptography;

// Runs the tool's save command on files in a temporary folder and checks its exit status, standard
// output and standard error. Expected ciphertext is computed by calling the cipher directly with
// the password and salt below, which must equal the values the tool falls back to when neither an
// option nor a variable overrides them. The fixture clears those variables before each test, Write
// puts an input in place and Run starts the command on it. Success is judged by exact bytes,
// failure by status 1 with one line on standard error and nothing on standard output.
constexpr const char* PASSWORD = "Wq0aLp5gCe3tKv9d";
constexpr const char* SALT = "Hd3mPq8wZr1nTk6v";
// The empty slot document of the shared cipher vectors.
constexpr const char* DOCUMENT =
    R"({"slot":0,"latestCharId":0,"friendly":0,"lastSavedTime":0,"dataValues":[]})";

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

class SaveCommandTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so a tool that was not built gives
    // one clear message. The two variables are cleared because a value left by the calling shell
    // or an earlier test would replace the password and salt the tests expect.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Testing::QbToolPath())) << "build the qbtool target first";
        for (const char* name : {"QB_SAVE_PASSWORD", "QB_SAVE_SALT"}) {
            ::unsetenv(name);
        }
        ::setenv("QB_PACKAGED_DIR", temp.Path().c_str(), 1);  // no settings file: the shipped values
    }
    void TearDown() override { ::unsetenv("QB_PACKAGED_DIR"); }

    // The list is taken by value, so putting "save" in front leaves the caller's arguments
    // unchanged.
    Testing::ToolResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), "save");
        return Testing::RunQbTool(args, temp.Path());
    }

    fs::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        Platform::WriteAllBytesAtomic(temp.Path() / name, bytes);
        return temp.Path() / name;
    }

    // True for exactly one line feed, standing at the end: "a\n" passes, while "", "a" and
    // "a\nb\n" fail.
    static bool IsOneLine(const std::string& text) {
        return !text.empty() && text.back() == '\n' && std::count(text.begin(), text.end(), '\n') == 1;
    }

    Testing::TempDir temp;
};

TEST_F(SaveCommandTest, EncryptWritesTheVectorFileAndDecryptGivesTheDocumentBack) {
    const fs::path json = Write("doc.json", Bytes(DOCUMENT));
    // The gamedata folder does not exist yet, so the command has to create it.
    const fs::path out = temp.Path() / "gamedata" / "gamedata_000";
    const auto encrypt = Run({"encrypt", json.string(), out.string()});
    ASSERT_EQ(encrypt.status, 0) << encrypt.err;
    // Whole files can be compared because equal input, password and salt must give equal
    // ciphertext.
    EXPECT_EQ(Platform::ReadAllBytes(out), Cryptography::Encrypt(Bytes(DOCUMENT), PASSWORD, SALT));

    const auto decrypt = Run({"decrypt", out.string()});
    EXPECT_EQ(decrypt.status, 0) << decrypt.err;
    EXPECT_EQ(decrypt.out, DOCUMENT);
    EXPECT_EQ(decrypt.err, "");
}

TEST_F(SaveCommandTest, DocumentBytesAreKeptExactly) {
    // The space before the colon, the indentation and the final line feed would be lost if the
    // command parsed the document and wrote it out again.
    const std::string pretty = "{\n  \"userName\" : \"ひなた\"\n}\n";
    const fs::path json = Write("pretty.json", Bytes(pretty));
    const fs::path out = temp.Path() / "gamedata_global";
    ASSERT_EQ(Run({"encrypt", json.string(), out.string()}).status, 0);
    EXPECT_EQ(Run({"decrypt", out.string()}).out, pretty);
}

TEST_F(SaveCommandTest, PasswordAndSaltOverridesAndTheSettingsEnvironment) {
    const fs::path file = Write("other", Cryptography::Encrypt(Bytes(DOCUMENT), "pw", "na"));
    EXPECT_EQ(Run({"decrypt", file.string(), "--password", "pw", "--salt", "na"}).out, DOCUMENT);
    ::setenv("QB_SAVE_PASSWORD", "pw", 1);
    ::setenv("QB_SAVE_SALT", "na", 1);
    // The same file without options: the password and salt must now come from the two variables.
    EXPECT_EQ(Run({"decrypt", file.string()}).out, DOCUMENT);
    ::unsetenv("QB_SAVE_PASSWORD");
    ::unsetenv("QB_SAVE_SALT");
}

TEST_F(SaveCommandTest, FailuresExitWithOneLine) {
    const auto cipher = Cryptography::Encrypt(Bytes(DOCUMENT), PASSWORD, SALT);
    const fs::path wrongSalt = Write("wrong", Cryptography::Encrypt(Bytes(DOCUMENT), PASSWORD, "x"));
    // Dropping three bytes leaves a length that is not a whole number of cipher blocks.
    const fs::path truncated = Write("short", {cipher.begin(), cipher.end() - 3});
    // The offset in the message counts from zero: "n" could begin "null", and the "o" at offset 1
    // rules that out.
    const fs::path notJson = Write("text.json", Bytes("not json"));
    const fs::path array = Write("array.json", Bytes("[1]"));
    const struct {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{"decrypt", wrongSalt.string()}, "cannot decrypt"},
        {{"decrypt", truncated.string()}, "cannot decrypt"},
        {{"decrypt", (temp.Path() / "missing").string()}, "missing"},
        {{"encrypt", notJson.string(), (temp.Path() / "o1").string()},
         "is not a UTF-8 JSON document (offset 1)"},
        {{"encrypt", array.string(), (temp.Path() / "o2").string()}, "does not hold a JSON object"},
        {{"decrypt"}, "usage"},
        {{"decrypt", truncated.string(), "--password"}, "--password needs a value"},
        {{"shred", "x"}, "usage"},
        {{"encrypt", notJson.string(), (temp.Path() / "o3").string(), "--raw"}, "usage"},
    };
    for (const auto& c : cases) {
        const auto result = Run(c.args);
        EXPECT_EQ(result.status, 1) << c.expected;
        EXPECT_TRUE(IsOneLine(result.err)) << result.err;
        EXPECT_NE(result.err.find(c.expected), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
        // Error output may end up in logs, so it must not contain the password.
        EXPECT_EQ(result.err.find(PASSWORD), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(temp.Path() / "o1"));
}

// A changed byte garbles its blocks but usually leaves the padding valid: the decrypted bytes must be
// checked to be a document, or a damaged file passes for a good one.
TEST_F(SaveCommandTest, DecryptRefusesBytesThatAreNotADocumentUnlessRaw) {
    auto flipped = Cryptography::Encrypt(Bytes(DOCUMENT), PASSWORD, SALT);
    // The document spans several cipher blocks, so a change in the first byte leaves the last
    // block, which holds the padding, as it was.
    flipped[0] ^= 0x01;
    // Offset 14 in the UTF-8 case is the "(": the opening text takes bytes 0 to 12, 0xC3 is byte
    // 13 and announces a continuation byte, and "(" is not one.
    const struct {
        const char* name;
        std::vector<std::uint8_t> cipher;
        const char* problem;
    } cases[] = {
        {"first byte flipped", flipped, "is not a UTF-8 JSON document"},
        {"plain text", Cryptography::Encrypt(Bytes("hello"), PASSWORD, SALT), "is not a UTF-8 JSON document"},
        {"not UTF-8", Cryptography::Encrypt(Bytes("{\"userName\":\"\xc3(\"}"), PASSWORD, SALT),
         "is not a UTF-8 JSON document (offset 14)"},
        {"an array", Cryptography::Encrypt(Bytes("[1,2]"), PASSWORD, SALT), "does not hold a JSON object"},
        {"a document and more", Cryptography::Encrypt(Bytes(std::string(DOCUMENT) + "}"), PASSWORD, SALT),
         "is not a UTF-8 JSON document"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Write("damaged", c.cipher);
        const auto plain = Cryptography::Decrypt(c.cipher, PASSWORD, SALT);
        // Also guards the use of `plain` further down, which needs a value.
        ASSERT_TRUE(plain.has_value()) << "the case must get past the padding check";

        const auto refused = Run({"decrypt", file.string()});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_TRUE(IsOneLine(refused.err)) << refused.err;
        EXPECT_NE(refused.err.find(file.string() + " " + c.problem), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("--raw"), std::string::npos) << refused.err;

        const auto raw = Run({"decrypt", "--raw", file.string()});
        EXPECT_EQ(raw.status, 0) << raw.err;
        // With --raw the undecoded bytes still reach standard output whole; the warning goes to
        // standard error, so redirected output stays exact.
        EXPECT_EQ(raw.out, std::string(plain->begin(), plain->end()));
        EXPECT_TRUE(IsOneLine(raw.err)) << raw.err;
        EXPECT_NE(raw.err.find("warning"), std::string::npos) << raw.err;
    }
    // A good file with --raw is the plain document, without a warning.
    const fs::path good = Write("good", Cryptography::Encrypt(Bytes(DOCUMENT), PASSWORD, SALT));
    const auto raw = Run({"decrypt", good.string(), "--raw"});
    EXPECT_EQ(raw.status, 0);
    EXPECT_EQ(raw.out, DOCUMENT);
    EXPECT_EQ(raw.err, "");
}

TEST_F(SaveCommandTest, EncryptLeavesAFileNamedLikeItsTemporaryAlone) {
    const fs::path json = Write("doc.json", Bytes(DOCUMENT));
    // Stands where a temporary named by simply adding ".tmp" to the output "slot" would go; such a
    // name would overwrite this file or rename it away.
    const fs::path precious = Write("slot.tmp", Bytes("precious\n"));
    const auto result = Run({"encrypt", json.string(), (temp.Path() / "slot").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Platform::ReadAllBytes(precious), Bytes("precious\n"));
    EXPECT_EQ(Run({"decrypt", (temp.Path() / "slot").string()}).out, DOCUMENT);
}

}  // namespace
}  // namespace Quenbrook
