// qbtool save: decrypts a save file to its JSON document, or encrypts a JSON document into a save file.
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

constexpr const char* USAGE = "usage: qbtool save decrypt FILE | encrypt JSON OUT [--password P] [--salt S]";

int Decrypt(const fs::path& file, const Secrets& secrets) {
    const std::vector<std::uint8_t> cipher = Quenbrook::Platform::ReadAllBytes(file);
    QuietLog log;
    const auto plain = Cryptography::Decrypt(cipher, secrets.password, secrets.salt);
    if (!plain) {
        throw std::runtime_error("cannot decrypt " + file.string() + " (" + log.last + ")");
    }
    if (!plain->empty() && std::fwrite(plain->data(), 1, plain->size(), stdout) != plain->size()) {
        throw std::runtime_error("cannot write to standard output");
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// The document is encrypted byte for byte; it is only checked to be a JSON object, as every save file is.
int Encrypt(const fs::path& json, const fs::path& out, const Secrets& secrets) {
    const std::vector<std::uint8_t> document = Quenbrook::Platform::ReadAllBytes(json);
    if (!nlohmann::json::accept(document.begin(), document.end())) {
        throw std::runtime_error(json.string() + " is not a JSON document");
    }
    if (!nlohmann::json::parse(document.begin(), document.end()).is_object()) {
        throw std::runtime_error(json.string() + " does not hold a JSON object");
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
    // The settings file is read only for what the options leave out.
    const Secrets secrets{password ? *password : Quenbrook::BuildSettings::Get().savePassword,
                          salt ? *salt : Quenbrook::BuildSettings::Get().saveSalt};
    if (args.size() == 2 && args[0] == "decrypt") {
        return Decrypt(args[1], secrets);
    }
    if (args.size() == 3 && args[0] == "encrypt") {
        return Encrypt(args[1], args[2], secrets);
    }
    throw std::invalid_argument(USAGE);
}
