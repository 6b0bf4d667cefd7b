/*
 * Converts the saved game and the profiles between structs and file bytes, and checks the values
 * once decoded. The two layouts do the field work in both directions, and CheckSavedGame adds the
 * saved game table's own checks.
 */
#include "game/save_payload_layout.h"

#include "game/saved_game_table.h"

void EncodePayload(const GameSavePayload& in, uint8_t out[kGameSavePayloadSize]) {
    kPayloadLayout.Encode(in, out);
}

void DecodePayload(const uint8_t in[kGameSavePayloadSize], GameSavePayload& out) {
    kPayloadLayout.Decode(in, out);
}

void EncodeProfiles(const PlayerProfiles& in, uint8_t out[kPlayerProfilesSize]) {
    kProfilesLayout.Encode(in, out);
}

void DecodeProfiles(const uint8_t in[kPlayerProfilesSize], PlayerProfiles& out) {
    kProfilesLayout.Decode(in, out);
}

// Normal speed 6 passes, and so does 999 + 6 = 1005 while paused; 0, 11, 998 and 1010 fail.
bool IsValidTimeScale(int32_t timeScale) {
    return (timeScale >= 1 && timeScale <= kTimeScaleSlow) ||
           (timeScale >= kTimeScalePause && timeScale <= kTimeScalePause + kTimeScaleSlow);
}

bool CheckPayloadFields(const GameSavePayload& p) {
    return kPayloadLayout.Check(p) && IsValidTimeScale(p.timeScale);
}

bool CheckProfiles(const PlayerProfiles& p) {
    return kProfilesLayout.Check(p);
}

bool CheckSavedGame(const GameSavePayload& p, const char** refusedBy) {
    if (!CheckPayloadFields(p)) {
        if (refusedBy) *refusedBy = "tribe fields";
        return false;
    }
    return GetSavedGameTable().CheckAll(p, refusedBy);
}
