// Fixtures for the widget tests: a legible 5 x 7 test font, pictures of solid frames, a scene
// that records what its controls tell it, and a headless screen driven frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/mwk_display.h"
#include "engine/mwk_events.h"
#include "engine/mwk_font.h"
#include "engine/mwk_image.h"
#include "engine/mwk_scene.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_surface.h"
#include "engine/mwk_tooltip.h"
#include "platform/clock.h"
#include "platform/headless/headless_window_system.h"
#include "platform/headless/png_writer.h"
#include "platform/platform.h"

namespace widgettest {

// Every glyph is 5 pixels wide with a spacing of 1, so n characters measure 6n - 1; the line
// is 9 high. Lower-case letters share the capitals' glyphs.
struct TestFont {
    static constexpr int kGlyphWidth = 5;
    static constexpr int kLineHeight = 9;

    // Declared before the font, so it is built first and destroyed after it.
    std::vector<mwkGlyphRecord> table;
    mwkFont font;

    // Paints all glyphs side by side into one alpha picture, lists a record for each cell, and
    // then hands both to the font.
    TestFont() {
        struct Glyph {
            char c;
            uint8_t rows[7];
        };
        static constexpr Glyph kGlyphs[] = {
            {' ', {0, 0, 0, 0, 0, 0, 0}},
            {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
            {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
            {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
            {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
            {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
            {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
            {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
            {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
            {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
            {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
            {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
            {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
            {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
            {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
            {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
            {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
            {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
            {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
            {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
            {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
            {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
            {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
            {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
            {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
            {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
            {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
            {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
            {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
            {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
            {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
            {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
            {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
            {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
            {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
            {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
            {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
            {'-', {0, 0, 0, 0x1F, 0, 0, 0}},
            {':', {0, 0x0C, 0x0C, 0, 0x0C, 0x0C, 0}},
            {'.', {0, 0, 0, 0, 0, 0x0C, 0x0C}},
            {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0, 0x04}},
            {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0, 0x04}},
            {'+', {0, 0x04, 0x04, 0x1F, 0x04, 0x04, 0}},
            {'|', {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        };
        // Taken from the array, so a glyph added to the list widens the picture and gets its
        // record with no other change.
        constexpr int count = static_cast<int>(sizeof kGlyphs / sizeof kGlyphs[0]);
        auto picture = std::make_unique<mwkSurface>(count * kGlyphWidth, kLineHeight, true);
        mwkKitSurface* alpha = picture->GetAlphaSurface();
        mwkSurfaceLock lock;
        alpha->Lock(&lock);
        for (int g = 0; g < count; ++g) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < kGlyphWidth; ++col) {
                    // The highest of the five bits is the leftmost column: for a row of 0x10,
                    // column 0 shifts by 4 and gives 1, and the other columns give 0.
                    const bool on = (kGlyphs[g].rows[row] >> (kGlyphWidth - 1 - col)) & 1;
                    uint16_t* p = lock.pixels + (row + 1) * (lock.pitchBytes / 2) +
                                  (g * kGlyphWidth + col) * 2;
                    // The first word is the opacity and the second the colour. The colour is white
                    // for lit and unlit pixels alike, so the opacity alone gives the glyph its
                    // shape.
                    p[0] = on ? 255 : 0;
                    p[1] = 0xFFFF;
                }
            const int left = g * kGlyphWidth;
            // The right edge is exclusive: glyph 2 spans 10 to 15 and glyph 3 begins at 15. The
            // spacing of 1 is not in the picture; it is passed to LoadFontPicture.
            table.push_back({kGlyphs[g].c, left, 0, left + kGlyphWidth, kLineHeight});
            const char c = kGlyphs[g].c;
            if (c >= 'A' && c <= 'Z')
                table.push_back({c - 'A' + 'a', left, 0, left + kGlyphWidth, kLineHeight});
        }
        alpha->Unlock();
        // The font gets a bare pointer with no count, so this zero record marks the end and has to
        // be added last.
        table.push_back({0, 0, 0, 0, 0});
        font.LoadFontPicture(std::move(picture), table.data(), 1);
    }

    // The last character has no spacing after it: 2 characters give 6 * 2 - 1 = 11. Without the
    // check, 0 characters would give -1.
    static int Width(int characters) { return characters > 0 ? 6 * characters - 1 : 0; }
};

// The low bits are cut off, not rounded. (60, 90, 160) becomes 7, 22 and 20, which pack to 0x3AD4.
// Colours that differ only in the dropped bits give the same word, so test colours must be further
// apart than that.
inline uint16_t To565(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

// A strip of frames side by side, each filled with its colour. With alpha, every pixel is
// opaque except the transparent corner (the top-left cornerSize x cornerSize) of each frame.
inline std::unique_ptr<mwkFrameStrip> SolidStrip(int frameWidth, int frameHeight,
                                                 const std::vector<uint16_t>& colours,
                                                 bool alpha = false, int cornerSize = 0) {
    const int columns = static_cast<int>(colours.size());
    auto sheet = std::make_unique<mwkSurface>(frameWidth * columns, frameHeight, alpha);
    mwkKitSurface* kit = alpha ? sheet->GetAlphaSurface() : sheet->GetPlainSurface();
    mwkSurfaceLock lock;
    kit->Lock(&lock);
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < frameWidth * columns; ++x) {
            // The step is in 16-bit words: 2 for an alpha pixel and 1 for a plain one, so one loop
            // serves both kinds of sheet.
            uint16_t* p = lock.pixels + y * (lock.pitchBytes / 2) + x * (lock.bytesPerPixel / 2);
            // Whole division finds the frame: with frames 16 wide, x = 35 is in frame 2.
            const uint16_t colour = colours[static_cast<size_t>(x / frameWidth)];
            if (alpha) {
                // The remainder starts again at 0 in each frame, so every frame gets its own
                // corner and not just the first. A cornerSize of 0 matches no pixel.
                const bool corner = x % frameWidth < cornerSize && y < cornerSize;
                p[0] = corner ? 0 : 255;
                p[1] = colour;
            } else {
                p[0] = colour;
            }
        }
    kit->Unlock();
    // The strip takes over the sheet, and the caller owns the strip. Controls are given only its
    // raw pointer, so the caller has to keep it while they draw.
    return std::make_unique<mwkFrameStrip>(std::move(sheet), columns, 1);
}

// A scene that records every notification its controls send it.
class RecordingScene : public mwkScene {
public:
    void Draw() override {
        // Set background to 0 to keep whatever pixels are already on the screen beneath the
        // controls.
        if (background == 0) return;
        const mwkRect all(0, 0, 800, 600);
        GetScreen()->FillRect(&all, mwkColor(30, 40, 60, 255));
    }
    bool OnSystem(int32_t kind, int32_t value) override {
        events.push_back(std::to_string(kind) + ":" + std::to_string(value));
        return answer;
    }
    // The swap leaves the record empty, so each call returns only what was sent since the one
    // before.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
    std::vector<std::string> events;
    // What OnSystem returns to the sender; a test sets it to true to try the other reply.
    bool answer = false;
    int background = 1;
};

// A headless 800 x 600 screen on a manual clock.
class ScreenTest : public ::testing::Test {
protected:
    // The clock and window system are installed before the screen is created, so it is made on the
    // headless ones. The default font comes after, as it is set on the screen; it serves controls
    // created with a null font.
    void SetUp() override {
        plat::SetClock(&clock);
        plat::SetWindowSystem(&hs);
        ResetTooltipDefaults();
        // A fatal failure in SetUp makes the framework skip the test body, which would otherwise
        // use a null screen.
        ASSERT_NE(CreateScreen(800, 600, "test", true, 16), nullptr);
        GetScreen()->SetDefaultFont(&testFont.font);
    }
    // Undoes SetUp from the inside out: the screen lets go of the font and is destroyed while its
    // window system and clock are still installed. Both global pointers are then cleared, because
    // the objects behind them are members that die with the fixture.
    void TearDown() override {
        GetScreen()->SetDefaultFont(nullptr);
        DestroyScreen();
        DestroyEventRouter();
        ResetTooltipDefaults();
        plat::SetWindowSystem(nullptr);
        plat::SetClock(nullptr);
    }

    mwkKitSurface& BackBuffer() { return GetScreen()->GetDisplay()->GetBackBuffer(); }
    // Reads what has been drawn but not necessarily presented. There is no bounds check, so x must
    // stay within 0 to 799 and y within 0 to 599.
    uint16_t Pixel(int x, int y) {
        const mwkKitSurface& bb = BackBuffer();
        return bb.Pixels()[y * (bb.PitchBytes() / 2) + x];
    }
    void ClearScreen(uint16_t colour = 0) {
        mwkKitSurface& bb = BackBuffer();
        mwkSurfaceLock lock;
        bb.Lock(&lock);
        for (int y = 0; y < lock.height; ++y)
            for (int x = 0; x < lock.width; ++x)
                lock.pixels[y * (lock.pitchBytes / 2) + x] = colour;
        bb.Unlock();
    }
    // Pixels in the rect that are not the colour.
    int CountOther(const mwkRect& r, uint16_t colour) {
        int n = 0;
        // The right and bottom edges are left out, unlike in mwkRect::Contains, so a rect from
        // (10, 20) to (26, 32) counts at most 16 * 12 pixels. An inverted rect counts 0.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += Pixel(x, y) != colour;
        return n;
    }
    // One frame of a scene: update, draw, present (which delivers the input that is due).
    void RunFrame(mwkScene& scene) {
        scene.Tick();
        scene.Render();
        // Presenting comes last, so input delivered here can change the picture only from the next
        // call on.
        GetScreen()->PresentFrame();
    }
    void SaveScreenshot(const std::string& name) {
        const std::string folder = "/tmp/quillory-widgets";
        std::error_code ec;
        // With an error code this call reports a failure there instead of throwing, so a folder
        // that can't be made doesn't end the test at this point.
        std::filesystem::create_directories(folder, ec);
        // Saves the last presented frame, so drawing done since then is not in the picture.
        plat::WritePng(folder + "/" + name + ".png", hs.LastFrame());
    }

    // The framework builds a new fixture for each test, so the time, the window and its scripted
    // input start afresh. Globals hold the addresses of the clock and window system, which is why
    // TearDown must clear them.
    plat::ManualClock clock;
    plat::HeadlessWindowSystem hs;
    TestFont testFont;
};

} // namespace widgettest
