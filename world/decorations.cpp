/*
 * Turns the game's state into a flat list of pictures laid over the island, and animates two waves
 * and one arrow beside it. A rebuild empties the list and refills it from owned items, tech level,
 * wetness, berries, food and timed states; drawing then only walks the list, so a change in that
 * state stays invisible until the next rebuild. Waves advance in their own update step and are
 * drawn from the position and alpha it left. InitDecorations has to run first, since waves start
 * out inactive. The free functions at the end forward to one shared object.
 */
#include "world/decorations.h"

#include "engine/mwk_dump.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/save_payload.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/timed_state_ids.h"
#include "world/camera.h"
#include "world/effects.h"
#include "world/island_world.h"
#include "world/items.h"
#include "world/weather.h"

// Built on the first call and kept until the program ends, so every caller works on the same list,
// waves and arrow.
CIslandDecorations& GetIslandDecorations() {
    static CIslandDecorations decorations;
    return decorations;
}

namespace {

constexpr int32_t kPiecesPerCollection = 12;

// In this table and the three after it, the index is both the piece's offset from its collection's
// first item id and the base of its frame number. Reordering a row would put pictures in the wrong
// places.
constexpr mwkPoint kMuralPieces[kPiecesPerCollection] = {
    {126, 30}, {52, 170}, {207, 94}, {216, 162}, {50, 268},  {55, 244},
    {54, 115}, {97, 73},  {179, 73}, {207, 49},  {215, 207}, {70, 216}};
constexpr mwkPoint kWindFlutes[kPiecesPerCollection] = {
    {1973, 116}, {1714, 197}, {1895, 141}, {1930, 246}, {1925, 391}, {1780, 228},
    {1677, 261}, {1862, 110}, {1835, 183}, {1929, 93},  {1987, 195}, {1971, 301}};
constexpr mwkPoint kFishScales[kPiecesPerCollection] = {
    {1850, 1872}, {1849, 1863}, {1859, 1880}, {1866, 1882}, {1864, 1870}, {1863, 1861},
    {1881, 1885}, {1880, 1875}, {1876, 1865}, {1871, 1854}, {1890, 1862}, {1883, 1851}};
constexpr mwkPoint kLabPieces[kPiecesPerCollection] = {
    {168, 840}, {163, 814}, {81, 839},  {56, 840},  {78, 813},  {135, 815},
    {105, 839}, {56, 811},  {110, 813}, {190, 839}, {193, 814}, {139, 840}};
// The lab pieces follow the fish scales on the same sheet.
constexpr int32_t kLabFrameOffset = 12;

struct BerryPlace {
    int32_t above; // shown once the berries exceed this
    mwkPoint at;
};
// The pictures add up rather than replace each other: 400 berries exceed 3, 75, 150 and 370, so
// four show. The comparison is strict, so exactly 75 still shows one.
constexpr BerryPlace kBerries[] = {{3, {113, 1341}},   {75, {97, 1321}},  {150, {143, 1311}},
                                   {370, {113, 1375}}, {580, {88, 1355}}, {700, {145, 1399}},
                                   {900, {117, 1344}}};

// The food bin's frame n shows while the food is below kFoodBinBelow[n]; the last from 4000.
constexpr int32_t kFoodBinBelow[] = {150, 1000, 2500, 4000};

constexpr int32_t kScienceBranch = 0;
constexpr int32_t kPuddleWetness = 50;

// The pot's rock: frame 1 of the item sheet while it heats, else the plain rock.
constexpr int32_t kHotRockFrame = 1;
constexpr int32_t kRockFrame = 52;

// States 13 to 15 show the bushes by the lab.
struct BushState {
    int32_t state;
    mwkPoint at;
    int32_t frame;
};
constexpr BushState kBushes[] = {{13, {1446, 525}, 3}, {14, {1460, 530}, 4}, {15, {1450, 516}, 8}};

constexpr mwkPoint kWellFruit[] = {{349, 1830}, {381, 1848}, {305, 1864}, {272, 1849}};

constexpr mwkPoint kWaveBases[kWaveCount] = {{1602, 1019}, {1617, 919}};
// The fade-in in UpdateWaves spells out 120, 90 and 30 as literals, so a change here needs
// matching changes there.
constexpr int32_t kWaveLimit = 120;
constexpr float kWaveStartAlpha = 0.5f;
// The foam a wave leaves where it breaks.
constexpr mwkPoint kFoamOffset{2, 51};

// A pause is not a flag but a time scale at or above kTimeScalePause.
bool IsGamePaused() {
    return GetGameState()->payload.timeScale >= kTimeScalePause;
}

} // namespace

