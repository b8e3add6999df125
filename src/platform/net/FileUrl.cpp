// Local files answered like a web server would: 200 with the bytes, or 404 when there is no file.
#include "platform/net/FileUrl.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/net/UrlEncoding.h"

namespace Quenbrook::Platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

FileUrlPath Unusable(std::string problem) {
    return {{}, std::move(problem)};
}

}  // namespace

bool IsFileUrl(std::string_view url) {
    return StartsWithNoCase(url, "file:");
}

FileUrlPath PathOfFileUrl(std::string_view url) {
    if (!StartsWithNoCase(url, "file://")) {
        return Unusable("not a file:// address");
    }
    std::string_view rest = url.substr(7);
    // Cut before decoding, so an escaped "%3F" or "%23" stays part of the name: "/a%3Fb?v=1"
    // becomes "/a%3Fb" and later "/a?b".
    rest = rest.substr(0, rest.find_first_of("?#"));
    const size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    // The length test is needed because a prefix match alone would also accept a host such as
    // "localhost2".
    if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost"))) {
        return Unusable("a file:// address names a file on this machine, not on " + std::string(host));
    }
    if (slash == std::string_view::npos) {
        return Unusable("a file:// address needs an absolute path");
    }
    const std::optional<std::string> path = PercentDecode(rest.substr(slash));
    if (!path) {
        return Unusable("malformed %-escape in the path");
    }
    // "%00" decodes to a NUL, and fopen takes a C string, so it would open the shorter name before
    // it.
    if (path->find('\0') != std::string::npos) {
        return Unusable("the path holds a NUL character");
    }
    return {*path, ""};
}

FileUrlReader::~FileUrlReader() {
    if (file_) {
        std::fclose(file_);
    }
}

bool FileUrlReader::Open(HttpResponse& response) {
    std::error_code error;
    // The error_code overload reports failure as false instead of throwing, so a missing file, a
    // directory and a path that cannot be examined all end as 404.
    if (!std::filesystem::is_regular_file(path_, error)) {
        response.outcome = HttpOutcome::Answered;
        response.status = 404;
        return false;
    }
    file_ = std::fopen(path_.c_str(), "rbe");
    if (!file_) {
        response.outcome = HttpOutcome::Answered;
        response.status = 403;
        response.error = "cannot open " + path_.string() + ": " + std::strerror(errno);
        return false;
    }
    // On failure file_size returns the largest unsigned value, which becomes -1 here, the mark for
    // an unknown length.
    response.bytesExpected = static_cast<int64_t>(std::filesystem::file_size(path_, error));
    return true;
}

bool FileUrlReader::Step(size_t byteBudget, BodySink& sink, HttpResponse& response) {
    if (!file_ && !Open(response)) {
        return true;
    }
    char chunk[65536];
    size_t total = 0;
    while (total < byteBudget) {
        // The last read shrinks to what is left of the budget: with 100000 bytes allowed, the
        // reads ask for 65536 and then 34464.
        const size_t n = std::fread(chunk, 1, std::min(sizeof chunk, byteBudget - total), file_);
        if (n > 0 && !sink.Write(chunk, n, 200)) {
            return true;  // the sink refused it and says why
        }
        total += n;
        if (n == 0 || std::feof(file_)) {
            break;
        }
    }
    if (std::ferror(file_)) {
        response.outcome = HttpOutcome::NetworkFailure;
        response.error = "cannot read " + path_.string();
        return true;
    }
    // The end shows only once a read runs into it. A file whose size equals the budget therefore
    // returns false first and finishes on the next Step with a read of 0 bytes; an empty file
    // finishes on its first.
    if (std::feof(file_)) {
        response.outcome = HttpOutcome::Answered;
        response.status = 200;
        return true;
    }
    return false;
}

}  // namespace Quenbrook::Platform
