// file:// addresses: the local path they name, and a reader that hands the file over a piece per poll.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/net/BodySink.h"
#include "platform/net/HttpResponse.h"

namespace Quenbrook::Platform {

// True when `url` starts with "file:" (any case).
bool IsFileUrl(std::string_view url);

struct FileUrlPath {
    std::filesystem::path path;  // empty when the address is not usable
    std::string problem;         // why not
};

// "file:///a/b%20c?v=1" names /a/b c: the host must be empty or "localhost", the query and fragment are
// left out, "%XX" is decoded; a relative path, a malformed escape or a NUL makes it unusable.
FileUrlPath PathOfFileUrl(std::string_view url);

// Reads a local file into a body sink without stopping the frame: at most a budget of bytes per Step.
class FileUrlReader {
  public:
    explicit FileUrlReader(std::filesystem::path path) : path_(std::move(path)) {}
    ~FileUrlReader();
    FileUrlReader(const FileUrlReader&) = delete;
    FileUrlReader& operator=(const FileUrlReader&) = delete;

    // Reads up to `byteBudget` bytes; true once `response` is final: answered 200 at the end of the file,
    // 404 when there is no such regular file, 403 when it cannot be opened, or a network failure when a
    // read fails. `sink` receives the body.
    bool Step(size_t byteBudget, BodySink& sink, HttpResponse& response);

  private:
    bool Open(HttpResponse& response);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace Quenbrook::Platform
