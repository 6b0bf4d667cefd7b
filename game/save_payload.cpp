#include "game/save_payload.h"

#include <cmath>
#include <cstring>

#include "engine/mwk_saved_file.h"
#include "game/saved_game_table.h"

namespace {

template <size_t N> void PutBytes(uint8_t* out, int offset, const uint8_t (&bytes)[N]) {
    std::memcpy(out + offset, bytes, N);
}
template <size_t N> void GetBytes(const uint8_t* in, int offset, uint8_t (&bytes)[N]) {
    std::memcpy(bytes, in + offset, N);
}

bool IsTerminated(const char* text, size_t size) {
    return std::memchr(text, '\0', size) != nullptr;
}

bool IsVolume(float v) {
    return std::isfinite(v) && v >= 0.0f && v <= kMaxVolume;
}

} // namespace

void EncodePayload(const GameSavePayload& in, uint8_t out[kGameSavePayloadSize]) {
    using namespace payload;
    PutBytes(out, kReserved, in.reserved);
    PutBytes(out, kAchievements, in.achievements);
    PutBytes(out, kCollectibles, in.collectibles);
    PutBytes(out, kFood, in.food);
    PutBytes(out, kStatistics, in.statistics);
    PutBytes(out, kGameClock, in.gameClock);
    PutBytes(out, kMemorials, in.memorials);
    PutBytes(out, kTechLevels, in.techLevels);
    PutBytes(out, kTechPoints, in.techPoints);
    PutBytes(out, kTips, in.tips);
    PutBytes(out, kVillagers, in.villagers);
    PutBytes(out, kPuzzles, in.puzzles);
    std::memcpy(out + kTribeName, in.tribeName, kTribeNameSize);
    mwkPutU32(out + kScoreId, in.scoreId);
    mwkPutI32(out + kVersion, in.version);
    mwkPutI32(out + kNextEventTime, in.nextEventTime);
    mwkPutI32(out + kUpkeepMinuteStamp, in.upkeepMinuteStamp);
    mwkPutI32(out + kRarePieceVisitTime, in.rarePieceVisitTime);
    mwkPutI32(out + kHummingbirdVisitTime, in.hummingbirdVisitTime);
    mwkPutI32(out + kLastUpkeepTime, in.lastUpkeepTime);
    mwkPutI32(out + kDifficulty, in.difficulty);
    mwkPutI32(out + kBerries, in.berries);
    PutBytes(out, kMusicTracks, in.musicTracks);
    PutBytes(out, kMusicPadding, in.musicPadding);
    mwkPutF32(out + kSoundVolume, in.soundVolume);
    mwkPutF32(out + kMusicVolume, in.musicVolume);
    mwkPutF32(out + kVoiceVolume, in.voiceVolume);
    mwkPutI32(out + kTimeScale, in.timeScale);
}

void DecodePayload(const uint8_t in[kGameSavePayloadSize], GameSavePayload& out) {
    using namespace payload;
    GetBytes(in, kReserved, out.reserved);
    GetBytes(in, kAchievements, out.achievements);
    GetBytes(in, kCollectibles, out.collectibles);
    GetBytes(in, kFood, out.food);
    GetBytes(in, kStatistics, out.statistics);
    GetBytes(in, kGameClock, out.gameClock);
    GetBytes(in, kMemorials, out.memorials);
    GetBytes(in, kTechLevels, out.techLevels);
    GetBytes(in, kTechPoints, out.techPoints);
    GetBytes(in, kTips, out.tips);
    GetBytes(in, kVillagers, out.villagers);
    GetBytes(in, kPuzzles, out.puzzles);
    std::memcpy(out.tribeName, in + kTribeName, kTribeNameSize);
    out.scoreId = mwkGetU32(in + kScoreId);
    out.version = mwkGetI32(in + kVersion);
    out.nextEventTime = mwkGetI32(in + kNextEventTime);
    out.upkeepMinuteStamp = mwkGetI32(in + kUpkeepMinuteStamp);
    out.rarePieceVisitTime = mwkGetI32(in + kRarePieceVisitTime);
    out.hummingbirdVisitTime = mwkGetI32(in + kHummingbirdVisitTime);
    out.lastUpkeepTime = mwkGetI32(in + kLastUpkeepTime);
    out.difficulty = mwkGetI32(in + kDifficulty);
    out.berries = mwkGetI32(in + kBerries);
    GetBytes(in, kMusicTracks, out.musicTracks);
    GetBytes(in, kMusicPadding, out.musicPadding);
    out.soundVolume = mwkGetF32(in + kSoundVolume);
    out.musicVolume = mwkGetF32(in + kMusicVolume);
    out.voiceVolume = mwkGetF32(in + kVoiceVolume);
    out.timeScale = mwkGetI32(in + kTimeScale);
}

