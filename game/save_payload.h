// The saved game (GameSavePayload, 94476 bytes) and the tribe profiles (PlayerProfiles, 136
// bytes): file formats, little-endian, kept field by field. The managers' blocks are kept as the
// bytes their owners write; the record's own fields are typed.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kGameSavePayloadSize = 94476;
constexpr int kPlayerProfilesSize = 136;
constexpr int kPayloadVersion = 1001;

// Offsets and sizes within the payload.
namespace payload {
constexpr int kReserved = 0, kReservedSize = 800; // 100 x {int32 value, byte flag, 3 padding}
constexpr int kAchievements = 800, kAchievementsSize = 948;
constexpr int kCollectibles = 1748, kCollectiblesSize = 368;
constexpr int kFood = 2116, kFoodSize = 4;
constexpr int kStatistics = 2120, kStatisticsSize = 152;
constexpr int kGameClock = 2272, kGameClockSize = 16;
constexpr int kMemorials = 2288, kMemorialsSize = 46000;
constexpr int kTechLevels = 48288, kTechLevelsSize = 24;
constexpr int kTechPoints = 48312, kTechPointsSize = 4;
constexpr int kTips = 48316, kTipsSize = 2980;
constexpr int kVillagers = 51296, kVillagersSize = 39000;
constexpr int kPuzzles = 90296, kPuzzlesSize = 4096;
constexpr int kTribeName = 94392, kTribeNameSize = 24;
constexpr int kScoreId = 94416;
constexpr int kVersion = 94420;
constexpr int kNextEventTime = 94424;
constexpr int kUpkeepMinuteStamp = 94428;
constexpr int kRarePieceVisitTime = 94432;
constexpr int kHummingbirdVisitTime = 94436;
constexpr int kLastUpkeepTime = 94440;
constexpr int kDifficulty = 94444;
constexpr int kBerries = 94448;
constexpr int kMusicTracks = 94452, kMusicTrackCount = 5;
constexpr int kMusicPadding = 94457;
constexpr int kSoundVolume = 94460;
constexpr int kMusicVolume = 94464;
constexpr int kVoiceVolume = 94468;
constexpr int kTimeScale = 94472;

} // namespace payload

namespace profiles {
constexpr int kCurrentSlot = 0;
constexpr int kPreviousSlot = 4;
constexpr int kReservedByte = 8;
constexpr int kFullScreen = 9;
constexpr int kNames = 10, kNameSize = 21, kSlotCount = 5;
constexpr int kUsed = 115;
constexpr int kVersion = 120;
constexpr int kNeedsNewTribe = 124;
constexpr int kPadding = 125;
constexpr int kCreationTime = 128;
constexpr int kFirstPlayTime = 132;

} // namespace profiles

// Game speeds of the time scale; paused adds kTimeScalePause.
constexpr int kTimeScaleFast = 3, kTimeScaleNormal = 6, kTimeScaleSlow = 10;
constexpr int kTimeScalePause = 999;
// The options slider stores up to 240 x 0.004237288, a little over 1.
constexpr float kMaxVolume = static_cast<float>(240 * 0.004237288);

struct GameSavePayload {
    uint8_t reserved[payload::kReservedSize] = {};
    uint8_t achievements[payload::kAchievementsSize] = {};
    uint8_t collectibles[payload::kCollectiblesSize] = {};
    uint8_t food[payload::kFoodSize] = {};
    uint8_t statistics[payload::kStatisticsSize] = {};
    uint8_t gameClock[payload::kGameClockSize] = {};
    uint8_t memorials[payload::kMemorialsSize] = {};
    uint8_t techLevels[payload::kTechLevelsSize] = {};
    uint8_t techPoints[payload::kTechPointsSize] = {};
    uint8_t tips[payload::kTipsSize] = {};
    uint8_t villagers[payload::kVillagersSize] = {};
    uint8_t puzzles[payload::kPuzzlesSize] = {};
    char tribeName[payload::kTribeNameSize] = {};
    uint32_t scoreId = 0;
    int32_t version = 0;
    int32_t nextEventTime = 0;
    int32_t upkeepMinuteStamp = 0;
    int32_t rarePieceVisitTime = 0;
    int32_t hummingbirdVisitTime = 0;
    int32_t lastUpkeepTime = 0;
    int32_t difficulty = 0; // 0 easy, 1 normal, 2 hard
    int32_t berries = 0;    // 0..1000
    uint8_t musicTracks[payload::kMusicTrackCount] = {};
    uint8_t musicPadding[3] = {};
    float soundVolume = 0.0f;
    float musicVolume = 0.0f;
    float voiceVolume = 0.0f;
    int32_t timeScale = 0;
};

struct PlayerProfiles {
    int32_t currentSlot = 0; // 1..5, 0 no tribe
    int32_t previousSlot = 0;
    uint8_t reservedByte = 0;
    uint8_t fullScreen = 0; // 1 full screen, 0 windowed
    char names[profiles::kSlotCount][profiles::kNameSize] = {};
    uint8_t used[profiles::kSlotCount] = {};
    int32_t version = 0;
    uint8_t needsNewTribe = 0;
    uint8_t padding[3] = {};
    int32_t creationTime = 0;
    int32_t firstPlayTime = 0;
};

void EncodePayload(const GameSavePayload& in, uint8_t out[kGameSavePayloadSize]);
void DecodePayload(const uint8_t in[kGameSavePayloadSize], GameSavePayload& out);
void EncodeProfiles(const PlayerProfiles& in, uint8_t out[kPlayerProfilesSize]);
void DecodeProfiles(const uint8_t in[kPlayerProfilesSize], PlayerProfiles& out);

// The checks of values read from a file, before anything uses them. The version is not tested.
// Payload: tribe name terminated, difficulty 0..2, berries 0..1000, volumes finite within
// 0..kMaxVolume, time scale a speed 1..10, or 999..1009 while paused.
bool CheckPayloadFields(const GameSavePayload& payload);
// Profiles: current and previous slot 0..5, every name terminated.
bool CheckProfiles(const PlayerProfiles& profiles);

// Checks a saved game as the load would, without taking anything: the record's own fields, then
// every block of the saved game's table (game/saved_game_table.h) in its order. refusedBy
// (when given) names what refused: a part of the table, or the record's own fields.
bool CheckSavedGame(const GameSavePayload& payload, const char** refusedBy = nullptr);

// True when the time scale is a speed or a paused speed (see CheckPayloadFields).
bool IsValidTimeScale(int32_t timeScale);
