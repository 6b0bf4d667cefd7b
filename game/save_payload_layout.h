// The saved game's and the profiles' layouts (see engine/mwk_record_layout.h), apart from the
// records themselves: evaluating them costs every file that includes them, and only the code
// that writes, reads or checks the records needs them.
#pragma once

#include "engine/mwk_record_layout.h"
#include "game/save_payload.h"

// The record's layout, one field at a time; the managers' blocks are bytes here, their owners
// describe them. The rules are those a load refuses on (see CheckPayloadFields).
inline constexpr auto kPayloadLayout = [] {
    using namespace payload;
    using mwk_record::Range;
    using P = GameSavePayload;
    return mwk_record::MakeLayout<P, kGameSavePayloadSize>(
        MWK_FIELD(P, kReserved, reserved), MWK_FIELD(P, kAchievements, achievements),
        MWK_FIELD(P, kCollectibles, collectibles), MWK_FIELD(P, kFood, food),
        MWK_FIELD(P, kStatistics, statistics), MWK_FIELD(P, kGameClock, gameClock),
        MWK_FIELD(P, kMemorials, memorials), MWK_FIELD(P, kTechLevels, techLevels),
        MWK_FIELD(P, kTechPoints, techPoints), MWK_FIELD(P, kTips, tips),
        MWK_FIELD(P, kVillagers, villagers), MWK_FIELD(P, kPuzzles, puzzles),
        MWK_FIELD(P, kTribeName, tribeName, mwk_record::Text{}), MWK_FIELD(P, kScoreId, scoreId),
        MWK_FIELD(P, kVersion, version), MWK_FIELD(P, kNextEventTime, nextEventTime),
        MWK_FIELD(P, kUpkeepMinuteStamp, upkeepMinuteStamp),
        MWK_FIELD(P, kRarePieceVisitTime, rarePieceVisitTime),
        MWK_FIELD(P, kHummingbirdVisitTime, hummingbirdVisitTime),
        MWK_FIELD(P, kLastUpkeepTime, lastUpkeepTime),
        MWK_FIELD(P, kDifficulty, difficulty, Range<int32_t>{0, 2}),
        MWK_FIELD(P, kBerries, berries, Range<int32_t>{0, 1000}),
        MWK_FIELD(P, kMusicTracks, musicTracks), MWK_FIELD(P, kMusicPadding, musicPadding),
        MWK_FIELD(P, kSoundVolume, soundVolume, Range<float>{0.0f, kMaxVolume}),
        MWK_FIELD(P, kMusicVolume, musicVolume, Range<float>{0.0f, kMaxVolume}),
        MWK_FIELD(P, kVoiceVolume, voiceVolume, Range<float>{0.0f, kMaxVolume}),
        MWK_FIELD(P, kTimeScale, timeScale));
}();
MWK_CHECK_LAYOUT(kPayloadLayout);

// The rules are those CheckProfiles refuses on.
inline constexpr auto kProfilesLayout = [] {
    using namespace profiles;
    using P = PlayerProfiles;
    constexpr mwk_record::Range<int32_t> slot{0, kSlotCount};
    return mwk_record::MakeLayout<P, kPlayerProfilesSize>(
        MWK_FIELD(P, kCurrentSlot, currentSlot, slot),
        MWK_FIELD(P, kPreviousSlot, previousSlot, slot), MWK_FIELD(P, kReservedByte, reservedByte),
        MWK_FIELD(P, kFullScreen, fullScreen), MWK_FIELD(P, kNames, names, mwk_record::Text{}),
        MWK_FIELD(P, kUsed, used), MWK_FIELD(P, kVersion, version),
        MWK_FIELD(P, kNeedsNewTribe, needsNewTribe), MWK_FIELD(P, kPadding, padding),
        MWK_FIELD(P, kCreationTime, creationTime), MWK_FIELD(P, kFirstPlayTime, firstPlayTime));
}();
MWK_CHECK_LAYOUT(kProfilesLayout);
