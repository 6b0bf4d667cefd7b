#include "platform/http_client.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Waits for the events until the time is up; true when they came.
bool WaitFor(int fd, short events, int timeoutMs) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, timeoutMs);
        if (n > 0) return true;
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

struct AddrInfoDeleter {
    void operator()(addrinfo* list) const {
        if (list) ::freeaddrinfo(list);
    }
};
using AddrList = std::unique_ptr<addrinfo, AddrInfoDeleter>;

// A lookup that the resolver may still be working on when we give up: it must outlive us.
struct PendingLookup {
    gaicb request{};
    addrinfo hints{};
    std::string name;
    std::string service;
};

AddrList Resolve(const std::string& host, int port, Clock::time_point deadline,
                 std::string* error) {
    const std::string service = std::to_string(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    // An address written out needs no lookup.
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) == 0) return AddrList(list);

    // A name is looked up in the background so that the total timeout covers it too.
    auto* lookup = new PendingLookup();
    lookup->name = host;
    lookup->service = service;
    lookup->hints.ai_family = AF_UNSPEC;
    lookup->hints.ai_socktype = SOCK_STREAM;
    lookup->hints.ai_flags = AI_NUMERICSERV;
    lookup->request.ar_name = lookup->name.c_str();
    lookup->request.ar_service = lookup->service.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* requests[1] = {&lookup->request};
    if (::getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr) != 0) {
        delete lookup;
        *error = "name lookup could not start";
        return nullptr;
    }
    while (::gai_error(&lookup->request) == EAI_INPROGRESS) {
        const int ms = RemainingMs(deadline);
        if (ms <= 0) break;
        timespec wait{ms / 1000, (ms % 1000) * 1000000L};
        const gaicb* const waiting[1] = {&lookup->request};
        ::gai_suspend(waiting, 1, &wait);
    }
    if (::gai_error(&lookup->request) == EAI_INPROGRESS) {
        ::gai_cancel(&lookup->request);
        if (::gai_error(&lookup->request) == EAI_INPROGRESS) {
            // Still running: the resolver owns the record now, so it is left to it.
            *error = "name lookup timed out";
            return nullptr;
        }
    }
    const int result = ::gai_error(&lookup->request);
    AddrList found(result == 0 ? lookup->request.ar_result : nullptr);
    if (result != 0 && lookup->request.ar_result) ::freeaddrinfo(lookup->request.ar_result);
    delete lookup;
    if (!found) *error = "name lookup failed";
    return found;
}

int Connect(const addrinfo* list, int connectTimeoutMs, Clock::time_point deadline,
            std::string* error) {
    for (const addrinfo* a = list; a; a = a->ai_next) {
        const int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) return fd;
        if (errno == EINPROGRESS) {
            const int ms = std::min(connectTimeoutMs, RemainingMs(deadline));
            int soError = 0;
            socklen_t length = sizeof soError;
            if (ms > 0 && WaitFor(fd, POLLOUT, ms) &&
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length) == 0 && soError == 0)
                return fd;
        }
        ::close(fd);
        if (RemainingMs(deadline) <= 0) break;
    }
    *error = "could not connect";
    return -1;
}

bool SendAll(int fd, const std::string& bytes, Clock::time_point deadline, std::string* error) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int ms = RemainingMs(deadline);
            if (ms > 0 && WaitFor(fd, POLLOUT, ms)) continue;
            *error = "timed out sending";
            return false;
        }
        *error = "sending failed";
        return false;
    }
    return true;
}

