// How a transfer ended: an answer with its status and body, or why there was none.
#pragma once

#include <cstdint>
#include <string>

namespace Quenbrook::Platform {

enum class HttpOutcome {
    Answered,        // the server answered: `status` holds its status code, whatever it is
    NetworkFailure,  // no complete answer: refused, timed out, cut off, or a body of the wrong length
    FileError,       // the body could not be written to its file
    Cancelled,
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::NetworkFailure;
    long status = 0;
    std::string body;          // empty when the body went to a file
    std::string effectiveUrl;  // the address that answered, after redirects; empty for file://
    std::string error;         // what went wrong, for the log; empty for an answer
    int64_t bytesReceived = 0;
    int64_t bytesExpected = -1;  // the announced length, -1 while unknown

    bool Ok() const { return outcome == HttpOutcome::Answered && status == 200; }
};

}  // namespace Quenbrook::Platform
