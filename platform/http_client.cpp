/*
 * Fetches one answer over plain HTTP with libcurl, then judges it a second time itself. Get checks
 * its arguments, sets up a fresh handle and lets OnHeaderLine and OnBody collect the answer into a
 * Transfer, which refuses bytes past the size limit. The collected head and body are then joined
 * and given to ParseHttpResponse, so an answer counts only if it passes that parser as well as
 * libcurl. The argument checks must come first, because host and target are pasted into the URL as
 * they are.
 */
#include "platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

namespace plat {

namespace {

// Once per process, before the first handle.
bool CurlReady() {
    // A function-local static is initialised once even when several threads call, and the result
    // is kept, so a failed start is not tried again.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What one transfer has received. Every byte counts against the limit, heads included.
struct Transfer {
    size_t limit = 0;
    size_t received = 0;
    bool tooLong = false;
    bool headDone = false;
    std::string head; // the last head: status line to empty line
    std::string body;

    // received never passes limit, so the subtraction cannot wrap, as received + n could. With a
    // limit of 1000 and 990 received, 10 more bytes fit and 11 are refused; the refused piece is
    // not counted.
    bool Take(size_t n) {
        if (n > limit - received) {
            tooLong = true;
            return false;
        }
        received += n;
        return true;
    }
};

// The answer as it arrives: header lines, then body pieces. Returning less than was given
// ends the transfer.
size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (!t->Take(n)) return 0;
    const std::string_view line(data, n);
    if (t->headDone) {
        // An interim answer (1xx) is followed by the real one; anything else after the head
        // is a trailer.
        if (line.substr(0, 5) != "HTTP/") return n;
        // After a "100 Continue" head the real status line starts a new one, so the parser sees a
        // single head.
        t->head.clear();
        t->headDone = false;
    }
    t->head.append(line);
    // The empty line is kept in head too, since ParseHttpResponse needs it to find where the body
    // starts.
    t->headDone = line == "\r\n" || line == "\n";
    return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (!t->Take(n)) return 0;
    t->body.append(data, n);
    return n;
}

// Setup and transfer errors both come through here. Codes without a case get libcurl's own text.
std::string Describe(CURLcode code) {
    switch (code) {
    case CURLE_URL_MALFORMAT:
        return "invalid request";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "name lookup failed";
    case CURLE_COULDNT_CONNECT:
        return "could not connect";
    case CURLE_OPERATION_TIMEDOUT:
        return "timed out";
    case CURLE_SEND_ERROR:
        return "sending failed";
    case CURLE_RECV_ERROR:
        return "reading failed";
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL: // an HTTP version we do not speak
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        return "not an HTTP answer";
    default:
        return curl_easy_strerror(code);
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
    // The bound keeps the '\r' test inside this line: a bare "\n" has nothing before it to look
    // at.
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
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F ||
            c == '#')
            return false;
    return true;
}

std::string BuildHttpGetRequest(const std::string& host, int port, const std::string& target,
                                const std::string& agent) {
    std::string request = "GET " + target + " HTTP/1.0\r\nHost: " + host;
    // 80 is the default port for HTTP and stays out of Host; 8080 gives "Host: name:8080".
    if (port != 80) request.append(1, ':').append(std::to_string(port));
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
    // The checks above leave exactly three digits, so "404" becomes 400 + 0 + 4. No status is
    // turned away here, errors included.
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
            // Stops before value * 10 + 9 could pass SIZE_MAX, so a huge length is refused instead
            // of wrapping to a small one.
            if (value > (SIZE_MAX - 9) / 10) return false;
            value = value * 10 + static_cast<size_t>(line[i] - '0');
        }
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        // Only blanks may follow the digits: "12 34", "12,12" and "-5" each fail the whole answer.
        if (i != line.size()) return false;
        hasLength = true;
        length = value;
    }
    std::string body = raw.substr(pos);
    // Without a length the body is everything after the head. With a length of 5, "hel" is refused
    // and "hello!!" becomes "hello".
    if (hasLength) {
        if (body.size() < length) return false; // cut short
        body.resize(length);
    }
    // Written only once the whole answer has passed, so a failure leaves *out as it was.
    if (out) {
        out->status = status;
        out->body = std::move(body);
    }
    return true;
}

bool CurlHttpClient::Get(const std::string& host, int port, const std::string& target,
                         const std::string& agent, HttpResponse* out, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    error->clear();
    if (!IsValidHttpHost(host) || port < 1 || port > 65535 || !IsValidHttpTarget(target)) {
        *error = "invalid request";
        return false;
    }
    // A line break in the agent would end its header and start another. Blanks are allowed here,
    // unlike in the target.
    for (char c : agent)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            *error = "invalid request";
            return false;
        }
    if (!CurlReady()) {
        *error = "HTTP library not available";
        return false;
    }
    // Both owners free what they hold on every way out. The header list must live until the
    // transfer is over, since libcurl keeps only the pointer.
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    // libcurl adds "Accept: */*" unless told otherwise; an empty value takes it out.
    const std::unique_ptr<curl_slist, ListDeleter> headers(curl_slist_append(nullptr, "Accept:"));
    if (!easy || !headers) {
        *error = "out of memory";
        return false;
    }
    const std::string url = "http://" + host + ":" + std::to_string(port) + target;
    Transfer transfer;
    transfer.limit = settings_.maxResponseBytes;
    // 0 would mean no limit at all.
    const long connectMs = std::max(1, settings_.connectTimeoutMs);
    const long totalMs = std::max(1, settings_.totalTimeoutMs);

    CURL* h = easy.get();
    CURLcode code = CURLE_OK;
    // The first option that fails stops the rest, and its code is checked once after the last.
    // curl_easy_setopt takes variable arguments and reads numbers as long, hence the 0L, 1L and
    // the casts.
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = curl_easy_setopt(h, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    set(CURLOPT_HTTP09_ALLOWED, 0L);
    // The target goes out as given: no "." or ".." segments taken out.
    set(CURLOPT_PATH_AS_IS, 1L);
    set(CURLOPT_USERAGENT, agent.c_str());
    set(CURLOPT_HTTPHEADER, headers.get());
    // The environment's proxy variables and ~/.netrc are not ours to use.
    set(CURLOPT_PROXY, "");
    set(CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_NOPROGRESS, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    set(CURLOPT_TIMEOUT_MS, totalMs);
    set(CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    set(CURLOPT_HEADERDATA, &transfer);
    set(CURLOPT_WRITEFUNCTION, &OnBody);
    set(CURLOPT_WRITEDATA, &transfer);
    if (code != CURLE_OK) {
        *error = Describe(code);
        return false;
    }
    code = curl_easy_perform(h);
    // Asked before the code: a callback that refuses bytes makes libcurl report a write error,
    // which would hide the real reason.
    if (transfer.tooLong) {
        *error = "answer too long";
        return false;
    }
    if (code != CURLE_OK) {
        *error = Describe(code);
        return false;
    }
    if (!transfer.headDone || !ParseHttpResponse(transfer.head + transfer.body, out)) {
        *error = "not an HTTP answer";
        return false;
    }
    return true;
}

} // namespace plat
