// A saved game the program accepts comes back as it was saved: loaded the way a tribe is chosen
// (a new game, then the slot's load), saved, and the save loaded and saved again, the two saves
// are the same bytes. The inputs run one after another in one process, and each is also loaded
// with the villagers' settling once after the previous input's tribe and once after itself,
// with the same random draws: whatever a tribe leaves behind that the next one's new game does
// not reset shows up as a difference. The inputs are those of saved_game_inputs.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_wiring.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_screen.h"
#include "game/game_state.h"
#include "game/save_payload.h"
#include "game/saved_game_table.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "progression/puzzles.h"
#include "saved_game_inputs.h"
#include "villagers/animations.h"
#include "villagers/villager_manager.h"
#include "world/collision_map.h"
#include "world/waypoints.h"

namespace {

constexpr int kSlot = 1;
constexpr int64_t kCalendar = 1800000000;

plat::ManualClock gClock;

void WriteSlot(const uint8_t* payload, uint32_t origin) {
    uint8_t head[kSaveHeaderSize] = {'m', 'w', 'k', 'g'};
    mwkPutU32(head + 4, origin);
    mwkPutI32(head + 8, kGameSavePayloadSize);
    std::ofstream out(GetGameState()->GetSavePath(kSlot), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(head), sizeof(head));
    out.write(reinterpret_cast<const char*>(payload), kGameSavePayloadSize);
}

// The slot's game as the tribe chooser loads it, then as a save encodes it; false when the
// game refuses the file.
bool LoadAndSave(const uint8_t* payload, uint32_t origin, std::vector<uint8_t>& saved) {
    CGameState* state = GetGameState();
    WriteSlot(payload, origin);
    SeedRandom(7); // the new game's and the settling's draws, the same for every load
    state->ResetGame();
    if (!state->LoadSlot(kSlot)) return false;
    GameSavePayload copy = state->payload;
    GetSavedGameTable().SaveAll(copy);
    saved.assign(kGameSavePayloadSize, 0);
    EncodePayload(copy, saved.data());
    return true;
}

void ExpectSame(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second,
                const char* what) {
    for (int i = 0; i < kGameSavePayloadSize; ++i) {
        if (first[i] == second[i]) continue;
        std::fprintf(stderr, "%s: the saves differ first at payload offset %d: %u, then %u\n", what,
                     i, first[i], second[i]);
        std::abort();
    }
}

// The table the game assembled, and the same without the settling of the villagers.
const std::vector<SavedGamePart>& FullTable() {
    static const std::vector<SavedGamePart> parts = GetSavedGameTable().GetParts();
    return parts;
}
const std::vector<SavedGamePart>& TableWithoutSettling() {
    static const std::vector<SavedGamePart> parts = [] {
        std::vector<SavedGamePart> kept;
        for (const SavedGamePart& part : FullTable())
            if (std::strcmp(part.name, "settling") != 0) kept.push_back(part);
        return kept;
    }();
    return parts;
}

void Examine(const uint8_t* payload, uint32_t origin) {
    {
        GameSavePayload p;
        DecodePayload(payload, p);
        if (!CheckSavedGame(p)) return; // refused: nothing to compare
    }
    std::vector<uint8_t> first, second;
    // Every block comes back as it was saved. Settling puts each villager somewhere along an
    // activity it picks, and the activity may act at once (a heal, a pregnancy), so it is left
    // out of this part.
    GetSavedGameTable().Assemble(TableWithoutSettling());
    if (!LoadAndSave(payload, origin, first)) std::abort(); // accepted by the check, so it loads
    if (!LoadAndSave(first.data(), origin, second)) std::abort(); // the game's own save loads
    ExpectSame(first, second, "load, save, load, save");

    // With the settling, a load depends on the file alone: loaded after another tribe and
    // loaded after itself, it saves the same bytes.
    GetSavedGameTable().Assemble(FullTable());
    if (!LoadAndSave(payload, origin, first) || !LoadAndSave(payload, origin, second)) std::abort();
    ExpectSame(first, second, "after another tribe, after itself");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static std::string user = [] {
        char pattern[] = "/tmp/quillory-roundtrip-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    plat::SetUserDirOverride(user);
    // The release build's generated island, one level above its programs; the buildings'
    // pictures give their footprints on the map.
    plat::SetExecutableDirOverride(QUILLORY_DATA_DIR "/app");
    gClock.SetCalendarBase(kCalendar);
    plat::SetClock(&gClock);
    WireGame();
    CreateGameState();
    CreateScreen(320, 240, "fuzz", true, 16);
    GetCollisionMap().Load();
    LoadPuzzleGraphics();
    GetVillagerManager().LoadImages();
    LoadWaypoints();
    LoadAnimations();
    GetGameState()->ResetGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ForEachSavedGame(data, size, Examine);
    return 0;
}
