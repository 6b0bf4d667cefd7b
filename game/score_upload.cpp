/*
 * Sends the tribe's statistics as the query of one HTTP GET and takes back what the server
 * answers. UploadStatistics fills a ScoreRow; CScoreUploader::SubmitScore adds the digest, builds
 * the query, splits the address and makes the request. The body then passes through HandleAnswer,
 * HandleLine and HandleRow, which leave the reply text and the last good row in the uploader.
 * Success is judged by the reply text alone. A successful upload with such a row writes to the
 * statistics and the payload, and the score id stored there goes out with the next upload.
 */
#include "game/score_upload.h"

#include <cstring>

#include "engine/mwk_config.h"
#include "game/core_services.h"
#include "game/game_state.h"
#include "game/statistics.h"
#include "ids/puzzle_ids.h"
#include "platform/http_client.h"

namespace {

// Its 36 characters match the remainder by 36 in MakeScoreDigest: 0 gives '0', 10 gives 'a' and 35
// gives 'z'.
constexpr char kDigestAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
// One factor per digest place; the server keeps the same table.
constexpr uint32_t kDigestFactors[kScoreDigestLength] = {
    31,  37,  41,  43,  47,  53,  59,  61,  67,  71,  73,  79,  83,  89,  97,  101,
    103, 107, 109, 113, 127, 131, 137, 139, 149, 151, 157, 163, 167, 173, 179, 181};
constexpr int kServerSettingSize = 256;

// Plain ASCII ranges, so a byte above 127 is no letter and FormEncode writes it as %XX.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// '\r' counts because HandleAnswer splits at '\n' and leaves the '\r' of a CRLF ending on the
// row's last field.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A decimal field of a score row with blanks around it; false for anything else or a value
// outside [low, high].
bool ParseField(const char* begin, const char* end, int64_t low, int64_t high, int64_t* out) {
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;
    // A sign must touch its digits: "-12" gives -12, while "- 12" and a lone "-" are refused.
    bool negative = false;
    if (begin < end && (*begin == '-' || *begin == '+')) negative = *begin++ == '-';
    if (begin == end) return false;
    int64_t value = 0;
    for (; begin < end; ++begin) {
        if (!IsDigit(*begin)) return false;
        value = value * 10 + (*begin - '0');
        // This stops long before int64_t could overflow, yet 2^33 lies above UINT32_MAX, so low
        // and high still decide over the widest range asked for here.
        if (value > int64_t{1} << 33) return false;
    }
    if (negative) value = -value;
    if (value < low || value > high) return false;
    *out = value;
    return true;
}

// place counts from 1 in steps of four bytes, so place 3 starts at byte 8. The memcpy asks for no
// alignment of area and keeps the machine's byte order.
void PutInt(uint8_t* area, int place, int32_t value) {
    std::memcpy(area + (place - 1) * 4, &value, sizeof value);
}

int CountCompleteMainPuzzles() {
    int n = 0;
    for (int id = 0; id < ePuzzleMainCount; ++id)
        n += GetProgressionServices().IsPuzzleComplete(id) ? 1 : 0;
    return n;
}

// The score script's address on a server given as "[http://]host[:port][/]".
bool ScoreAddressFor(std::string server, std::string* address) {
    static constexpr char kScheme[] = "http://";
    if (server.size() >= 7) {
        bool scheme = true;
        for (size_t i = 0; i < 7 && scheme; ++i)
            scheme = (server[i] | 0x20) == kScheme[i] || server[i] == kScheme[i];
        if (scheme) server.erase(0, 7);
    }
    // One closing slash goes; a slash still left means a path, which is refused since kScoreScript
    // supplies it. "host:8080/" becomes "host:8080/scoresQY3.php", and "host/x" fails.
    if (!server.empty() && server.back() == '/') server.pop_back();
    if (server.empty() || server.find('/') != std::string::npos) return false;
    *address = server + kScoreScript;
    return true;
}

} // namespace