// Short reads are normal: the answer is whole only when the server closes.
bool ReadUntilClosed(int fd, size_t limit, Clock::time_point deadline, std::string* raw,
                     std::string* error) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0) return true;
        if (n > 0) {
            if (raw->size() + static_cast<size_t>(n) > limit) {
                *error = "answer too long";
                return false;
            }
            raw->append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            const int ms = RemainingMs(deadline);
            if (ms > 0 && WaitFor(fd, POLLIN, ms)) continue;
            *error = "timed out reading";
            return false;
        }
        *error = "reading failed";
        return false;
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// One line of the head from pos; pos moves past its end. False when the head never ends.
bool NextLine(const std::string& raw, size_t* pos, std::string* line) {
    const size_t end = raw.find('\n', *pos);
    if (end == std::string::npos) return false;
    size_t stop = end;
    if (stop > *pos && raw[stop - 1] == '\r') --stop;
    line->assign(raw, *pos, stop - *pos);
    *pos = end + 1;
    return true;
}

} // namespace

bool IsValidHttpHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host)
        if (!(IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
              c == '-'))
            return false;
    return true;
}

bool IsValidHttpTarget(const std::string& target) {
    if (target.empty() || target[0] != '/' || target.size() > 8192) return false;
    for (char c : target)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    return true;
}

std::string BuildHttpGetRequest(const std::string& host, int port, const std::string& target,
                                const std::string& agent) {
    std::string request = "GET " + target + " HTTP/1.0\r\nHost: " + host;
    if (port != 80) request += ":" + std::to_string(port);
    request += "\r\nUser-Agent: " + agent + "\r\n\r\n";
    return request;
}

bool ParseHttpResponse(const std::string& raw, HttpResponse* out) {
    size_t pos = 0;
    std::string line;
    if (!NextLine(raw, &pos, &line)) return false;
    // "HTTP/d.d ddd" and an optional reason.
    if (line.size() < 12 || line.compare(0, 5, "HTTP/") != 0 || !IsDigit(line[5]) ||
        line[6] != '.' || !IsDigit(line[7]) || line[8] != ' ' || !IsDigit(line[9]) ||
        !IsDigit(line[10]) || !IsDigit(line[11]) || (line.size() > 12 && line[12] != ' '))
        return false;
    const int status = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    bool hasLength = false;
    size_t length = 0;
    for (;;) {
        if (!NextLine(raw, &pos, &line)) return false;
        if (line.empty()) break;
        static constexpr char kName[] = "content-length:";
        const size_t nameLength = sizeof kName - 1;
        if (line.size() <= nameLength) continue;
        bool match = true;
        for (size_t i = 0; i < nameLength && match; ++i)
            match = Lower(line[i]) == kName[i];
        if (!match) continue;
        size_t i = nameLength;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i == line.size()) return false;
        size_t value = 0;
        for (; i < line.size() && IsDigit(line[i]); ++i) {
            if (value > (SIZE_MAX - 9) / 10) return false;
            value = value * 10 + static_cast<size_t>(line[i] - '0');
        }
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i != line.size()) return false;
        hasLength = true;
        length = value;
    }
    std::string body = raw.substr(pos);
    if (hasLength) {
        if (body.size() < length) return false; // cut short
        body.resize(length);
    }
    if (out) {
        out->status = status;
        out->body = std::move(body);
    }
    return true;
}

bool SocketHttpClient::Get(const std::string& host, int port, const std::string& target,
                           const std::string& agent, HttpResponse* out, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    error->clear();
    if (!IsValidHttpHost(host) || port < 1 || port > 65535 || !IsValidHttpTarget(target)) {
        *error = "invalid request";
        return false;
    }
    for (char c : agent)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            *error = "invalid request";
            return false;
        }
    const auto deadline = Clock::now() + std::chrono::milliseconds(settings_.totalTimeoutMs);
    AddrList addresses = Resolve(host, port, deadline, error);
    if (!addresses) return false;
    Socket socket(Connect(addresses.get(), settings_.connectTimeoutMs, deadline, error));
    if (socket.fd() < 0) return false;
    if (!SendAll(socket.fd(), BuildHttpGetRequest(host, port, target, agent), deadline, error))
        return false;
    std::string raw;
    if (!ReadUntilClosed(socket.fd(), settings_.maxResponseBytes, deadline, &raw, error))
        return false;
    if (!ParseHttpResponse(raw, out)) {
        *error = "not an HTTP answer";
        return false;
    }
    return true;
}

} // namespace plat
