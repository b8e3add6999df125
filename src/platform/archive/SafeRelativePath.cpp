// The rules for names that become file paths below a directory.
#include "platform/archive/SafeRelativePath.h"

#include <cstdio>
#include <stdexcept>

namespace Quenbrook::Platform {
namespace {

// Tests a name as plain text, without touching the disk, and joins it to a directory only when no
// rule is broken. ResolveUnder runs the check first, and SafeRelativePathProblem walks the
// slash-separated parts through PartProblem. An empty string means no problem, so callers test for
// emptiness rather than catch anything.
std::string PartProblem(std::string_view part) {
    if (part.empty()) {
        return "has an empty part";
    }
    if (part == ".") {
        return "has a \".\" part";
    }
    return "";
}

}  // namespace

std::string SafeRelativePathProblem(std::string_view name) {
    if (name.empty()) {
        return "is empty";
    }
    if (name.find('\0') != std::string_view::npos) {
        return "contains a NUL character";
    }
    if (name.find('\\') != std::string_view::npos) {
        return "contains a backslash";
    }
    if (name.front() == '/') {
        return "is absolute";
    }
    // Matches anywhere in the name, not just as a whole part, so "a..b" is refused as well as
    // "../a".
    if (name.find("..") != std::string_view::npos) {
        return "contains \"..\"";
    }
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        // For the last part slash is npos; substr cuts the huge count down to the rest of the
        // name. "a/" leaves an empty last part and is refused.
        const std::string problem = PartProblem(name.substr(start, slash - start));
        if (!problem.empty()) {
            return problem;
        }
        if (slash == std::string_view::npos) {
            return "";
        }
        start = slash + 1;
    }
}

std::string QuoteName(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::filesystem::path ResolveUnder(const std::filesystem::path& directory, std::string_view name,
                                   std::string_view what) {
    const std::string problem = SafeRelativePathProblem(name);
    if (!problem.empty()) {
        throw std::invalid_argument("invalid " + std::string(what) + " name. name=" + QuoteName(name) + ": " +
                                    problem);
    }
    return directory / std::filesystem::path(std::string(name));
}

}  // namespace Quenbrook::Platform
