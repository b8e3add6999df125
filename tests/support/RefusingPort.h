// A loopback port that refuses connections for as long as this lives: the socket is bound but never listens,
// so no other test's server can take the port in the meantime (a port that is merely closed again can be).
#pragma once

#include <string>

namespace Quenbrook::Testing {

class RefusingPort {
  public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>/".
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace Quenbrook::Testing
