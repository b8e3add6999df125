// qbtool archive: packs a directory into an encrypted archive, lists one, extracts an asset, indexes a
// server.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "Commands.h"
#include "ToolOptions.h"
#include "data/BuildSettings.h"
#include "data/Cryptography.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/core/Files.h"

namespace {

namespace fs = std::filesystem;
using QbTool::QuietLog;
using QbTool::Secrets;
using Quenbrook::Platform::Archive;
using Quenbrook::Platform::ArchiveWriter;
using Quenbrook::Security::Cryptography;

// Packs a folder into one encrypted archive file, reads such files back to list or extract
// entries, and writes a JSON index of a folder's files. RunArchive takes the password and salt out
// of the arguments, falling back to the build settings, and picks the action from what remains.
// Listing and extracting both go through OpenFile, which decrypts the whole file in memory before
// parsing it. Packing and indexing both take their names from FilesBelow, so their order does not
// depend on the file system. Failures leave as exceptions.
constexpr const char* USAGE =
    "usage: qbtool archive pack DIR OUT | list FILE | extract FILE NAME | index DIR OUT.json"
    " [--password P] [--salt S]";

// Every regular file below `dir`, as forward-slash paths relative to it, in name order.
std::vector<std::string> FilesBelow(const fs::path& dir) {
    if (!fs::is_directory(dir)) {
        throw std::runtime_error("not a directory: " + dir.string());
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            // For the folder "a", the file "a/b/c.png" becomes "b/c.png".
            names.push_back(entry.path().lexically_relative(dir).generic_string());
        }
    }
    // Directory iteration has no defined order; sorting gives the same sequence for the same files
    // on each run.
    std::sort(names.begin(), names.end());
    return names;
}

int Pack(const fs::path& dir, const fs::path& out, const Secrets& secrets) {
    ArchiveWriter writer;
    for (const std::string& name : FilesBelow(dir)) {
        writer.Add(name, Quenbrook::Platform::ReadAllBytes(dir / name));
    }
    // Reading and encrypting finish before the output is touched, so a failure up to here leaves
    // an existing OUT as it was.
    const std::vector<uint8_t> encrypted =
        Cryptography::Encrypt(writer.Finish(), secrets.password, secrets.salt);
    // A bare file name such as "out.bin" has an empty parent path, and there is no folder to
    // create for it.
    if (out.has_parent_path()) {
        fs::create_directories(out.parent_path());
    }
    Quenbrook::Platform::WriteAllBytesAtomic(out, encrypted);
    return 0;
}

std::unique_ptr<Archive> OpenFile(const fs::path& file, const Secrets& secrets) {
    const std::vector<uint8_t> bytes = Quenbrook::Platform::ReadAllBytes(file);
    QuietLog log;  // the cipher logs why it fails; that reason goes into the one error line
    std::optional<std::vector<uint8_t>> plain = Cryptography::Decrypt(bytes, secrets.password, secrets.salt);
    if (!plain) {
        throw std::runtime_error(file.string() + ": does not decrypt with these archive settings (" +
                                 log.last + ")");
    }
    // Wrong settings can by chance decrypt to bytes with valid padding; those fail here, when the
    // result is parsed as an archive.
    try {
        return Archive::Open(std::move(*plain), file.string());
    } catch (const Quenbrook::Platform::ArchiveError&) {
        throw std::runtime_error(file.string() + ": is not an archive");
    }
}

int List(const fs::path& file, const Secrets& secrets) {
    const std::unique_ptr<Archive> archive = OpenFile(file, secrets);
    for (const std::string& name : archive->GetAllAssetNames()) {
        std::printf("%s\n", name.c_str());
    }
    return 0;
}

// NAME is an entry name ("b01.png") or an asset name of any type ("b01").
int Extract(const fs::path& file, const std::string& name, const Secrets& secrets) {
    std::unique_ptr<Archive> archive = OpenFile(file, secrets);
    // An exact entry name wins over an asset name.
    std::optional<std::vector<uint8_t>> bytes = archive->ReadEntry(name);
    using Quenbrook::Platform::AssetType;
    // The types are tried in this order and the first one that yields bytes is kept, so a name
    // shared by a text and a sprite gives the text.
    for (AssetType type : {AssetType::Text, AssetType::Sprite, AssetType::AudioClip, AssetType::Template,
                           AssetType::Material}) {
        if (!bytes && archive->Contains(name, type)) {
            bytes = archive->ReadEntry(archive->LoadAsset(name, type)->path);
        }
    }
    if (!bytes) {
        throw std::runtime_error(file.string() + ": no asset " + name);
    }
    std::fwrite(bytes->data(), 1, bytes->size(), stdout);
    // Output is buffered, so a full disk or closed pipe may show up only at the flush; that
    // becomes exit status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// SHA-1 gives 20 bytes, hence 40 lowercase hex digits.
std::string Sha1Hex(const std::vector<uint8_t>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr) != 1) {
        throw std::runtime_error("cannot hash");
    }
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        // Two digits with a leading zero, so 10 becomes "0a"; the third char of `pair` holds the
        // terminator.
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

// The asset list of every archive below `dir`: {"fileList": [{"name", "hash", "size"}]} in name order.
int Index(const fs::path& dir, const fs::path& out) {
    // The ordered JSON type keeps keys in insertion order, so each entry reads name, hash, size.
    nlohmann::ordered_json list = {{"fileList", nlohmann::ordered_json::array()}};
    for (const std::string& name : FilesBelow(dir)) {
        // Keeps an index saved in the folder itself from being listed on the next run. Names are
        // relative to `dir`, so this matches at the top level only: "sub/asset_list.json" is still
        // listed.
        if (name == "asset_list.json" || name == "temp_list.json") {
            continue;
        }
        // Hash and size are those of the file as stored, without decrypting it.
        const std::vector<uint8_t> bytes = Quenbrook::Platform::ReadAllBytes(dir / name);
        list["fileList"].push_back({{"name", name}, {"hash", Sha1Hex(bytes)}, {"size", bytes.size()}});
    }
    Quenbrook::Platform::WriteAllTextAtomic(out, list.dump(2) + "\n");
    return 0;
}

}  // namespace

int RunArchive(const CommandArgs& arguments) {
    // A copy, because taking an option removes it and its value from the list.
    CommandArgs args = arguments;
    const Quenbrook::BuildSettings& settings = Quenbrook::BuildSettings::Get();
    // Options must be taken before the counts below are checked: "pack DIR OUT --password P" has
    // five arguments and has to shrink to three.
    Secrets secrets{QbTool::TakeOption(args, "--password").value_or(settings.archivePassword),
                    QbTool::TakeOption(args, "--salt").value_or(settings.archiveSalt)};
    const std::string action = args.empty() ? "" : args[0];
    if (action == "pack" && args.size() == 3) {
        return Pack(args[1], args[2], secrets);
    }
    if (action == "list" && args.size() == 2) {
        return List(args[1], secrets);
    }
    if (action == "extract" && args.size() == 3) {
        return Extract(args[1], args[2], secrets);
    }
    if (action == "index" && args.size() == 3) {
        return Index(args[1], args[2]);
    }
    // Reached by an unknown action, no action at all, or a known one with the wrong number of
    // arguments.
    throw std::invalid_argument(USAGE);
}