void EncodeProfiles(const PlayerProfiles& in, uint8_t out[kPlayerProfilesSize]) {
    using namespace profiles;
    mwkPutI32(out + kCurrentSlot, in.currentSlot);
    mwkPutI32(out + kPreviousSlot, in.previousSlot);
    out[kReservedByte] = in.reservedByte;
    out[kFullScreen] = in.fullScreen;
    std::memcpy(out + kNames, in.names, sizeof(in.names));
    std::memcpy(out + kUsed, in.used, sizeof(in.used));
    mwkPutI32(out + kVersion, in.version);
    out[kNeedsNewTribe] = in.needsNewTribe;
    std::memcpy(out + kPadding, in.padding, sizeof(in.padding));
    mwkPutI32(out + kCreationTime, in.creationTime);
    mwkPutI32(out + kFirstPlayTime, in.firstPlayTime);
}

void DecodeProfiles(const uint8_t in[kPlayerProfilesSize], PlayerProfiles& out) {
    using namespace profiles;
    out.currentSlot = mwkGetI32(in + kCurrentSlot);
    out.previousSlot = mwkGetI32(in + kPreviousSlot);
    out.reservedByte = in[kReservedByte];
    out.fullScreen = in[kFullScreen];
    std::memcpy(out.names, in + kNames, sizeof(out.names));
    std::memcpy(out.used, in + kUsed, sizeof(out.used));
    out.version = mwkGetI32(in + kVersion);
    out.needsNewTribe = in[kNeedsNewTribe];
    std::memcpy(out.padding, in + kPadding, sizeof(out.padding));
    out.creationTime = mwkGetI32(in + kCreationTime);
    out.firstPlayTime = mwkGetI32(in + kFirstPlayTime);
}

bool IsValidTimeScale(int32_t timeScale) {
    return (timeScale >= 1 && timeScale <= kTimeScaleSlow) ||
           (timeScale >= kTimeScalePause && timeScale <= kTimeScalePause + kTimeScaleSlow);
}

bool CheckPayloadFields(const GameSavePayload& p) {
    return IsTerminated(p.tribeName, sizeof(p.tribeName)) && p.difficulty >= 0 &&
           p.difficulty <= 2 && p.berries >= 0 && p.berries <= 1000 && IsVolume(p.soundVolume) &&
           IsVolume(p.musicVolume) && IsVolume(p.voiceVolume) && IsValidTimeScale(p.timeScale);
}

bool CheckProfiles(const PlayerProfiles& p) {
    if (p.currentSlot < 0 || p.currentSlot > profiles::kSlotCount) return false;
    if (p.previousSlot < 0 || p.previousSlot > profiles::kSlotCount) return false;
    for (const auto& name : p.names)
        if (!IsTerminated(name, sizeof(name))) return false;
    return true;
}

bool CheckSavedGame(const GameSavePayload& p, const char** refusedBy) {
    if (!CheckPayloadFields(p)) {
        if (refusedBy) *refusedBy = "tribe fields";
        return false;
    }
    return GetSavedGameTable().CheckAll(p, refusedBy);
}
