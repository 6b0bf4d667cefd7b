// A one-connection HTTP server on 127.0.0.1 for tests: it takes the request (up to its empty
// line), hands it to the test's reply function, and closes. Every wait has a limit, so a test
// that goes wrong fails instead of hanging.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>

namespace httptest {

// Sends everything, in pieces of the given size (0: at once).
inline void SendPieces(int fd, const std::string& bytes, size_t piece = 0) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        size_t n = piece ? std::min(piece, bytes.size() - sent) : bytes.size() - sent;
        const ssize_t done = ::send(fd, bytes.data() + sent, n, MSG_NOSIGNAL);
        if (done <= 0) return;
        sent += static_cast<size_t>(done);
    }
}

// Reads until the peer closes or the limit passes.
inline void DrainUntilClosed(int fd, int limitMs = 5000) {
    char buffer[256];
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, limitMs) > 0 && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
}

class TestServer {
public:
    using Reply = std::function<void(int fd, const std::string& request)>;

    explicit TestServer(Reply reply) : reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 1);
        socklen_t length = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TestServer() {
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    // Valid once the server has ended (after the client's call returned and the server closed).
    const std::string& request() {
        if (thread_.joinable()) thread_.join();
        return request_;
    }

private:
    void Serve() {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) return;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        char buffer[512];
        pollfd in{fd, POLLIN, 0};
        while (request_.find("\r\n\r\n") == std::string::npos && ::poll(&in, 1, 5000) > 0) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request_.append(buffer, static_cast<size_t>(n));
        }
        reply_(fd, request_);
        ::close(fd);
    }

    Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    std::string request_;
    std::thread thread_;
};

} // namespace httptest
