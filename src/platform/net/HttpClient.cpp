// The process-wide transfer set: a curl multi handle for the network, local readers for file://.
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/HttpTransferState.h"

namespace Quenbrook::Platform {
namespace {

using Steady = std::chrono::steady_clock;
using StatePtr = std::shared_ptr<HttpTransferState>;

// Keeps the running transfers and moves each to its end. Send puts a state on the active list and
// starts it; Poll and Idle step the file readers and curl, and an ended transfer moves to the
// finished list. ReportFinished empties that list and calls the handlers, so a handler does not
// run from inside Send. Cancelling takes a state off the active list without putting it on the
// finished one, which is why its handler stays silent. The lists share ownership of the states
// with the callers' handles.
struct Client {
    CURLM* multi = nullptr;
    std::vector<StatePtr> active;    // running, in start order
    std::vector<StatePtr> finished;  // ended since the last report, in order of ending
};

Client& TheClient() {
    static Client client;
    return client;
}

CURLM* Multi() {
    Client& client = TheClient();
    if (!client.multi) {
        static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        client.multi = initialized ? curl_multi_init() : nullptr;
    }
    return client.multi;
}

// `state` must not refer to an element of the active list, since the erase would change it before
// the push_back; callers pass their own copy.
void MarkFinished(const StatePtr& state) {
    Client& client = TheClient();
    state->finished = true;
    std::erase(client.active, state);
    client.finished.push_back(state);
}

// Reads what the multi handle says ended and moves those transfers to the finished list.
void CollectCurlEnds() {
    Client& client = TheClient();
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(client.multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        HttpTransferState* raw = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
        // Copied out now because the message is no longer valid after curl_multi_remove_handle.
        const CURLcode result = message->data.result;
        auto found = std::find_if(client.active.begin(), client.active.end(),
                                  [raw](const StatePtr& state) { return state.get() == raw; });
        if (found == client.active.end()) {
            continue;
        }
        // A copy of the pointer, which keeps the state alive and valid while MarkFinished erases
        // the list element.
        const StatePtr state = *found;
        // The order matters: the handle leaves the multi handle, FinishCurl reads the result from
        // it, and only then is it freed.
        curl_multi_remove_handle(client.multi, state->easy);
        FinishCurl(*state, result);
        ReleaseCurl(*state);
        MarkFinished(state);
    }
}

void PerformCurl() {
    Client& client = TheClient();
    if (!client.multi) {
        return;
    }
    int running = 0;
    curl_multi_perform(client.multi, &running);
    CollectCurlEnds();
}

// Gives each file transfer its own budget and returns whether there was any to step, including one
// that ended just now. Idle uses that to avoid waiting while files still have bytes to read.
bool StepFiles(size_t byteBudget) {
    const std::vector<StatePtr> reading = TheClient().active;  // MarkFinished changes the list
    bool any = false;
    for (const StatePtr& state : reading) {
        if (!state->file) {
            continue;
        }
        any = true;
        if (state->file->Step(byteBudget, state->sink, state->response)) {
            state->file.reset();
            state->sink.Finish(state->response);
            MarkFinished(state);
        }
    }
    return any;
}

// Tells the owners of the transfers that ended. A handler may start new transfers, and one of them may end
// at once (its first perform can read the whole answer of a fast server): those are told too.
void ReportFinished() {
    std::vector<StatePtr> ended;
    while (!TheClient().finished.empty()) {
        ended.clear();
        // Swapping leaves the shared list empty, so a handler that calls Send can add to it
        // without disturbing this loop; the outer loop then picks up what was added.
        ended.swap(TheClient().finished);
        for (const StatePtr& state : ended) {
            if (!state->onDone) {
                continue;
            }
            // Taken out of the state, so whatever the handler captured is freed after the call
            // even if the caller keeps the transfer's handle.
            const HttpClient::DoneHandler handler = std::move(state->onDone);
            try {
                handler(state->response);
            } catch (const std::exception& e) {
                // One handler's exception is logged and the remaining transfers are still
                // reported.
                Log::Write(LogType::Exception, e.what());
            }
        }
    }
}

// Does nothing for a transfer that has already finished. Dropping the handle between the end and
// the report therefore does not stop its handler, as the finished list still holds the state.
void CancelState(const StatePtr& state) {
    if (!state || state->finished) {
        return;
    }
    Client& client = TheClient();
    if (state->easy) {
        // A handle must leave the multi handle before it is cleaned up.
        curl_multi_remove_handle(client.multi, state->easy);
        ReleaseCurl(*state);
    }
    state->file.reset();
    state->sink.Discard();
    state->response.outcome = HttpOutcome::Cancelled;
    state->onDone = nullptr;
    // Set so that IsDone and a routine waiting on Finished see a cancelled transfer as ended.
    state->finished = true;
    std::erase(client.active, state);
}

}  // namespace

HttpTransfer& HttpTransfer::operator=(HttpTransfer&& other) noexcept {
    if (this != &other) {
        // The transfer held so far is cancelled before its state is replaced; otherwise it would
        // run on with no handle to stop it.
        Cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

HttpTransfer::~HttpTransfer() {
    Cancel();
}

bool HttpTransfer::IsDone() const {
    // An empty handle counts as done, so a loop waiting on it does not hang.
    return !state_ || state_->finished;
}

const HttpResponse& HttpTransfer::Response() const {
    static const HttpResponse none;
    return state_ ? state_->response : none;
}

int64_t HttpTransfer::BytesReceived() const {
    return state_ ? state_->sink.Received() : 0;
}

int64_t HttpTransfer::BytesExpected() const {
    return state_ ? state_->response.bytesExpected : -1;
}

void HttpTransfer::Cancel() {
    CancelState(state_);
}

WaitUntil HttpTransfer::Finished() const {
    // The condition holds its own reference to the state, so it stays valid when the handle is
    // moved or destroyed during the wait.
    return WaitUntil{[state = state_] { return !state || state->finished; }};
}

HttpTransfer HttpClient::Send(HttpRequest request, DoneHandler onDone) {
    auto state = std::make_shared<HttpTransferState>();
    state->request = std::move(request);
    state->onDone = std::move(onDone);
    Client& client = TheClient();
    // Listed before anything can fail, so every path below ends the same way through MarkFinished.
    client.active.push_back(state);
    state->sink.Open(state->request);
    if (state->sink.Failed()) {
        state->sink.Finish(state->response);
        MarkFinished(state);
    } else if (IsFileUrl(state->request.url)) {
        const FileUrlPath local = PathOfFileUrl(state->request.url);
        if (state->request.method != HttpMethod::Get || local.path.empty()) {
            // Only the text is set; the outcome keeps its default, NetworkFailure.
            state->response.error = local.path.empty() ? local.problem : "a file:// address answers GET only";
            state->sink.Finish(state->response);
            MarkFinished(state);
        } else {
            // Nothing is read yet; the first Step comes with the next Poll, or with Idle if time
            // remains.
            state->file = std::make_unique<FileUrlReader>(local.path);
        }
    } else if (!Multi() || !PrepareCurl(*state) ||
               curl_multi_add_handle(client.multi, state->easy) != CURLM_OK) {
        ReleaseCurl(*state);
        state->sink.Finish(state->response);
        MarkFinished(state);
    } else {
        PerformCurl();  // opens the connection now rather than at the next poll
    }
    return HttpTransfer(state);
}

void HttpClient::Poll() {
    StepFiles(fileBytesPerPoll);
    PerformCurl();
    ReportFinished();
}

// Each round reports, works and waits for what is left of the time, since the wait may end early
// when data arrives. With zero or negative seconds it reports once and returns.
void HttpClient::Idle(double seconds) {
    const Steady::time_point deadline =
        Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        ReportFinished();
        const Steady::duration remaining = deadline - Steady::now();
        if (remaining <= Steady::duration::zero()) {
            return;
        }
        Client& client = TheClient();
        if (client.active.empty()) {
            std::this_thread::sleep_for(remaining);
            return;
        }
        const bool reading = StepFiles(fileBytesPerPoll);
        const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(remaining).count();
        if (client.multi) {
            // While files are being read the timeout is 0, so the sockets are only checked and the
            // next piece follows at once. Otherwise the wait is cut to whole milliseconds, 16.7
            // becoming 16.
            curl_multi_poll(client.multi, nullptr, 0, reading ? 0 : static_cast<int>(waitMs), nullptr);
        } else if (!reading) {
            std::this_thread::sleep_for(remaining);
        }
        PerformCurl();
    }
}

size_t HttpClient::ActiveCount() {
    return TheClient().active.size();
}

void HttpClient::Reset() {
    Client& client = TheClient();
    // A copy, because CancelState erases from the active list.
    const std::vector<StatePtr> running = client.active;
    for (const StatePtr& state : running) {
        CancelState(state);
    }
    // Transfers that ended but were not yet reported are dropped here without their handlers being
    // called.
    client.finished.clear();
    if (client.multi) {
        // Comes after the cancelling, which has taken every easy handle out of the multi handle.
        curl_multi_cleanup(client.multi);
        client.multi = nullptr;
    }
}

}  // namespace Quenbrook::Platform
