// Receiving a body piece by piece, with its size checks, and committing a downloaded file.
#include "platform/net/BodySink.h"

#include <exception>
#include <span>

namespace Quenbrook::Platform {

// Gathers one answer's body in memory or in a temporary file and settles the result at the end.
// Open comes first, then Write for each piece, then Finish or Discard. The first failure sticks:
// it makes further writes return false and overrides the transport's outcome in Finish.
void BodySink::Open(const HttpRequest& request) {
    expected_ = request.expectedSize;
    if (request.toFile.empty()) {
        return;
    }
    try {
        file_ = std::make_unique<TemporaryFile>(request.toFile);
    } catch (const std::exception& e) {
        Fail(HttpOutcome::FileError, e.what());
    }
}

bool BodySink::Write(const char* data, size_t size, long status) {
    if (failure_) {
        return false;
    }
    received_ += static_cast<int64_t>(size);
    if (file_ && status == 200) {
        // Checked before writing: with 100 bytes expected, pieces of 60 and 50 stop at 110.
        if (expected_ && received_ > *expected_) {
            return Fail(HttpOutcome::NetworkFailure,
                        "body longer than the expected " + std::to_string(*expected_) + " bytes");
        }
        try {
            file_->Write(std::span(reinterpret_cast<const uint8_t*>(data), size));
        } catch (const std::exception& e) {
            return Fail(HttpOutcome::FileError, e.what());
        }
        return true;
    }
    if (received_ > MAX_MEMORY_BYTES) {
        return Fail(HttpOutcome::NetworkFailure,
                    "body longer than " + std::to_string(MAX_MEMORY_BYTES) + " bytes");
    }
    // An error answer to a file request is counted but not kept, so its response.body stays empty.
    if (!file_) {
        memory_.append(data, size);
    }
    return true;
}

void BodySink::Finish(HttpResponse& response) {
    response.bytesReceived = received_;
    if (failure_) {
        response.outcome = *failure_;
        response.error = error_;
    }
    if (!file_ || response.outcome != HttpOutcome::Answered || response.status != 200) {
        response.body = std::move(memory_);
        file_.reset();
        return;
    }
    // Write catches bodies that are too long; one that is too short shows only here. Without an
    // expected size, any length passes.
    if (expected_ && received_ != *expected_) {
        response.outcome = HttpOutcome::NetworkFailure;
        response.error = "body of " + std::to_string(received_) + " bytes where " +
                         std::to_string(*expected_) + " were expected";
        file_.reset();
        return;
    }
    try {
        file_->Replace();
    } catch (const std::exception& e) {
        response.outcome = HttpOutcome::FileError;
        response.error = e.what();
    }
    file_.reset();
}

bool BodySink::Fail(HttpOutcome outcome, std::string error) {
    if (!failure_) {
        failure_ = outcome;
        error_ = std::move(error);
    }
    return false;
}

}  // namespace Quenbrook::Platform
