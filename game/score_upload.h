// The score upload: the tribe's statistics sent to the score server with one HTTP/1.0 GET,
// and the server's answer read back (a status line, then the high-score rows). No screen
// offers it, and no server is set by default: the server's host is the mwk.ini key
// "ScoreServer" (host or host:port), and without one the upload answers false at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {
class IHttpClient;
}

struct ScoreRow {
    char name[32]; // at most 31 characters, terminated
    int32_t score;
    int32_t hours_played;
    int32_t techpoints_earned;
    int32_t babies_made;
    int32_t food_gathered;
    int32_t people_cured;
    int32_t crabs_found;
    int32_t peak_population;
    int32_t deaths;
    int32_t oldest_villager;
    int32_t number_events;
    int32_t twins_birthed;
    int32_t triplets_birthed;
    int32_t puzzles_solved;
    uint32_t score_id;
};
static_assert(sizeof(ScoreRow) == 92);

constexpr char kScoreScript[] = "/scoresQY3.php";
constexpr char kScoreAgent[] = "GameWebBrowser";
constexpr char kScoreServerKey[] = "ScoreServer";
constexpr int32_t kScoreVersion = 1001;
constexpr int32_t kScoreSent = 888;
constexpr int32_t kScoreDigestLength = 32;
constexpr int32_t kScoreLineSize = 4096;

// The 32-character check value ('0'-'9', 'a'-'z') of a submission; empty for an empty name
// or a score of 0. out holds 33 characters.
void MakeScoreDigest(const char* name, int32_t score, int32_t gameNumber, char* out);
// Form encoding: letters, digits and "-_.~" as they are, a blank as '+', every other byte
// as %XX.
std::string FormEncode(const char* text);
std::string BuildScoreQuery(const ScoreRow& row, int32_t gameNumber, int32_t startTime,
                            int32_t version, const char* digest);
// "[http://]host[:port]/path": the host, the port (80 unless given) and the path ("/" when
// none). False for another scheme, a bad host or a bad port.
bool SplitScoreAddress(const std::string& address, std::string* host, int* port, std::string* path);
// The reply text says success: the word "success" on its own ("unsuccessful" is not).
bool ReplyMeansSuccess(const char* reply);

class CScoreUploader {
public:
    // address: where the score script is ("host[:port]/scoresQY3.php"); the client is not owned.
    CScoreUploader(plat::IHttpClient* client, std::string address);

    bool SubmitScore(const ScoreRow& row, int32_t startTime, int32_t version);
    // The server's answer, read line by line (also usable on its own).
    void HandleAnswer(const char* data, size_t size);

    const ScoreRow* GetLastRow() const { return lastRow_.get(); }
    const char* GetReplyText() const { return replyText_; }
    const std::string& GetLastError() const { return lastError_; }
    bool IsInHighScores() const { return inHighScores_; }

private:
    void HandleLine(const char* line);
    void HandleRow(const char* line);

    plat::IHttpClient* client_;
    std::string address_;
    std::string lastError_;
    std::unique_ptr<ScoreRow> lastRow_;
    char replyText_[kScoreLineSize] = {};
    bool inHighScores_ = false;
    int32_t gameNumber_ = 0;
};

// The whole upload: the row from the statistics and the game state, the submission to the
// configured server and, on success with a row in the answer, the server's values kept in the
// statistics' upload area and its score id in the game state. False changes nothing.
bool UploadStatistics();
// The same through a given client and server ("host" or "host:port"; empty: no upload).
bool UploadStatistics(plat::IHttpClient* client, const std::string& server);