// Puts both waves at the far end of their travel, moving in, so they run in step. Then fills the
// list from the current state.
void CIslandDecorations::InitDecorations() {
    for (int32_t i = 0; i < kWaveCount; ++i) {
        Wave& w = waves_[i];
        w.active = 1;
        w.x = kWaveBases[i].x;
        w.y = kWaveBases[i].y;
        // Starting at the limit with direction -1 makes the first update give 119, the beginning
        // of the fade-in. The starting alpha is therefore seen only until that update.
        w.current = kWaveLimit;
        w.limit = kWaveLimit;
        w.direction = -1;
        w.alpha = kWaveStartAlpha;
        w.image.Take(eImage_Break);
    }
    ClearDecorations();
    RebuildDecorations();
}

// Resets every slot, not just the active flags, so the held sheet ids go too and the next add
// starts at slot 0.
void CIslandDecorations::ClearDecorations() {
    for (Decoration& d : decorations_)
        d = Decoration{};
}

// Takes the lowest free slot. As slots are only ever emptied all together, the used ones form an
// unbroken run from 0, which both draw methods rely on.
void CIslandDecorations::AddDecorationById(int32_t imageId, int32_t x, int32_t y, int32_t frame) {
    for (Decoration& d : decorations_) {
        if (d.active) continue;
        d.active = 1;
        d.x = x;
        d.y = y;
        d.image.Take(imageId);
        d.frame = frame;
        return;
    }
}

// Order matters: pictures are drawn in the order they are added, so a later one covers an earlier
// one where they overlap. Everything is derived afresh, so calling this repeatedly gives the same
// list for the same state.
void CIslandDecorations::RebuildDecorations() {
    ClearDecorations();
    CGameState* state = GetGameState();
    if (state->IsLowTide()) AddDecorationById(eImage_Lowtide, 1180, 1538, 0);

    // Each collection's twelve item ids must be consecutive, as piece i is looked up at the first
    // id plus i. Owning several of one piece still adds one picture.
    for (int32_t i = 0; i < kPiecesPerCollection; ++i) {
        if (GetOwnedCount(eItemFirstMuralPiece + i) > 0)
            AddDecorationById(eImage_CollectingMausoleumIngame, kMuralPieces[i].x,
                              kMuralPieces[i].y, i);
        if (GetOwnedCount(eItemFirstWindFlute + i) > 0)
            AddDecorationById(eImage_CollectingFlutetopsIngame, kWindFlutes[i].x, kWindFlutes[i].y,
                              i);
        if (GetOwnedCount(eItemFirstFishScale + i) > 0)
            AddDecorationById(eImage_CollectablesSmallDecal, kFishScales[i].x, kFishScales[i].y, i);
        if (GetOwnedCount(eItemFirstLabPiece + i) > 0)
            AddDecorationById(eImage_CollectablesSmallDecal, kLabPieces[i].x, kLabPieces[i].y,
                              i + kLabFrameOffset);
    }

    // Only levels 2 and 3 have a picture, as frames 0 and 1 at the same spot; any other level adds
    // nothing.
    const int science = GetTechLevel(kScienceBranch);
    if (science == 2) AddDecorationById(eImage_Sciencelab, 47, 864, 0);
    if (science == 3) AddDecorationById(eImage_Sciencelab, 47, 864, 1);

    // Frame -1 asks for the whole picture instead of one frame of a strip.
    if (GetWetness() > kPuddleWetness) AddDecorationById(eImage_Amppuddle, 1341, 788, -1);

    const int32_t berries = state->payload.berries;
    for (const BerryPlace& b : kBerries)
        if (berries > b.above) AddDecorationById(eImage_Blackberry, b.at.x, b.at.y, 0);

    const int32_t food = GetFood().food;
    int32_t binFrame = 0;
    // Counts the thresholds already reached: food of 1000 passes 150 and 1000 but not 2500, giving
    // frame 2. The bound of 4 is tested first, so food of 4000 or more stops at frame 4 without
    // reading past the table.
    while (binFrame < 4 && food >= kFoodBinBelow[binFrame])
        ++binFrame;
    AddDecorationById(eImage_MapFoodbin, 1084, 1137, binFrame);

    // Walks every timed state and adds a picture for the active ones that have one; the rest fall
    // through to the bush table and match nothing.
    for (int32_t id = 0; id < eTimedStateCount; ++id) {
        if (!IsTimedStateActive(id)) continue;
        // Fresh and salt water look alike in the pot, so both states share one picture.
        if (id == eTimedStatePotFreshWater || id == eTimedStatePotSaltWater) {
            AddDecorationById(eImage_AlchemyPotWater, 539, 1027, 0);
        } else if (id == eTimedStateRockInFire) {
            // The heating state only selects the frame here; whether a rock shows at all depends
            // on the rock-in-fire state.
            const bool hot = IsTimedStateActive(eTimedStateRockHeating);
            AddDecorationById(eImage_Carrying, 1041, 1058, hot ? kHotRockFrame : kRockFrame);
        } else if (id >= eTimedStateWorkingWell1 && id <= eTimedStateWorkingWell4) {
            // The subtraction needs the four well ids to be consecutive and in the order of
            // kWellFruit: the third well's state gives index 2, at 305, 1864.
            const mwkPoint at = kWellFruit[id - eTimedStateWorkingWell1];
            AddDecorationById(eImage_Carrying, at.x, at.y, kRockFrame);
        } else {
            for (const BushState& b : kBushes)
                if (b.state == id) AddDecorationById(eImage_Rosterbush, b.at.x, b.at.y, b.frame);
        }
    }
}

