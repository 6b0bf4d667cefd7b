// A small HTTP/1.0 client for one request at a time: GET, under a connect timeout and a total
// timeout (name lookup included), so a silent or slow server cannot hold the program for longer
// than the settings allow.
#pragma once

#include <cstddef>
#include <string>

namespace plat {

struct HttpResponse {
    int status = 0;
    std::string body;
};

// The transport as its users see it.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // One GET of target (path and query) from host:port. True when a whole answer arrived,
    // whatever its status; false, with the reason in *error, for anything else.
    virtual bool Get(const std::string& host, int port, const std::string& target,
                     const std::string& agent, HttpResponse* out, std::string* error) = 0;
};

struct HttpSettings {
    int connectTimeoutMs = 5000;
    int totalTimeoutMs = 10000;
    size_t maxResponseBytes = 1 << 20;
};

// The client on libcurl: plain HTTP only, no redirects, proxies, cookies or netrc.
class CurlHttpClient final : public IHttpClient {
public:
    explicit CurlHttpClient(const HttpSettings& settings = HttpSettings()) : settings_(settings) {}
    bool Get(const std::string& host, int port, const std::string& target, const std::string& agent,
             HttpResponse* out, std::string* error) override;

private:
    HttpSettings settings_;
};

// A host name or IPv4 address: letters, digits, dots and hyphens.
bool IsValidHttpHost(const std::string& host);
// "/" then visible ASCII only: no blank, no control character, so nothing can end the
// request line or start a header; no '#', which would start a fragment and never be sent.
bool IsValidHttpTarget(const std::string& target);
// The request bytes Get sends: the request line, Host and User-Agent, and the empty line.
std::string BuildHttpGetRequest(const std::string& host, int port, const std::string& target,
                                const std::string& agent);
// Status line, headers and body of a whole answer. False for anything that is not one (an
// answer cut shorter than its Content-Length included). Get holds every answer to it.
bool ParseHttpResponse(const std::string& raw, HttpResponse* out);

} // namespace plat