void MakeScoreDigest(const char* name, int32_t score, int32_t gameNumber, char* out) {
    if (!out) return;
    out[0] = 0;
    if (!name || !*name || score == 0) return;
    const size_t length = std::strlen(name);
    for (int32_t i = 0; i < kScoreDigestLength; ++i) {
        // A short name repeats over the 32 places: with "Ab", even places use 'A' and odd ones
        // 'b'. The name is not empty here, so the remainder never divides by zero.
        const uint32_t c = static_cast<unsigned char>(name[static_cast<size_t>(i) % length]);
        // Unsigned arithmetic wraps at 2^32, which keeps the result the same on every platform.
        // For 'A' (65), score 888 and game number 0, place 0 starts from 65 * 31 + 888 = 2903
        // before the mixing below.
        uint32_t v = c * kDigestFactors[i] + static_cast<uint32_t>(score) * (i + 1u) +
                     static_cast<uint32_t>(gameNumber) * 131u + static_cast<uint32_t>(i) * 7u;
        v ^= v >> 13;
        v *= 0x9E3779B1u;
        v ^= v >> 16;
        out[i] = kDigestAlphabet[v % 36u];
    }
    out[kScoreDigestLength] = 0;
}

std::string FormEncode(const char* text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    if (!text) return out;
    for (const char* p = text; *p; ++p) {
        // A plain char may be negative above 127, and its shifted value would then index before
        // kHex. As unsigned, 0xE9 gives "%E9".
        const unsigned char c = static_cast<unsigned char>(*p);
        if (IsLetter(*p) || IsDigit(*p) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += *p;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string BuildScoreQuery(const ScoreRow& row, int32_t gameNumber, int32_t startTime,
                            int32_t version, const char* digest) {
    // The name is bounded by its field even when a row comes without a terminator.
    char name[sizeof row.name + 1];
    std::memcpy(name, row.name, sizeof row.name);
    name[sizeof row.name] = 0;
    // int64_t holds both the int32_t counts and the unsigned score_id without loss. FormEncode
    // keeps '-', so negative numbers pass unchanged.
    auto number = [](int64_t v) { return FormEncode(std::to_string(v).c_str()); };
    std::string q;
    q += "game=" + number(gameNumber);
    q += "&name=" + FormEncode(name);
    q += "&score_id=" + number(row.score_id);
    q += "&score=" + number(row.score);
    q += "&hours_played=" + number(row.hours_played);
    q += "&techpoints_earned=" + number(row.techpoints_earned);
    q += "&babies_made=" + number(row.babies_made);
    q += "&food_gathered=" + number(row.food_gathered);
    q += "&people_cured=" + number(row.people_cured);
    q += "&crabs_found=" + number(row.crabs_found);
    q += "&peak_population=" + number(row.peak_population);
    q += "&deaths=" + number(row.deaths);
    q += "&oldest_villager=" + number(row.oldest_villager);
    q += "&number_events=" + number(row.number_events);
    q += "&twins_birthed=" + number(row.twins_birthed);
    q += "&triplets_birthed=" + number(row.triplets_birthed);
    q += "&version=" + number(version);
    q += "&digest=" + FormEncode(digest);
    q += "&game_starttime=" + number(startTime);
    q += "&puzzles_solved=" + number(row.puzzles_solved);
    return q;
}

bool SplitScoreAddress(const std::string& address, std::string* host, int* port,
                       std::string* path) {
    std::string rest = address;
    const size_t scheme = rest.find("://");
    if (scheme != std::string::npos) {
        std::string name = rest.substr(0, scheme);
        for (char& c : name)
            c = static_cast<char>(c | 0x20);
        // Only plain HTTP is spoken here.
        if (name != "http") return false;
        rest.erase(0, scheme + 3);
    }
    // Without a slash the position is npos, and substr then takes everything as the host part.
    const size_t slash = rest.find('/');
    std::string hostPart = rest.substr(0, slash);
    *path = slash == std::string::npos ? "/" : rest.substr(slash);
    *port = 80;
    const size_t colon = hostPart.find(':');
    if (colon != std::string::npos) {
        int64_t value = 0;
        const std::string digits = hostPart.substr(colon + 1);
        // The digits are tested first because ParseField alone would also take a sign or blanks.
        // "host:" with nothing after the colon fails, as do ports 0 and 65536.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
            !ParseField(digits.data(), digits.data() + digits.size(), 1, 65535, &value))
            return false;
        *port = static_cast<int>(value);
        hostPart.erase(colon);
    }
    *host = hostPart;
    // The path and port are written before the port and host are tested, so the outputs count only
    // when the result is true.
    return plat::IsValidHttpHost(hostPart);
}

bool ReplyMeansSuccess(const char* reply) {
    static constexpr char kWord[] = "success";
    static constexpr size_t kLength = sizeof kWord - 1;
    if (!reply) return false;
    // A hit inside a longer word does not end the search: in "unsuccessful, success" the first is
    // passed over and the second counts.
    for (const char* p = std::strstr(reply, kWord); p; p = std::strstr(p + 1, kWord)) {
        const bool startsWord = p == reply || !IsLetter(p[-1]);
        // At the end of the text this reads the terminator, which is no letter. Digits and
        // punctuation also end the word, so "success:" passes.
        const bool endsWord = !IsLetter(p[kLength]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

CScoreUploader::CScoreUploader(plat::IHttpClient* client, std::string address)
    : client_(client), address_(std::move(address)) {}

void CScoreUploader::HandleRow(const char* line) {
    // 16 comma-separated fields; further ones are not looked at.
    const char* begin[16];
    const char* end[16];
    int fields = 0;
    const char* p = line;
    while (fields < 16) {
        begin[fields] = p;
        const char* comma = std::strchr(p, ',');
        end[fields] = comma ? comma : p + std::strlen(p);
        ++fields;
        if (!comma) break;
        p = comma + 1;
    }
    // A short row is dropped, and lastRow_ keeps the row before it.
    if (fields < 16) return;
    ScoreRow row{};
    // The name is taken with its blanks and cut to 31 characters; row was zeroed, so a terminator
    // follows.
    const size_t nameLength = static_cast<size_t>(end[0] - begin[0]);
    std::memcpy(row.name, begin[0],
                nameLength < sizeof row.name ? nameLength : sizeof row.name - 1);
    // The order is that of the fields in the text, numbers[i] going with begin[i + 1]. score_id
    // comes last and is read apart, since it may reach UINT32_MAX.
    int32_t* numbers[14] = {&row.score,
                            &row.hours_played,
                            &row.techpoints_earned,
                            &row.babies_made,
                            &row.food_gathered,
                            &row.people_cured,
                            &row.crabs_found,
                            &row.peak_population,
                            &row.deaths,
                            &row.oldest_villager,
                            &row.number_events,
                            &row.twins_birthed,
                            &row.triplets_birthed,
                            &row.puzzles_solved};
    for (int i = 0; i < 14; ++i) {
        int64_t value = 0;
        // One bad number drops the whole row; nothing reaches lastRow_ before every field has been
        // read.
        if (!ParseField(begin[i + 1], end[i + 1], INT32_MIN, INT32_MAX, &value)) return;
        *numbers[i] = static_cast<int32_t>(value);
    }
    int64_t id = 0;
    if (!ParseField(begin[15], end[15], 0, UINT32_MAX, &id)) return;
    row.score_id = static_cast<uint32_t>(id);
    if (row.score == 0) return;
    // Each good row replaces the one before, so GetLastRow gives the last of the answer.
    lastRow_ = std::make_unique<ScoreRow>(row);
}

void CScoreUploader::HandleLine(const char* line) {
    if (!*line) return;
    if (line[0] == ';') {
        // The marker opens the row section, which stays open until the next SubmitScore; lines
        // without ';' before it are ignored. Any other ';' line becomes the reply text, a later
        // one replacing an earlier one.
        if (std::strstr(line, "highscores")) {
            inHighScores_ = true;
            return;
        }
        std::strncpy(replyText_, line, sizeof replyText_ - 1);
        replyText_[sizeof replyText_ - 1] = 0;
        return;
    }
    if (inHighScores_) HandleRow(line);
}

void CScoreUploader::HandleAnswer(const char* data, size_t size) {
    char line[kScoreLineSize];
    // The count is local, so a line cut between two calls is handled as two lines; the body has to
    // come in one piece.
    size_t used = 0;
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\n' || c == 0) {
            line[used] = 0;
            HandleLine(line);
            used = 0;
            continue;
        }
        line[used++] = c;
        // Of an overlong line only what follows its last whole run of 4096 characters stays.
        if (used == sizeof line) used = 0;
    }
    // The last line may lack its newline. used stays below the buffer's size, so the terminator
    // fits.
    if (used > 0) {
        line[used] = 0;
        HandleLine(line);
    }
}

bool CScoreUploader::SubmitScore(const ScoreRow& row, int32_t startTime, int32_t version) {
    char name[sizeof row.name + 1];
    std::memcpy(name, row.name, sizeof row.name);
    name[sizeof row.name] = 0;
    char digest[kScoreDigestLength + 1];
    // The digest must come from the same name, score and game number that the query carries, or
    // the two would not agree.
    MakeScoreDigest(name, row.score, gameNumber_, digest);
    const std::string query = BuildScoreQuery(row, gameNumber_, startTime, version, digest);
    // The results are cleared before the first way out, so after a failure the getters do not show
    // an earlier submission.
    replyText_[0] = 0;
    inHighScores_ = false;
    lastRow_.reset();
    lastError_.clear();

    std::string host, path;
    int port = 80;
    if (!client_ || !SplitScoreAddress(address_, &host, &port, &path)) {
        lastError_ = "no score server";
        return false;
    }
    plat::HttpResponse response;
    if (!client_->Get(host, port, path + "?" + query, kScoreAgent, &response, &lastError_))
        return false;
    // An error page is not an answer of the score script.
    if (response.status < 200 || response.status > 299) {
        lastError_ = "status " + std::to_string(response.status);
        return false;
    }
    HandleAnswer(response.body.data(), response.body.size());
    return ReplyMeansSuccess(replyText_);
}

bool UploadStatistics(plat::IHttpClient* client, const std::string& server) {
    std::string address;
    if (!client || !ScoreAddressFor(server, &address)) return false;
    CGameState* state = GetGameState();
    CStatistics& stats = GetStatistics();
    ScoreRow row{};
    const char* tribe = state->payload.tribeName;
    // strnlen stops at the field's end should the tribe's name fill it without a terminator.
    const size_t tribeLength = strnlen(tribe, sizeof state->payload.tribeName);
    std::memcpy(row.name, tribe, tribeLength < sizeof row.name ? tribeLength : sizeof row.name - 1);
    // The score is a fixed non-zero number, not a tally; with 0 MakeScoreDigest would leave the
    // digest empty.
    row.score = kScoreSent;
    row.hours_played = state->GetHoursPlayed();
    row.techpoints_earned = stats.techpoints_earned;
    row.babies_made = stats.babies_made;
    row.food_gathered = stats.food_gathered;
    row.people_cured = stats.people_cured;
    row.crabs_found = stats.crabs_found;
    row.peak_population = stats.peak_population;
    row.deaths = stats.deaths;
    row.oldest_villager = stats.oldest_villager;
    row.number_events = stats.number_events;
    row.twins_birthed = stats.twins_birthed;
    row.triplets_birthed = stats.triplets_birthed;
    row.puzzles_solved = CountCompleteMainPuzzles();
    row.score_id = state->payload.scoreId;

    auto uploader = std::make_unique<CScoreUploader>(client, address);
    const bool success = uploader->SubmitScore(row, stats.game_starttime, kScoreVersion);
    if (success) {
        // A successful reply may come without a usable row; the upload then still counts, and
        // nothing is stored.
        if (const ScoreRow* answer = uploader->GetLastRow()) {
            // The answer goes to the upload area, leaving the live counters as they are.
            uint8_t* area = stats.uploadArea;
            PutInt(area, 1, answer->hours_played);
            PutInt(area, 2, answer->techpoints_earned);
            PutInt(area, 3, answer->babies_made);
            PutInt(area, 4, answer->food_gathered);
            PutInt(area, 5, answer->people_cured);
            PutInt(area, 7, answer->peak_population);
            PutInt(area, 8, answer->deaths);
            PutInt(area, 9, answer->oldest_villager);
            PutInt(area, 10, answer->number_events);
            PutInt(area, 11, answer->twins_birthed);
            PutInt(area, 12, answer->triplets_birthed);
            PutInt(area, 13, answer->puzzles_solved);
            state->payload.scoreId = answer->score_id;
        }
    }
    return success;
}

bool UploadStatistics() {
    char server[kServerSettingSize];
    ReadIniString(server, sizeof server, kScoreServerKey, "", "mwk.ini");
    // An empty setting ends the upload before a client is made.
    if (!server[0]) return false;
    plat::CurlHttpClient client;
    return UploadStatistics(&client, server);
}
