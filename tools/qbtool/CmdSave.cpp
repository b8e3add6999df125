// qbtool save: decrypts a save file to its JSON document, or encrypts a JSON document into a save file.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "ToolOptions.h"
#include "data/BuildSettings.h"
#include "data/Cryptography.h"
#include "platform/core/Files.h"

namespace {

namespace fs = std::filesystem;
using QbTool::QuietLog;
using QbTool::Secrets;
using Quenbrook::Security::Cryptography;

constexpr const char* USAGE =
    "usage: qbtool save decrypt FILE [--raw] | encrypt JSON OUT [--password P] [--salt S]";

// Removes "--name" from `args`; true when it was there.
bool TakeFlag(CommandArgs& args, const std::string& name) {
    const auto end = std::remove(args.begin(), args.end(), name);
    const bool found = end != args.end();
    args.erase(end, args.end());
    return found;
}

// Why the bytes are not a save document (every save file holds one JSON object in UTF-8), or nothing.
std::optional<std::string> DocumentProblem(const std::vector<std::uint8_t>& bytes) {
    try {
        if (!nlohmann::json::parse(bytes.begin(), bytes.end()).is_object()) {
            return std::string("does not hold a JSON object");
        }
    } catch (const nlohmann::json::parse_error& error) {
        // The parser counts the bytes it has read; the offset is that of the byte it stopped at.
        return "is not a UTF-8 JSON document (offset " + std::to_string(error.byte - 1) + ")";
    }
    return std::nullopt;
}

void WriteOut(const std::vector<std::uint8_t>& bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        throw std::runtime_error("cannot write to standard output");
    }
}

// A file that decrypts to something other than a document is damaged (a changed byte only garbles its
// blocks): that is a failure, unless --raw asks for the bytes to look at.
int Decrypt(const fs::path& file, const Secrets& secrets, bool raw) {
    const std::vector<std::uint8_t> cipher = Quenbrook::Platform::ReadAllBytes(file);
    QuietLog log;
    const auto plain = Cryptography::Decrypt(cipher, secrets.password, secrets.salt);
    if (!plain) {
        throw std::runtime_error("cannot decrypt " + file.string() + " (" + log.last + ")");
    }
    if (const std::optional<std::string> problem = DocumentProblem(*plain)) {
        const std::string what = "decrypted " + file.string() + " " + *problem;
        if (!raw) {
            throw std::runtime_error(what +
                                     ": the file is damaged or was written with other settings; --raw "
                                     "writes the decrypted bytes anyway");
        }
        std::fprintf(stderr, "qbtool save: warning: %s; writing the bytes as they are\n", what.c_str());
    }
    WriteOut(*plain);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// The document is encrypted byte for byte; it is only checked to be a JSON object, as every save file is.
int Encrypt(const fs::path& json, const fs::path& out, const Secrets& secrets) {
    const std::vector<std::uint8_t> document = Quenbrook::Platform::ReadAllBytes(json);
    if (const std::optional<std::string> problem = DocumentProblem(document)) {
        throw std::runtime_error(json.string() + " " + *problem);
    }
    if (out.has_parent_path()) {
        fs::create_directories(out.parent_path());
    }
    Quenbrook::Platform::WriteAllBytesAtomic(out,
                                             Cryptography::Encrypt(document, secrets.password, secrets.salt));
    return 0;
}

}  // namespace

int RunSave(const CommandArgs& arguments) {
    CommandArgs args = arguments;
    const std::optional<std::string> password = QbTool::TakeOption(args, "--password");
    const std::optional<std::string> salt = QbTool::TakeOption(args, "--salt");
    const bool raw = TakeFlag(args, "--raw");
    // The settings file is read only for what the options leave out.
    const Secrets secrets{password ? *password : Quenbrook::BuildSettings::Get().savePassword,
                          salt ? *salt : Quenbrook::BuildSettings::Get().saveSalt};
    if (args.size() == 2 && args[0] == "decrypt") {
        return Decrypt(args[1], secrets, raw);
    }
    if (args.size() == 3 && args[0] == "encrypt" && !raw) {
        return Encrypt(args[1], args[2], secrets);
    }
    throw std::invalid_argument(USAGE);
}
