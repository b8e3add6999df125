// Where a transfer's body goes: into memory, or into a temporary file that replaces the target when whole.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/TemporaryFile.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace Quenbrook::Platform {

class BodySink {
  public:
    // Bodies kept in memory, and bodies of error answers, stop the transfer beyond this size.
    static constexpr int64_t MAX_MEMORY_BYTES = int64_t{64} << 20;

    // Opens the temporary file when the request names one; a failure shows in Failed().
    void Open(const HttpRequest& request);
    // Takes the next piece of the body of an answer with `status`; false stops the transfer (Failed()).
    bool Write(const char* data, size_t size, long status);
    int64_t Received() const { return received_; }
    bool Failed() const { return failure_.has_value(); }

    // Completes `response`, whose outcome and status the transport has set: the body goes into
    // `response.body`, or, for a whole 200 answer of the expected length, the file replaces its target;
    // every other end removes the temporary file.
    void Finish(HttpResponse& response);
    // Removes the temporary file (a cancelled transfer).
    void Discard() { file_.reset(); }

  private:
    bool Fail(HttpOutcome outcome, std::string error);

    std::unique_ptr<TemporaryFile> file_;
    std::optional<int64_t> expected_;
    std::string memory_;
    int64_t received_ = 0;
    std::optional<HttpOutcome> failure_;
    std::string error_;
};

}  // namespace Quenbrook::Platform
