// Resolution of the data directories, with the environment and start-up overrides.
#include "platform/core/Paths.h"

#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace Quenbrook::Platform {
namespace {

// Works out the two data directories anew on each request from start-up overrides, environment
// variables and built-in defaults. The overrides live in function statics that the setters assign,
// and an empty path means none is set. The two lookups differ in order: for persistent data the
// override beats the environment, for packaged data the environment beats the override.
std::filesystem::path& PersistentOverride() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path& PackagedOverride() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the current directory serves instead.
    return error ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

std::filesystem::path Paths::PersistentDataPath() {
    std::filesystem::path path = PersistentOverride();
    if (path.empty()) {
        path = FromEnvironment("QB_DATA_DIR");
    }
    if (path.empty()) {
        const auto xdg = FromEnvironment("XDG_DATA_HOME");
        const auto home = FromEnvironment("HOME");
        // With HOME=/h and no XDG_DATA_HOME this gives /h/.local/share/quenbrook; with neither,
        // /tmp/quenbrook.
        path =
            (xdg.empty() ? (home.empty() ? std::filesystem::path("/tmp") : home / ".local" / "share") : xdg) /
            "quenbrook";
    }
    std::error_code ignored;  // a directory that cannot be made shows up as a failed write later
    std::filesystem::create_directories(path, ignored);
    return path;
}

std::filesystem::path Paths::PackagedDataPath() {
    // Checked first, so the environment can redirect even a program that sets its own folder at
    // start-up.
    if (auto env = FromEnvironment("QB_PACKAGED_DIR"); !env.empty()) {
        return env;
    }
    if (!PackagedOverride().empty()) {
        return PackagedOverride();
    }
    return ExecutableDirectory() / "packaged";
}

void Paths::SetPersistentDataPath(const std::filesystem::path& path) {
    PersistentOverride() = path;
}

void Paths::SetPackagedDataPath(const std::filesystem::path& path) {
    PackagedOverride() = path;
}

}  // namespace Quenbrook::Platform