// Converts island positions to screen positions by subtracting the camera, read once so that all
// pictures shift together.
void CIslandDecorations::DrawDecorations() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    const mwkPoint camera = GetCamera().GetPosition();
    for (const Decoration& d : decorations_) {
        // The first unused slot ends the list, whereas a missing picture below skips just its own
        // entry.
        if (!d.active) break;
        mwkFrameStrip* image = d.image.Get();
        if (!image) continue;
        const int32_t x = d.x - camera.x, y = d.y - camera.y;
        if (d.frame == -1)
            screen->DrawImage(image, x, y);
        else
            screen->DrawFrame(image, x, y, d.frame);
    }
}

// Here ox, oy is where island point 0, 0 lands on the screen; the camera plays no part.
void CIslandDecorations::DrawDecorationsScaled(int32_t ox, int32_t oy, float scale) {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    // The screen takes size as a whole percentage, while positions use the exact scale. At 0.25
    // the food bin at 1084, 1137 lands 271, 284 from the origin at 25 percent.
    const int32_t percent = static_cast<int32_t>(scale * 100.0f);
    for (const Decoration& d : decorations_) {
        if (!d.active) break;
        mwkFrameStrip* image = d.image.Get();
        if (!image) continue;
        const int32_t x = ox + static_cast<int32_t>(scale * static_cast<float>(d.x));
        const int32_t y = oy + static_cast<int32_t>(scale * static_cast<float>(d.y));
        screen->DrawFrameScaled(image, x, y, d.frame == -1 ? 0 : d.frame, percent, false);
    }
}

// Moves each wave one step between 0 and its limit, derives its alpha from the direction of that
// step, and spawns foam at the turn on the beach.
void CIslandDecorations::UpdateWaves() {
    if (IsGamePaused()) return;
    for (Wave& w : waves_) {
        if (!w.active) continue;
        int32_t b = w.current + w.direction;
        // Turning steps back inside at once, so neither end is shown twice: after 120 comes 119,
        // after 0 comes 1. That makes 120 steps each way.
        if (b > w.limit) {
            w.direction = -1;
            b = w.limit - 1;
        } else if (b < 0) {
            w.direction = 1;
            b = 1;
        }
        // Coming in, the wave fades up over its first 30 steps: 1/30 at 119, 0.5 at 105, full from
        // 90 down. Running back, it fades from 1 to 0 by step 40 and stays invisible until it
        // turns.
        if (b < w.current)
            w.alpha = b < 90 ? 1.0f : static_cast<float>(120 - b) / 30.0f;
        else if (b > w.current)
            w.alpha = b <= 40 ? 1.0f - static_cast<float>(b) / 40.0f : 0.0f;
        // Zero is reached once per cycle, so each wave leaves one foam effect each time it breaks.
        // The travel offset is zero here, so the base position alone places it.
        if (b == 0)
            SpawnEffect(eEffectUndertoe, w.x + kFoamOffset.x, w.y + kFoamOffset.y, 0, false,
                        eEffectMotionFade, 0, false);
        w.current = b;
    }
}

