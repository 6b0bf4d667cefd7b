/*
 * Draws the villager meters and the loading bar from pictures held by id in the image bank. Each
 * drawer is one shared object, made at the first GetInstance call, and its constructor takes the
 * pictures it needs. A draw looks the pictures up again through the held ids. The Free functions
 * delete a drawer and clear its pointer, so a later GetInstance builds a new one.
 */
#include "game/hud_drawers.h"

#include <algorithm>
#include <new>

#include "engine/mwk_screen.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"

namespace {

CMeterDrawer* gMeterDrawer = nullptr;
CProgressBarDrawer* gProgressBarDrawer = nullptr;

constexpr ImageId kMeterFrame = eImage_BambooMeterFrame1;
constexpr ImageId kBlueSlice = eImage_StatusBarSliceB;
constexpr ImageId kRedSlice = eImage_StatusBarSliceR;
constexpr ImageId kBulb = eImage_HealthBarbulb;
constexpr ImageId kLoadTile = eImage_LoadColor;

} // namespace

CMeterDrawer::CMeterDrawer() {
    frame_.Take(kMeterFrame);
    blueSlice_.Take(kBlueSlice);
    redSlice_.Take(kRedSlice);
    bulb_.Take(kBulb);
}

CMeterDrawer* CMeterDrawer::GetInstance() {
    // Null when memory runs out; the pointer then stays null and the next call tries again.
    if (!gMeterDrawer) gMeterDrawer = new (std::nothrow) CMeterDrawer();
    return gMeterDrawer;
}

void CMeterDrawer::DrawMeter(int32_t type, int32_t value) {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    value = std::clamp(value, 0, 100);
    // Integer steps, each rounding down: 50 gives 128, then 32 slices; 1 gives 2, then 0 slices,
    // so the first slice appears at 2.
    const int32_t slices = value * 256 / 100 / 4;
    static const int32_t kSkillRowY[5] = {224, 266, 308, 352, 393};
    mwkImage* slice = nullptr;
    int32_t y = 0;
    if (type >= 3 && type <= 7) {
        slice = blueSlice_;
        // The range test above keeps the index within 0..4: type 3 reads 224, type 7 reads 393.
        y = kSkillRowY[type - 3];
    } else if (type == 8) {
        slice = redSlice_;
        y = 95;
    } else {
        return;
    }
    for (int32_t i = 0; i < slices; ++i)
        screen->DrawImage(slice, 468 + 4 * i, y);
}

CProgressBarDrawer::CProgressBarDrawer() {
    frame_.Take(kMeterFrame);
    tile_.Take(kLoadTile);
}

CProgressBarDrawer* CProgressBarDrawer::GetInstance() {
    if (!gProgressBarDrawer) gProgressBarDrawer = new (std::nothrow) CProgressBarDrawer();
    return gProgressBarDrawer;
}

void CProgressBarDrawer::Draw(int32_t colour, int32_t x, int32_t y, int32_t percent) {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    if (percent > 100) percent = 100;
    if (percent <= 0) percent = 1;
    static const float kFills[3][3] = {{0.9f, 0.5f, 0.5f}, {0.5f, 0.9f, 0.5f}, {0.5f, 0.5f, 0.9f}};
    if (colour >= 0 && colour <= 2) {
        // At 50 percent the fill is 50 * 151 / 100 = 75 pixels wide, at the minimum of 1 percent a
        // single pixel.
        const mwkRect bar(x + 7, y + 5, x + 7 + percent * 151 / 100, y + 28);
        const float* c = kFills[colour];
        screen->FillRectFloat(&bar, c[0], c[1], c[2], 0.9f);
        screen->DrawImage(frame_, x, y);
    } else if (colour == 3) {
        // Tiles are 8 pixels apart over 320: 50 percent gives 160 / 8 = 20 tiles, 100 percent
        // gives 40.
        const int32_t tiles = percent * 320 / 100 / 8;
        for (int32_t i = 0; i < tiles; ++i) {
            screen->DrawImage(tile_, x + 8 * i, y);
            screen->DrawImage(frame_, x, y);
        }
    }
}

void FreeMeterDrawer() {
    delete gMeterDrawer;
    gMeterDrawer = nullptr;
}

void FreeProgressBarDrawer() {
    delete gProgressBarDrawer;
    gProgressBarDrawer = nullptr;
}
