// A loopback HTTP server on its own thread for tests: canned replies per path, and a record of requests.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace Quenbrook::Testing {

// Listens on 127.0.0.1 on a free port from construction until destruction. A path answers with its
// replies in turn, the last one again and again; a path without replies answers 404.
class LocalHttpServer {
  public:
    struct Reply {
        enum class Kind {
            Whole,      // the whole body
            DropAfter,  // announces the whole body, sends `dropAfterBytes` of it and closes the connection
            Slow,       // the whole body in `pieces` pieces, `pieceDelay` apart
        };
        Kind kind = Kind::Whole;
        int status = 200;
        std::string body;
        size_t dropAfterBytes = 0;
        int pieces = 1;
        std::chrono::milliseconds pieceDelay{0};
        std::string location;  // a "Location" header, for redirects
        std::string contentType = "application/octet-stream";
    };
    static Reply Whole(std::string body, int status = 200);
    static Reply Status(int status);
    static Reply DropAfter(std::string body, size_t bytes);
    static Reply Slow(std::string body, int pieces, std::chrono::milliseconds pieceDelay);
    static Reply Redirect(std::string location);

    struct FilePart {
        std::string fileName;
        std::string contentType;
        std::string content;
    };
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::map<std::string, std::string> params;   // query, URL-encoded form and multipart fields
        std::map<std::string, FilePart> files;       // multipart file parts by field name
        std::string body;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:<port>/".
    std::string BaseUrl() const;
    void Serve(const std::string& path, Reply reply) { ServeInTurn(path, {std::move(reply)}); }
    void ServeInTurn(const std::string& path, std::vector<Reply> replies);
    // A web page (or a stylesheet or picture, with its type).
    void ServePage(const std::string& path, std::string body, int status = 200,
                   std::string contentType = "text/html; charset=utf-8");
    // The address of `path` ("/a/b.html") on this server.
    std::string Url(const std::string& path) const;
    // Requests for `path` are counted but not answered until Release (or the server's end).
    void Hold(const std::string& path);
    void Release();

    int Hits(const std::string& path) const;
    std::vector<Request> Requests() const;

  private:
    Reply Next(const std::string& path);
    void WaitWhileHeld(const std::string& path);
    void Record(Request request);

    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex lock_;
    std::condition_variable released_;
    std::string held_;
    std::map<std::string, std::vector<Reply>> replies_;
    std::map<std::string, size_t> hits_;
    std::vector<Request> requests_;
};

}  // namespace Quenbrook::Testing
