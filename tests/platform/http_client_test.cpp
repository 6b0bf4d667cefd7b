/*
 * Runs the HTTP client against a real loopback socket, and its request builder and answer parser
 * directly on strings. In the socket tests a TestServer thread accepts one connection, gathers the
 * request and runs the test's reply function, while the test's own thread blocks in Get. The two
 * threads meet again when request() or the server's destructor joins. The failure tables check
 * that Get returns false with a reason, whether the fault lies in the server's answer or in the
 * arguments.
 */
#include <gtest/gtest.h>

#include <string>

#include "http_test_server.h"
#include "platform/http_client.h"

namespace {

using httptest::TestServer;

// These limits are what end the silent and never-closing cases. They must stay well under the
// server's own 5000 ms waits: past that the server closes first, and its "never closes" reply
// would become a complete answer.
plat::HttpSettings Short() {
    plat::HttpSettings s;
    s.connectTimeoutMs = 300;
    s.totalTimeoutMs = 300;
    return s;
}

TEST(HttpClient, SendsExactlyTheRequestAndReadsTheAnswer) {
    TestServer server([](int fd, const std::string&) {
        // No Content-Length is sent, so the body ends where the server closes the connection after
        // this function returns.
        httptest::SendPieces(fd, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nline one\n");
    });
    plat::CurlHttpClient client(Short());
    plat::HttpResponse response;
    std::string error;
    ASSERT_TRUE(client.Get("127.0.0.1", server.port(), "/script.php?a=1&b=x%20y", "TestAgent",
                           &response, &error))
        << error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "line one\n");
    // The whole request is compared, which pins the header order and the blank line. request()
    // joins the server's thread first, so the string is no longer being written when it is read.
    EXPECT_EQ(server.request(), "GET /script.php?a=1&b=x%20y HTTP/1.0\r\nHost: 127.0.0.1:" +
                                    std::to_string(server.port()) +
                                    "\r\nUser-Agent: TestAgent\r\n\r\n");
    // Port 80 is HTTP's default and is left out of Host, while the server's port above is written
    // there.
    EXPECT_EQ(plat::BuildHttpGetRequest("example.org", 80, "/", "A"),
              "GET / HTTP/1.0\r\nHost: example.org\r\nUser-Agent: A\r\n\r\n");
}

TEST(HttpClient, ShortReadsAreJoinedUntilTheServerCloses) {
    const std::string body(3000, 'x');
    TestServer server([&](int fd, const std::string&) {
        // Pieces of 7 bytes split the status line and the headers as well as the body. The bare \n
        // line ends must be accepted too.
        httptest::SendPieces(fd, "HTTP/1.0 404 Not Found\nServer: t\n\n" + body, 7);
    });
    plat::CurlHttpClient client(Short());
    plat::HttpResponse response;
    ASSERT_TRUE(client.Get("127.0.0.1", server.port(), "/", "A", &response, nullptr));
    EXPECT_EQ(response.status, 404) << "any status is an answer";
    EXPECT_EQ(response.body, body);
}

TEST(HttpClient, SilentGarbledAndOverlongServersFail) {
    struct Case {
        const char* what;
        TestServer::Reply reply;
        // Becomes maxResponseBytes. The 1000 of the last row is the one limit a reply here
        // exceeds, with its 5000 bytes of body.
        size_t limit;
    } cases[] = {
        {"silent", [](int fd, const std::string&) { httptest::DrainUntilClosed(fd); }, 1 << 20},
        {"garbage", [](int fd, const std::string&) { httptest::SendPieces(fd, "hello there\n"); },
         1 << 20},
        {"never closes",
         [](int fd, const std::string&) {
             // Head and body are complete, but without a length only the close marks the end, so
             // the call has to run into its total timeout.
             httptest::SendPieces(fd, "HTTP/1.0 200 OK\r\n\r\n;success\n");
             httptest::DrainUntilClosed(fd);
         },
         1 << 20},
        {"cut short",
         [](int fd, const std::string&) {
             // Three of the promised 50 bytes arrive before the close, which must not pass as a
             // short but good answer.
             httptest::SendPieces(fd, "HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\nabc");
         },
         1 << 20},
        {"too long",
         [](int fd, const std::string&) {
             httptest::SendPieces(fd, "HTTP/1.0 200 OK\r\n\r\n" + std::string(5000, 'y'));
             httptest::DrainUntilClosed(fd);
         },
         1000},
    };
    for (Case& c : cases) {
        // A server takes a single connection, so each case needs its own. It is declared before
        // the client and so outlives it; its destructor then joins the thread before the next case
        // starts.
        TestServer server(c.reply);
        plat::HttpSettings settings = Short();
        settings.maxResponseBytes = c.limit;
        plat::CurlHttpClient client(settings);
        plat::HttpResponse response;
        std::string error;
        EXPECT_FALSE(client.Get("127.0.0.1", server.port(), "/", "A", &response, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(HttpClient, NoServerAndUnsafeRequestsFailAtOnce) {
    // A port that nobody listens on.
    int port = 0;
    {
        // The system picks a free port for this server; once the scope closes its listener, a
        // connection to that port is refused.
        TestServer server([](int, const std::string&) {});
        port = server.port();
        // Uses up the server's one connection. Without it the destructor would wait out the 5
        // second poll for a client before it could join.
        plat::CurlHttpClient(Short()).Get("127.0.0.1", port, "/", "A", nullptr, nullptr);
    }
    plat::CurlHttpClient client(Short());
    std::string error;
    EXPECT_FALSE(client.Get("127.0.0.1", port, "/", "A", nullptr, &error));
    EXPECT_EQ(error, "could not connect");

    // Each row spoils one field of an otherwise good request. Ports must lie in 1 to 65535, and a
    // line break in the host, target or agent would add a header line of its own.
    struct Bad {
        const char* host;
        int port;
        const char* target;
        const char* agent;
    } bad[] = {{"", 80, "/", "A"},
               {"host name", 80, "/", "A"},
               {"evil\r\nX-Injected: 1", 80, "/", "A"},
               {"127.0.0.1", 0, "/", "A"},
               {"127.0.0.1", 70000, "/", "A"},
               {"127.0.0.1", 80, "no-slash", "A"},
               {"127.0.0.1", 80, "/a b", "A"},
               {"127.0.0.1", 80, "/a\r\nHost: x", "A"},
               {"127.0.0.1", 80, "/\x80", "A"},
               {"127.0.0.1", 80, "/a?b#c", "A"},
               {"127.0.0.1", 80, "/", "A\r\nX: y"}};
    for (const Bad& b : bad) {
        EXPECT_FALSE(client.Get(b.host, b.port, b.target, b.agent, nullptr, &error)) << b.host;
        EXPECT_EQ(error, "invalid request") << b.host << " " << b.target;
    }
}

TEST(HttpClient, AnswerParsing) {
    // The status needs exactly three digits, so 20 and 2000 fail while 201 passes without a reason
    // phrase. Header names ignore case, and a length of 2 cuts "abcd" to "ab".
    struct Case {
        const char* raw;
        bool ok;
        int status;
        const char* body;
    } cases[] = {
        {"HTTP/1.0 200 OK\r\n\r\nbody", true, 200, "body"},
        {"HTTP/1.1 201\n\n", true, 201, ""},
        {"HTTP/1.0 200 OK\r\ncontent-LENGTH: 2\r\n\r\nabcd", true, 200, "ab"},
        {"HTTP/1.0 200 OK\r\nContent-Length: x\r\n\r\nabcd", false, 0, ""},
        {"HTTP/1.0 200 OK\r\nX: y\r\n", false, 0, ""}, // the head never ends
        {"HTTP/1.0 20 OK\r\n\r\n", false, 0, ""},
        {"HTTP/1.0 2000\r\n\r\n", false, 0, ""},
        {"FTP/1.0 200 OK\r\n\r\n", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const Case& c : cases) {
        plat::HttpResponse r;
        EXPECT_EQ(plat::ParseHttpResponse(c.raw, &r), c.ok) << c.raw;
        // In the failing rows the status and body columns are fillers, so they are not compared.
        if (!c.ok) continue;
        EXPECT_EQ(r.status, c.status) << c.raw;
        EXPECT_EQ(r.body, c.body) << c.raw;
    }
}

} // namespace
