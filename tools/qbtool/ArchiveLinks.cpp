// Archive links: each link is made in one step that fails when the name is taken, and then what took the
// name is looked at, so two runs on one folder never trip over each other's links.
#include "ArchiveLinks.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "assets/AppConfig.h"
#include "platform/core/Files.h"

namespace QbTool {
namespace {

namespace fs = std::filesystem;

// Whether `target` already is the archive `source`.
bool IsSameArchive(const fs::path& target, const fs::path& source) {
    std::error_code error;
    if (fs::equivalent(target, source, error)) {
        return true;
    }
    if (fs::is_symlink(target, error) || !fs::is_regular_file(target, error)) {
        return false;
    }
    const auto size = fs::file_size(target, error);
    if (error || size != fs::file_size(source, error) || error) {
        return false;
    }
    return Quenbrook::Platform::ReadAllBytes(target) == Quenbrook::Platform::ReadAllBytes(source);
}

// Puts a link to `source` in place of the link `target`: made under a new name beside it, then renamed
// over it, so the name always holds one link or the other.
void ReplaceLink(const fs::path& source, const fs::path& target) {
    std::random_device random;
    for (int attempt = 0;; ++attempt) {
        fs::path temporary = target;
        temporary += ".link-" + std::to_string(::getpid()) + "-" + std::to_string(random());
        if (::symlink(source.c_str(), temporary.c_str()) != 0) {
            if (errno == EEXIST && attempt < 100) {
                continue;
            }
            throw std::runtime_error("cannot create symlink " + temporary.string() + ": " +
                                     std::strerror(errno));
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            throw std::runtime_error("cannot replace the link " + target.string() + ": " +
                                     std::strerror(error));
        }
        return;
    }
}

void LinkArchive(const fs::path& source, const fs::path& target) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error && !fs::is_directory(target.parent_path())) {
        throw std::runtime_error("cannot create the folder " + target.parent_path().string() + ": " +
                                 error.message());
    }
    if (::symlink(source.c_str(), target.c_str()) == 0) {
        return;
    }
    if (errno != EEXIST) {
        throw std::runtime_error("cannot create symlink " + target.string() + ": " + std::strerror(errno));
    }
    if (IsSameArchive(target, source)) {
        return;
    }
    if (fs::is_symlink(target, error)) {
        ReplaceLink(source, target);
        return;
    }
    throw std::runtime_error(target.string() + " is in the way of the archive " + source.string() +
                             ": it is not that archive (remove it or give another --data folder)");
}

}  // namespace

void LinkArchives(const fs::path& content, const fs::path& into) {
    const fs::path sources[] = {content / "packaged" / "Android",
                                content / "server" / "assets" / std::string(AppConfig::version) / "android"};
    for (const fs::path& source : sources) {
        if (!fs::is_directory(source)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            if (entry.is_regular_file()) {
                LinkArchive(fs::absolute(entry.path()), into / fs::relative(entry.path(), source));
            }
        }
    }
}

}  // namespace QbTool