int32_t CIslandDecorations::GetWaveFrame(int32_t index) const {
    const Wave* w = GetWave(index);
    if (!w) return 0;
    // From the wave's island position, not the screen's: scrolling the view by a pixel must not
    // swap the wave's picture.
    return (w->x + w->current / 5) & 1;
}

// The wave slides as it runs: a fifth of the current step is added to x, so it starts 24 pixels
// right of its base and reaches the base at 0. GetWaveFrame uses the same sum, so the frame flips
// with each pixel moved.
void CIslandDecorations::DrawWaves() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    const mwkPoint camera = GetCamera().GetPosition();
    for (int32_t i = 0; i < kWaveCount; ++i) {
        const Wave& w = waves_[i];
        mwkFrameStrip* image = w.image.Get();
        if (!w.active || !image) continue;
        const int32_t x = w.x + w.current / 5 - camera.x, y = w.y - camera.y;
        screen->DrawFrameAlpha(image, x, y, GetWaveFrame(i), w.alpha);
    }
}

// Keeps the id rather than a picture pointer, and replaces any earlier arrow. A negative id acts
// like no arrow.
void CIslandDecorations::SetWorldArrow(ImageId picture, int32_t x, int32_t y) {
    arrow_ = picture;
    arrowPoint_ = mwkPoint(x, y);
}

// Only the id is reset; the last point stays and GetWorldArrow still reports it.
void CIslandDecorations::ClearWorldArrow() {
    arrow_ = -1;
}

void CIslandDecorations::DrawWorldArrow() {
    mwkScreen* screen = GetScreen();
    mwkImage* arrow = GetWorldArrow(nullptr, nullptr);
    if (!arrow || !screen) return;
    const mwkPoint camera = GetCamera().GetPosition();
    screen->DrawImage(arrow, arrowPoint_.x - camera.x, arrowPoint_.y - camera.y);
}

// Either pointer may be null when the caller does not want that coordinate. The point is written
// even when the result is null, so test the result before using it.
mwkImage* CIslandDecorations::GetWorldArrow(int32_t* x, int32_t* y) const {
    if (x) *x = arrowPoint_.x;
    if (y) *y = arrowPoint_.y;
    return arrow_ >= 0 ? HeldImage(arrow_).Get() : nullptr;
}

// The pointer refers to the live slot, whose contents change with the next clear or rebuild, so
// read it at once rather than keeping it.
const Decoration* CIslandDecorations::GetDecoration(int32_t slot) const {
    return slot >= 0 && slot < kDecorationCount ? &decorations_[slot] : nullptr;
}

const Wave* CIslandDecorations::GetWave(int32_t index) const {
    return index >= 0 && index < kWaveCount ? &waves_[index] : nullptr;
}

std::string CIslandDecorations::Dump() const {
    mwkDump d;
    d.Each("decoration", decorations_, [](mwkDump& slot, const Decoration& s) {
        slot.Field("active", s.active).Field("x", s.x).Field("y", s.y);
        slot.Field("image", s.image.GetId()).Field("frame", s.frame);
    });
    d.Each("wave", waves_, [](mwkDump& wave, const Wave& w) {
        wave.Field("active", w.active).Field("x", w.x).Field("y", w.y);
        wave.Field("current", w.current).Field("limit", w.limit);
        wave.Field("direction", w.direction).Field("alpha", w.alpha);
        wave.Field("image", w.image.GetId());
    });
    d.Field("arrow", arrow_).Field("arrowPoint", arrowPoint_);
    return d.Text();
}

// From here on, plain forwarders to the shared object, holding no state of their own.
void InitDecorations() {
    GetIslandDecorations().InitDecorations();
}
void RebuildDecorations() {
    GetIslandDecorations().RebuildDecorations();
}
void UpdateWaves() {
    GetIslandDecorations().UpdateWaves();
}
void DrawDecorations() {
    GetIslandDecorations().DrawDecorations();
}
void DrawWaves() {
    GetIslandDecorations().DrawWaves();
}
void DrawWorldArrow() {
    GetIslandDecorations().DrawWorldArrow();
}
void SetWorldArrow(ImageId picture, int x, int y) {
    GetIslandDecorations().SetWorldArrow(picture, x, y);
}
void ClearWorldArrow() {
    GetIslandDecorations().ClearWorldArrow();
}
mwkImage* GetWorldArrow(int* x, int* y) {
    return GetIslandDecorations().GetWorldArrow(x, y);
}
void DrawDecorationsScaled(int x, int y, float scale) {
    GetIslandDecorations().DrawDecorationsScaled(x, y, scale);
}
