// A web server on a free loopback port for one web view test, answering from its own thread; one path can be
// held back until the test releases it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

#include "platform/net/HttpClient.h"

namespace Quenbrook::Testing {

class WebTestServer {
  public:
    WebTestServer() {
        server_.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request.path, response);
        });
        // The socket listens once bound: connections wait in its queue until the thread accepts them.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~WebTestServer() {
        Release();
        // The game's client keeps connections open for the next request; the server would wait for them.
        Platform::HttpClient::Reset();
        server_.stop();
        thread_.join();
    }
    WebTestServer(const WebTestServer&) = delete;
    WebTestServer& operator=(const WebTestServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Answers GET `path` with `body` (and `status`).
    void Add(const std::string& path, std::string body, int status = 200,
             std::string type = "text/html; charset=utf-8") {
        std::lock_guard lock(mutex_);
        pages_[path] = {std::move(body), status, std::move(type)};
    }
    // Requests for `path` wait until Release.
    void Hold(const std::string& path) {
        std::lock_guard lock(mutex_);
        held_ = path;
        released_ = false;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }
    // How many requests for `path` have arrived (held ones included).
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        return requests_[path];
    }

  private:
    struct Page {
        std::string body;
        int status = 200;
        std::string type;
    };

    void Serve(const std::string& path, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        ++requests_[path];
        if (path == held_) {
            changed_.wait(lock, [this] { return released_; });
        }
        auto found = pages_.find(path);
        if (found == pages_.end()) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        response.status = found->second.status;
        response.set_content(found->second.body, found->second.type.c_str());
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Page> pages_;
    std::map<std::string, int> requests_;
    std::string held_;
    bool released_ = true;
};

}  // namespace Quenbrook::Testing
