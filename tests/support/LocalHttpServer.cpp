// The loopback test server over cpp-httplib.
#include "support/LocalHttpServer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <httplib.h>

#include "platform/net/HttpClient.h"

namespace Quenbrook::Testing {
namespace {

using Reply = LocalHttpServer::Reply;

// Answers GET and POST requests on a free loopback port from scripted replies and keeps a record
// of them. The handler copies a request, records it, waits while its path is held, then sends the
// path's next reply, which the static makers build. Scripts, records and the held path are shared
// by the test's thread and the server's threads under lock_.
std::string Lower(std::string text) {
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void Answer(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    if (!reply.location.empty()) {
        response.set_header("Location", reply.location);
    }
    const std::string& type = reply.contentType;
    if (reply.kind == Reply::Kind::Whole) {
        response.set_content(reply.body, type);
        return;
    }
    // The content providers run after Answer has returned and the reply is gone, so they share
    // ownership of a copy.
    const auto body = std::make_shared<std::string>(reply.body);
    if (reply.kind == Reply::Kind::DropAfter) {
        const size_t limit = reply.dropAfterBytes;
        // Announces the full size, so the client can tell that the body was cut. With 10 bytes and
        // a limit of 4, the first call writes 4 and the call at offset 4 returns false.
        response.set_content_provider(body->size(), type,
                                      [body, limit](size_t offset, size_t length, httplib::DataSink& sink) {
                                          if (offset >= limit) {
                                              return false;  // the connection closes mid-body
                                          }
                                          sink.write(body->data() + offset, std::min(length, limit - offset));
                                          return true;
                                      });
        return;
    }
    // Rounds up: 10 bytes in 4 pieces gives (10 + 3) / 4 = 3, sent as 3, 3, 3 and 1. `pieces` must
    // not be zero. The minimum of 1 keeps every write moving forward.
    const size_t piece = std::max<size_t>(1, (body->size() + reply.pieces - 1) / reply.pieces);
    const auto delay = reply.pieceDelay;
    response.set_content_provider(
        body->size(), type, [body, piece, delay](size_t offset, size_t length, httplib::DataSink& sink) {
            std::this_thread::sleep_for(delay);
            sink.write(body->data() + offset, std::min({length, piece, body->size() - offset}));
            return true;
        });
}

}  // namespace

Reply LocalHttpServer::Whole(std::string body, int status) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

Reply LocalHttpServer::Status(int status) {
    return Whole("status " + std::to_string(status), status);
}

Reply LocalHttpServer::DropAfter(std::string body, size_t bytes) {
    Reply reply = Whole(std::move(body));
    reply.kind = Reply::Kind::DropAfter;
    reply.dropAfterBytes = bytes;
    return reply;
}

Reply LocalHttpServer::Slow(std::string body, int pieces, std::chrono::milliseconds pieceDelay) {
    Reply reply = Whole(std::move(body));
    reply.kind = Reply::Kind::Slow;
    reply.pieces = pieces;
    reply.pieceDelay = pieceDelay;
    return reply;
}

Reply LocalHttpServer::Redirect(std::string location) {
    Reply reply = Status(302);
    reply.location = std::move(location);
    return reply;
}

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<httplib::Server>()) {
    const auto handler = [this](const httplib::Request& in, httplib::Response& out) {
        Request request{in.method, in.path, {}, {}, {}, in.body};
        for (const auto& [name, value] : in.headers) {
            // Header names are case-insensitive, so tests look them up in lower case; of repeated
            // headers the last one stays.
            request.headers[Lower(name)] = value;
        }
        for (const auto& [name, value] : in.params) {
            request.params[name] = value;
        }
        for (const auto& [name, part] : in.files) {
            // A multipart part without a file name is an ordinary form field, so it joins the
            // query parameters and replaces one of the same name.
            if (part.filename.empty()) {
                request.params[name] = part.content;
            } else {
                request.files[name] = {part.filename, part.content_type, part.content};
            }
        }
        // Recorded before the wait, so a test can see through Hits() that a held request has
        // arrived.
        Record(std::move(request));
        WaitWhileHeld(in.path);
        Answer(Next(in.path), out);
    };
    // Matches any path, so requests without a script are recorded too and get a 404 from Next.
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->set_keep_alive_timeout(1);
    server_->set_tcp_nodelay(true);  // else small answers wait for the client's delayed acknowledgement
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    }
    // The socket listens from bind on, so clients may connect before the thread accepts.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop() before the accept loop runs would be lost and the destructor would wait for ever.
    while (!server_->is_running()) {
        std::this_thread::yield();
    }
}

LocalHttpServer::~LocalHttpServer() {
    // A handler still waiting on a held path would never finish, and the join below would hang.
    Release();
    // The game's client keeps connections open for later requests; the server would wait for them to close.
    Platform::HttpClient::Reset();
    server_->stop();
    thread_.join();
}

std::string LocalHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void LocalHttpServer::ServeInTurn(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard guard(lock_);
    replies_[path] = std::move(replies);
    // Restarts the script at its first reply; Hits() is unaffected, since it counts the records.
    hits_[path] = 0;
}

void LocalHttpServer::ServePage(const std::string& path, std::string body, int status,
                                std::string contentType) {
    Reply reply = Whole(std::move(body), status);
    reply.contentType = std::move(contentType);
    Serve(path, std::move(reply));
}

std::string LocalHttpServer::Url(const std::string& path) const {
    // BaseUrl() already ends in a slash, so "/a" and "a" give the same address.
    return BaseUrl() + (path.starts_with('/') ? path.substr(1) : path);
}

void LocalHttpServer::Hold(const std::string& path) {
    std::lock_guard guard(lock_);
    // One path is held at a time; a later call replaces it.
    held_ = path;
}

void LocalHttpServer::Release() {
    {
        std::lock_guard guard(lock_);
        // Empty means nothing is held, as a request path starts with a slash.
        held_.clear();
    }
    released_.notify_all();
}

void LocalHttpServer::WaitWhileHeld(const std::string& path) {
    std::unique_lock guard(lock_);
    // Returns at once for other paths; wait gives up the lock while it sleeps, so Hold and Release
    // can get in.
    released_.wait(guard, [&] { return held_ != path; });
}

int LocalHttpServer::Hits(const std::string& path) const {
    std::lock_guard guard(lock_);
    // Counts the records, so held requests and those answered with 404 are included.
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&](const Request& request) { return request.path == path; }));
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests() const {
    std::lock_guard guard(lock_);
    return requests_;
}

Reply LocalHttpServer::Next(const std::string& path) {
    std::lock_guard guard(lock_);
    const auto found = replies_.find(path);
    if (found == replies_.end() || found->second.empty()) {
        return Status(404);
    }
    size_t& hit = hits_[path];
    // The last reply repeats: with two replies, requests get 0, 1, 1, 1. Copied because
    // ServeInTurn may replace the list once the lock is released.
    const Reply reply = found->second[std::min(hit, found->second.size() - 1)];
    ++hit;
    return reply;
}

void LocalHttpServer::Record(Request request) {
    std::lock_guard guard(lock_);
    requests_.push_back(std::move(request));
}

}  // namespace Quenbrook::Testing
