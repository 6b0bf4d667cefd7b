/*
 * Checks the score upload from its text helpers up to a whole exchange with a test server on the
 * local machine. The plain tests call the digest, encoding, address and answer code directly with
 * fixed input. The fixture tests build a game state and a statistics record, run UploadStatistics
 * and then look at the payload's scoreId, the ints in the record's uploadArea and the request the
 * server received. Record and payload are shared process state, so SetUp fills them anew for each
 * test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/mwk_saved_file.h"
#include "game/game_state.h"
#include "game/score_upload.h"
#include "game/statistics.h"
#include "platform/http_client.h"
#include "platform/http_test_server.h"
#include "state_fixture.h"

namespace {

using httptest::TestServer;

// Apart from two pairs, 0 and 3, the numbers differ, so swapped parameters show up in the query.
// The id is above 2147483647 and deaths is below zero, which tells unsigned from signed printing.
// The row starts zeroed, so the shortened copy leaves the name terminated.
ScoreRow Row(const char* name) {
    ScoreRow row{};
    std::strncpy(row.name, name, sizeof row.name - 1);
    row.score = 888;
    row.hours_played = 2;
    row.techpoints_earned = 1234;
    row.babies_made = 5;
    row.food_gathered = 0;
    row.people_cured = 3;
    row.crabs_found = 7;
    row.peak_population = 12;
    row.deaths = -1;
    row.oldest_villager = 4;
    row.number_events = 9;
    row.twins_birthed = 1;
    row.triplets_birthed = 0;
    row.puzzles_solved = 3;
    row.score_id = 4000000000u;
    return row;
}

// Places count from 1 and each takes four bytes, so place 6 is read from offset 20. The copy makes
// no demand on the alignment of the byte area.
int32_t AreaInt(int place) {
    int32_t v;
    std::memcpy(&v, GetStatistics().uploadArea + (place - 1) * 4, sizeof v);
    return v;
}

// Low limits, so that a server which never answers costs a test about 300 ms.
plat::HttpSettings Short() {
    plat::HttpSettings s;
    s.connectTimeoutMs = 300;
    s.totalTimeoutMs = 300;
    return s;
}

// There is no Content-Length, so under HTTP/1.0 the body ends when the server closes the
// connection.
std::string Ok(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
}

TEST(ScoreDigest, ThirtyTwoCharactersFromNameScoreAndGame) {
    char digest[33];
    MakeScoreDigest("Blue Lagoon", 888, 0, digest);
    EXPECT_STREQ(digest, "qble6vqr4qygd7k173tdku1l9tzzoav3");
    for (char c : std::string(digest))
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) << c;
    char other[33];
    MakeScoreDigest("Blue Lagoon", 889, 0, other);
    EXPECT_STRNE(digest, other);
    MakeScoreDigest("Blue Lagoon", 888, 1, other);
    EXPECT_STRNE(digest, other);
    // A short name is taken again from its start: "AB" reads as "ABAB...".
    char shortName[33], repeated[33];
    MakeScoreDigest("AB", 888, 0, shortName);
    MakeScoreDigest("ABABABABABABABABABABABABABABABAB", 888, 0, repeated);
    EXPECT_STREQ(shortName, repeated);
    // An empty name or a score of 0 gives no digest. The buffer still holds the previous digest
    // here, so this also shows that the function writes the terminator.
    MakeScoreDigest("", 888, 0, other);
    EXPECT_STREQ(other, "");
    MakeScoreDigest("Blue Lagoon", 0, 0, other);
    EXPECT_STREQ(other, "");
}

TEST(ScoreQuery, EveryValueIsFormEncoded) {
    // Letters, digits and - _ . ~ pass unchanged, a space becomes a plus and other bytes become a
    // percent sign with two upper-case hex digits. A raw CR LF in a name would end the request
    // line early; the E9 case shows that a byte above 127 is not sign-extended.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"Blue Lagoon", "Blue+Lagoon"},
                 {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
                 {"x\r\nHost: evil", "x%0D%0AHost%3A+evil"},
                 {"caf\xE9", "caf%E9"},
                 {"-_.~09AZaz", "-_.~09AZaz"},
                 {"100%", "100%25"},
                 {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(FormEncode(c.in), c.out) << c.in;

    EXPECT_EQ(BuildScoreQuery(Row("Blue & Co"), 0, 1700000000, 1001, "abc123"),
              "game=0&name=Blue+%26+Co&score_id=4000000000&score=888&hours_played=2"
              "&techpoints_earned=1234&babies_made=5&food_gathered=0&people_cured=3"
              "&crabs_found=7&peak_population=12&deaths=-1&oldest_villager=4&number_events=9"
              "&twins_birthed=1&triplets_birthed=0&version=1001&digest=abc123"
              "&game_starttime=1700000000&puzzles_solved=3");
    // A name without a terminator stops at its field.
    ScoreRow full = Row("");
    // Overwrites the terminator too, so the reader has to stop by the field's size of 32 bytes.
    std::memset(full.name, 'N', sizeof full.name);
    const std::string q = BuildScoreQuery(full, 0, 0, 1001, "");
    EXPECT_NE(q.find("name=" + std::string(32, 'N') + "&"), std::string::npos);
}

TEST(ScoreAddress, HostPortAndPath) {
    // The scheme is optional and its case does not matter, the port defaults to 80 and the path to
    // a slash. A port of 0, above the 16-bit range or missing after its colon is refused. The
    // outputs are compared for accepted addresses alone.
    struct Case {
        const char* address;
        bool ok;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"scores.example.org/scoresQY3.php", true, "scores.example.org", 80, "/scoresQY3.php"},
        {"http://127.0.0.1:8080/scoresQY3.php", true, "127.0.0.1", 8080, "/scoresQY3.php"},
        {"HTTP://host", true, "host", 80, "/"},
        {"https://host/x", false, "", 0, ""},
        {"host:0/x", false, "", 0, ""},
        {"host:99999/x", false, "", 0, ""},
        {"host:/x", false, "", 0, ""},
        {"ho st/x", false, "", 0, ""},
        {"/x", false, "", 0, ""}};
    for (const Case& c : cases) {
        std::string host, path;
        int port = 0;
        EXPECT_EQ(SplitScoreAddress(c.address, &host, &port, &path), c.ok) << c.address;
        if (!c.ok) continue;
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(path, c.path);
    }
}

TEST(ScoreAnswer, StatusLinesSectionsAndRows) {
    // The word success has to stand by itself in lower case, so successful and unsuccessful do not
    // count. The words around it are not understood: "not a success" passes.
    struct Case {
        const char* reply;
        bool success;
    } replies[] = {{";success", true},
                   {"; upload success.", true},
                   {";SUCCESS", false},
                   {";unsuccessful", false},
                   {";successful", false},
                   {";failed", false},
                   {"", false},
                   {";not a success", true}};
    for (const Case& c : replies)
        EXPECT_EQ(ReplyMeansSuccess(c.reply), c.success) << c.reply;

    CScoreUploader u(nullptr, "");
    const std::string answer =
        "ignored before the section\n"
        ";success\n"
        "Early,900,1,2,3,4,5,6,7,8,9,10,11,12,13,5\n" // before the section: ignored
        ";== highscores ==\n"
        "Zero,0,1,2,3,4,5,6,7,8,9,10,11,12,13,6\n"  // score 0
        "Short,900,1,2,3\n"                         // fields run short
        "Bad,900,1,2,x,4,5,6,7,8,9,10,11,12,13,7\n" // not a number
        "Huge,900,1,2,3,4,5,6,7,8,9,10,11,12,13,4294967296\n"
        "Lagoon,888,1,2,3,4,5,6,7,8,9,10,11,12,13,77\r\n"
        "\n";
    // Of the rows in the section just the last is taken: the others fail on a score of 0, too few
    // fields, a letter where a number belongs, and an id one more than 32 bits hold. The section
    // title also starts with a semicolon, yet it does not replace the reply text.
    u.HandleAnswer(answer.data(), answer.size());
    EXPECT_STREQ(u.GetReplyText(), ";success");
    EXPECT_TRUE(u.IsInHighScores());
    ASSERT_NE(u.GetLastRow(), nullptr);
    EXPECT_STREQ(u.GetLastRow()->name, "Lagoon");
    EXPECT_EQ(u.GetLastRow()->score, 888);
    EXPECT_EQ(u.GetLastRow()->hours_played, 1);
    EXPECT_EQ(u.GetLastRow()->puzzles_solved, 13);
    EXPECT_EQ(u.GetLastRow()->score_id, 77u);

    // The last status line counts; a NUL ends a line; long names are cut to 31.
    const std::string more = std::string(";first\0;second", 14) + "\n" + std::string(40, 'L') +
                             ",5,0,0,0,0,0,0,0,0,0,0,0,0,0,-0\n";
    // This text has no highscores title, yet its row is taken: the section opened by the previous
    // answer is still open in the same uploader. The explicit length of 14 above keeps the NUL and
    // what follows it. An id of -0 reads as 0.
    u.HandleAnswer(more.data(), more.size());
    EXPECT_STREQ(u.GetReplyText(), ";second");
    EXPECT_EQ(std::string(u.GetLastRow()->name), std::string(31, 'L'));
    EXPECT_EQ(u.GetLastRow()->score_id, 0u);

    // Of an overlong line only what follows its last whole run of 4096 characters is kept.
    const std::string longLine = std::string(4096, 'x') + ";tail success";
    u.HandleAnswer(longLine.data(), longLine.size());
    EXPECT_STREQ(u.GetReplyText(), ";tail success");
    const std::string exact = ";" + std::string(4095, 'y');
    u.HandleAnswer(exact.data(), exact.size()); // a whole run and nothing after: empty
    EXPECT_STREQ(u.GetReplyText(), ";tail success");
    const std::string fits = ";" + std::string(4094, 'z');
    u.HandleAnswer(fits.data(), fits.size());
    EXPECT_EQ(std::strlen(u.GetReplyText()), 4095u);
}

class ScoreUploadTest : public StateTest {
protected:
    // The base SetUp has to run first, since it ends by destroying the game state that is created
    // here.
    void SetUp() override {
        StateTest::SetUp();
        state = CreateGameState();
        std::strcpy(state->payload.tribeName, "Blue Lagoon & Co");
        state->payload.scoreId = 0;
        CStatistics& s = GetStatistics();
        s.Clear();
        // 7300 seconds are two whole hours and 100 seconds over, which the request shows as
        // hours_played=2.
        s.SetStartTime(GetElapsedRealSeconds() - 7300);
        s.techpoints_earned = 1234;
        s.babies_made = 5;
        s.people_cured = 3;
        s.crabs_found = 7;
        s.peak_population = 12;
        s.oldest_villager = 4;
        s.number_events = 9;
        s.twins_birthed = 1;
        progression_.complete = {0, 15, 16}; // 16 is not a main puzzle
    }
    std::string Server(const TestServer& server) {
        return "127.0.0.1:" + std::to_string(server.port());
    }
    CGameState* state = nullptr;
};

TEST_F(ScoreUploadTest, TheRequestByteForByteAndTheAnswerKept) {
    const std::string reply =
        ";success\n;highscores\nBlue Lagoon,888,2,1300,6,0,3,7,13,0,5,10,1,0,2,77\n";
    TestServer server([&](int fd, const std::string&) { httptest::SendPieces(fd, Ok(reply), 5); });
    plat::CurlHttpClient client(Short());
    const int32_t start = GetStatistics().game_starttime;
    ASSERT_TRUE(UploadStatistics(&client, Server(server)));

    char digest[33];
    MakeScoreDigest("Blue Lagoon & Co", 888, 0, digest);
    EXPECT_EQ(server.request(),
              "GET /scoresQY3.php?game=0&name=Blue+Lagoon+%26+Co&score_id=0&score=888"
              "&hours_played=2&techpoints_earned=1234&babies_made=5&food_gathered=0"
              "&people_cured=3&crabs_found=7&peak_population=12&deaths=0&oldest_villager=4"
              "&number_events=9&twins_birthed=1&triplets_birthed=0&version=1001&digest=" +
                  std::string(digest) + "&game_starttime=" + std::to_string(start) +
                  "&puzzles_solved=2 HTTP/1.0\r\nHost: " + Server(server) +
                  "\r\nUser-Agent: GameWebBrowser\r\n\r\n");

    EXPECT_EQ(state->payload.scoreId, 77u);
    // The places follow the row's fields after the score, from hours_played at 1 to puzzles_solved
    // at 13. Place 6 stays 0 although the row says crabs_found is 7, and so does place 14.
    const int32_t expected[14] = {2, 1300, 6, 0, 3, 0, 13, 0, 5, 10, 1, 0, 2, 0};
    for (int place = 1; place <= 14; ++place)
        EXPECT_EQ(AreaInt(place), expected[place - 1]) << "place " << place;
    EXPECT_EQ(GetStatistics().techpoints_earned, 1234) << "the record itself is not touched";

    // The next upload sends the id the server gave.
    TestServer again([](int fd, const std::string&) { httptest::SendPieces(fd, Ok(";success")); });
    EXPECT_TRUE(UploadStatistics(&client, "http://" + Server(again) + "/"));
    EXPECT_NE(again.request().find("&score_id=77&"), std::string::npos);
    EXPECT_EQ(state->payload.scoreId, 77u) << "no row: the id stays";
}

TEST_F(ScoreUploadTest, FailuresChangeNothing) {
    // The last two replies carry a well-formed row with id 55, so a scoreId still at 0 shows that
    // the row was dropped. Nothing is reset between the cases, so each also starts from what the
    // one before left.
    struct Case {
        const char* what;
        TestServer::Reply reply;
    } cases[] = {
        {"silent", [](int fd, const std::string&) { httptest::DrainUntilClosed(fd); }},
        {"garbage", [](int fd, const std::string&) { httptest::SendPieces(fd, "\x01\x02junk"); }},
        {"no success",
         [](int fd, const std::string&) {
             httptest::SendPieces(
                 fd, Ok(";unsuccessful\n;highscores\nX,888,1,1,1,1,1,1,1,1,1,1,1,1,1,55\n"));
         }},
        {"error page",
         [](int fd, const std::string&) {
             httptest::SendPieces(fd, "HTTP/1.0 500 Oops\r\n\r\n;success\n;highscores\n"
                                      "X,888,1,1,1,1,1,1,1,1,1,1,1,1,1,55\n");
         }},
    };
    plat::CurlHttpClient client(Short());
    for (Case& c : cases) {
        TestServer server(c.reply);
        EXPECT_FALSE(UploadStatistics(&client, Server(server))) << c.what;
        EXPECT_EQ(state->payload.scoreId, 0u) << c.what;
        for (int place = 1; place <= 14; ++place)
            EXPECT_EQ(AreaInt(place), 0) << c.what;
    }
    // Servers that cannot be meant: nothing is sent anywhere.
    for (const char* server : {"", "https://127.0.0.1", "127.0.0.1/other", "bad host"})
        EXPECT_FALSE(UploadStatistics(&client, server)) << server;
    EXPECT_FALSE(UploadStatistics(nullptr, "127.0.0.1"));
}

TEST_F(ScoreUploadTest, TheServerIsASettingAndNoneIsSetByDefault) {
    EXPECT_FALSE(UploadStatistics()) << "no mwk.ini";
    WriteIni("[mwk]\nDistributor=MWK\n");
    EXPECT_FALSE(UploadStatistics()) << "no ScoreServer key";
    TestServer server([](int fd, const std::string&) {
        httptest::SendPieces(fd, Ok(";success\n;highscores\nB,888,0,0,0,0,0,0,0,0,0,0,0,0,0,9\n"));
    });
    // The port is known only once the server runs, so the file is rewritten here; the next call
    // picks up the new setting.
    WriteIni("[mwk]\nScoreServer=" + Server(server) + "\n");
    EXPECT_TRUE(UploadStatistics());
    EXPECT_EQ(state->payload.scoreId, 9u);
}

} // namespace
