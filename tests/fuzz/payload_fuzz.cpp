// Saved games from outside: the container check, the payload decode and every block check of the
// program's table, then the scratch loads of the counters and the clock, and every checked
// block's own load. The villagers' block has no check: its records are taken whatever they
// hold, then queued, drawn (onto a small screen, from small blank sheets), asked about and
// saved again. The inputs are those of saved_game_inputs.h.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/game_wiring.h"
#include "engine/mwk_image.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_surface.h"
#include "game/game_clock.h"
#include "game/image_bank.h"
#include "game/save_payload.h"
#include "game/saved_game_table.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/image_ids.h"
#include "saved_game_inputs.h"
#include "villagers/animations.h"
#include "villagers/villager_manager.h"
#include "world/draw_queue.h"

namespace {

// Small sheets in place of the villagers' pictures, so that drawing reaches the blitters.
void GiveVillagerPictures() {
    const ImageId sheets[] = {eImage_FemaleHeads,       eImage_FemaleBodies, eImage_FemaleActions,
                              eImage_MaleHeads,         eImage_MaleBodies,   eImage_MaleActions,
                              eImage_Bigheads,          eImage_Bigbodies,    eImage_Carrying,
                              eImage_CollectablesSmall, eImage_Skelly,       eImage_Ripple};
    for (ImageId id : sheets) {
        ImageRecord* record = FindImageRecord(id);
        const int32_t columns = record->framesAcross, rows = record->rows > 0 ? record->rows : 1;
        auto* strip = new mwkFrameStrip(std::make_unique<mwkSurface>(columns * 6, rows * 8, true),
                                        columns, rows);
        (GetImageKind(id) == eImageSheet ? record->sheet : record->strip) = strip;
    }
    for (ImageId id : {eImage_PeepShadow1, eImage_FocusCircle})
        FindImageRecord(id)->image = new mwkImage(std::make_unique<mwkSurface>(12, 8, true));
}

void ExamineVillagers(const uint8_t* block) {
    CVillagerManager& villagers = GetVillagerManager();
    if (!LoadVillagerBlock(block)) std::abort();
    BeginDrawQueue({-1000, -900}, 1.0f);
    villagers.QueueDraws();
    FlushDrawQueue();
    for (int32_t slot = 0; slot < kVillagerSlots; ++slot) {
        CVillager& v = *villagers.GetVillager(slot);
        if (!v.IsActive(true)) continue;
        v.DrawPortrait(mwkPoint(100, 200));
        v.DrawPortraitAt(300, 300, 0.8f, true);
        v.DrawParentPortraits();
        (void)v.skills.GetBestSkill(nullptr);
        (void)LikesText(v.likes);
        (void)DislikesText(v.dislikes);
    }
    (void)villagers.CountPopulation();
    (void)villagers.PickRandomVillager(-1, -1, -1, true, true, 2, 10, false, false, nullptr);

    // What was taken is kept: saved and loaded again it saves the same bytes.
    static uint8_t first[kVillagerBlockSize], second[kVillagerBlockSize];
    std::memset(first, 0, sizeof(first));
    std::memset(second, 0, sizeof(second));
    villagers.SaveBlock(first);
    villagers.LoadBlock(first);
    villagers.SaveBlock(second);
    if (std::memcmp(first, second, sizeof(first)) != 0) std::abort();
}

void Examine(const uint8_t* bytes) {
    GameSavePayload p;
    DecodePayload(bytes, p);
    if (!CheckSavedGame(p)) return;
    if (!CheckPayloadFields(p)) std::abort();
    std::vector<uint8_t> again(kGameSavePayloadSize);
    EncodePayload(p, again.data());
    if (std::memcmp(again.data(), bytes, kGameSavePayloadSize) != 0) std::abort();

    CFood food;
    CTechPoints points;
    CTechLevels levels;
    CGameClock clock;
    CStatistics statistics;
    if (!food.Load(p.food) || !points.Load(p.techPoints) || !levels.Load(p.techLevels) ||
        !clock.Load(p.gameClock) || !statistics.Load(p.statistics))
        std::abort(); // accepted by the check, so every load must take it
    if (food.food < 0 || points.points < 0) std::abort();
    for (int b = 0; b < kTechBranchCount; ++b)
        if (levels.GetLevel(b) < 1 || levels.GetLevel(b) > 3) std::abort();
    (void)clock.GetGameTime();
    (void)clock.GetStoppedSeconds();

    // Every block a check accepted must be taken by its own load.
    for (const SavedGamePart& part : GetSavedGameTable().GetParts())
        if (part.check && part.load &&
            !part.load(reinterpret_cast<const uint8_t*>(&p) + part.offset))
            std::abort();

    ExamineVillagers(p.villagers);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WireGame();
    CreateScreen(320, 240, "fuzz", true, 16);
    GiveVillagerPictures();
    LoadAnimations();
    GetVillagerManager().Init();
    GetVillagerManager().LoadImages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ForEachSavedGame(data, size, [](const uint8_t* payload, uint32_t) { Examine(payload); });
    return 0;
}
