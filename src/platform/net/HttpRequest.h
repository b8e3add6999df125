// What to send: method, address, headers, form, and whether the body goes to a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpForm.h"

namespace Quenbrook::Platform {

enum class HttpMethod { Get, Post };

// Addresses are http://, https:// or file:// (a local file, answered 200, or 404 when it does not exist);
// redirects are followed (at most 5) between http and https only.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // set on the request in this order
    HttpForm form;                                             // the body of a POST
    std::string contentType;                                   // when set, replaces the body's content type
    // When set, the body is written to a temporary file beside this path and renamed over it only for a
    // complete answer with status 200; otherwise the path is left as it was. Its directory must exist.
    std::filesystem::path toFile;
    // With `toFile`: a body of any other length is a network failure (and a longer one is cut off).
    std::optional<int64_t> expectedSize;
    double connectTimeoutSeconds = 15;
    // A transfer that receives nothing for this long is a network failure.
    double stallTimeoutSeconds = 30;

    static HttpRequest Get(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        return request;
    }
};

}  // namespace Quenbrook::Platform
