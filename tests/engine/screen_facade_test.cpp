/*
 * Draws small images, frames, lines, fills and text through the screen object and reads the 16-bit
 * back buffer to see which pixels changed and to what. Source pictures carry a value in each pixel
 * that tells its position, so one read shows which source pixel landed there. The screen is a
 * single global object: the fixture destroys any earlier one, creates a 16 x 16 one and fills it
 * with a known background before each test. Tests that draw several times refill the buffer in
 * between, since the extent checks count everything that differs from the background.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display_test_support.h"
#include "engine/mwk_display.h"
#include "engine/mwk_font.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"

using namespace testpix;

namespace {

// Not zero, so a pixel drawn as 0 still counts as changed.
constexpr uint16_t kBg = 0x0841;

class ScreenFacade : public ::testing::Test {
protected:
    NoWindowSystem noWindow_;
    mwkScreen* screen_ = nullptr;
    void SetUp() override {
        // CreateScreen returns the existing screen if there is one, so a leftover would keep its
        // own size and state.
        DestroyScreen();
        screen_ = CreateScreen(16, 16, "title", true, 16);
        ASSERT_NE(screen_, nullptr);
        Fill(bb(), kBg);
    }
    void TearDown() override { DestroyScreen(); }
    // Looked up on each call, because a test may replace screen_.
    mwkKitSurface& bb() { return screen_->GetDisplay()->GetBackBuffer(); }
    // Copies the pixels row by row, so the result outlives the next Fill and can be compared with
    // a later drawing.
    std::vector<uint16_t> Snapshot() {
        std::vector<uint16_t> out;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                out.push_back(Get(bb(), x, y));
        return out;
    }
    // An 8 x 4 sheet of 2 x 2 frames, 4 columns by 2 rows.
    std::unique_ptr<mwkFrameStrip> Strip(bool alpha = false) {
        return std::make_unique<mwkFrameStrip>(CodedSurface(8, 4, alpha), 4, 2);
    }
};

TEST_F(ScreenFacade, CreatedOnceAndDestroyed) {
    EXPECT_EQ(GetScreen(), screen_);
    EXPECT_EQ(CreateScreen(99, 77, "other", false, 32), screen_) << "later arguments ignored";
    EXPECT_EQ(screen_->GetWidth(), 16);
    EXPECT_EQ(screen_->GetHeight(), 16);
    EXPECT_TRUE(screen_->IsWindowed());
    RequestQuit();
    EXPECT_TRUE(screen_->IsWindowClosed());
    DestroyScreen();
    EXPECT_EQ(GetScreen(), nullptr);
    RequestQuit(); // without a screen: nothing to ask
    // screen_ still points at the destroyed screen until this gives it a new one.
    screen_ = CreateScreen(16, 16, "title", true, 16);
}

TEST_F(ScreenFacade, FramesAndCellsPickTheirRects) {
    auto strip = Strip();
    struct Case {
        const char* what;
        void (*draw)(mwkScreen*, mwkFrameStrip*);
        int cellX, cellY; // top left of the cell drawn at (0, 0)
    };
    // Frames count along the rows of the 4 column sheet: frame 5 is column 5 % 4 = 1 and row 5 / 4
    // = 1, so its top left is (2, 2). DrawCell takes the row before the column.
    const Case cases[] = {
        {"frame 5 of 4 columns", [](mwkScreen* s, mwkFrameStrip* f) { s->DrawFrame(f, 0, 0, 5); },
         2, 2},
        {"cell row 1 column 2", [](mwkScreen* s, mwkFrameStrip* f) { s->DrawCell(f, 0, 0, 1, 2); },
         4, 2},
        {"scaled cell holds column 5 at the last",
         [](mwkScreen* s, mwkFrameStrip* f) { s->DrawCellScaled(f, 0, 0, 0, 5, 100, false); }, 6,
         0},
        {"scaled alpha cell takes column 5 as frame 5",
         [](mwkScreen* s, mwkFrameStrip* f) {
             // Row 0 column 5 becomes frame 0 * 4 + 5 = 5 and runs on into row 1, where
             // DrawCellScaled above stops at column 3, x = 6.
             s->DrawCellScaledAlpha(f, 0, 0, 0, 5, 1.0f, 100, false);
         },
         2, 2},
        {"frame alpha", [](mwkScreen* s, mwkFrameStrip* f) { s->DrawFrameAlpha(f, 0, 0, 6, 1.0f); },
         4, 2},
        {"blit frame alpha",
         [](mwkScreen* s, mwkFrameStrip* f) { s->BlitFrameAlpha(f, 0, 0, 3, 1.0f); }, 6, 0},
        {"frame scaled",
         [](mwkScreen* s, mwkFrameStrip* f) { s->DrawFrameScaled(f, 0, 0, 1, 100, true); }, 2, 0},
        {"frame scaled alpha",
         [](mwkScreen* s, mwkFrameStrip* f) {
             // The last argument asks for centring, which moves nothing at 100 percent: the frame
             // still lands at (0, 0).
             s->DrawFrameScaledAlpha(f, 0, 0, 7, 1.0f, 100, true);
         },
         6, 2},
        {"frame tinted with tint alpha 0",
         [](mwkScreen* s, mwkFrameStrip* f) { s->DrawFrameTinted(f, 0, 0, 4, kColorClear, 1.0f); },
         0, 2},
    };
    for (const Case& c : cases) {
        Fill(bb(), kBg);
        c.draw(screen_, strip.get());
        // The extent shows that exactly one 2 x 2 cell was written; its two opposite corners then
        // show which cell it was.
        EXPECT_EQ(Drawn(bb(), kBg), mwkRect(0, 0, 2, 2)) << c.what;
        EXPECT_EQ(Get(bb(), 0, 0), Code(c.cellX, c.cellY)) << c.what;
        EXPECT_EQ(Get(bb(), 1, 1), Code(c.cellX + 1, c.cellY + 1)) << c.what;
    }
}

// Two 4 x 2 pieces form one row of four 2 x 2 frames, so frame 1 lies in the first piece and frame
// 3 in the second.
TEST_F(ScreenFacade, AssembledStripDrawsFromTheCellsPiece) {
    std::vector<std::unique_ptr<mwkSurface>> pieces;
    pieces.push_back(CodedSurface(4, 2, false));
    pieces.push_back(std::make_unique<mwkSurface>(4, 2, false));
    // One flat value marks the second piece. It is filled first because the strip takes the pieces
    // over below.
    Fill(*pieces[1]->GetPlainSurface(), 0xAAAA);
    mwkFrameStrip strip(std::move(pieces), 2, 1, 4, 1);
    screen_->DrawFrame(&strip, 3, 3, 3);
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(3, 3, 5, 5));
    EXPECT_EQ(Get(bb(), 3, 3), 0xAAAA);
    // At 200 percent frame 1 covers (8, 8) to (12, 12), so pixel (11, 11) shows the frame's last
    // source pixel, (3, 1).
    screen_->DrawFrameScaled(&strip, 8, 8, 1, 200, false);
    EXPECT_EQ(Get(bb(), 8, 8), Code(2, 0));
    EXPECT_EQ(Get(bb(), 11, 11), Code(3, 1));
}

TEST_F(ScreenFacade, HundredPercentIsTheUnscaledAlphaPath) {
    auto image = CodedImage(6, 5, true);
    // The image is 6 wide: -2 cuts two columns at the left, 3 fits whole, and 13 cuts three at the
    // right.
    for (int x : {-2, 3, 13}) {
        Fill(bb(), kBg);
        screen_->DrawImageScaled(image.get(), x, 4, 100, true);
        const auto scaled = Snapshot();
        Fill(bb(), kBg);
        screen_->DrawImageAlpha(image.get(), x, 4, 1.0f);
        EXPECT_EQ(Snapshot(), scaled) << x;
        Fill(bb(), kBg);
        screen_->DrawImage(image.get(), x, 4);
        EXPECT_EQ(Snapshot(), scaled) << x;
    }
    // Percent / 100 in single precision: 50 percent centred keeps the centre.
    Fill(bb(), kBg);
    auto big = CodedImage(8, 8, false);
    // The full image at (4, 4) has its centre at (8, 8); the 4 x 4 result keeps it and spans 6 to
    // 10.
    screen_->DrawImageScaledAlpha(big.get(), 4, 4, 1.0f, 50, true);
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(6, 6, 10, 10));
    Fill(bb(), kBg);
    screen_->DrawImageScaledAlpha(big.get(), 4, 4, 0.5f, 50, false);
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(4, 4, 8, 8));
    // Without centring the top left stays put. Each output pixel stands for a 2 x 2 source block,
    // and the first takes (1, 1) from its block.
    EXPECT_EQ(Get(bb(), 4, 4), mwkKitBlend(kBg, Code(1, 1), 16));
    // A percentage of 0 or below draws nothing.
    Fill(bb(), kBg);
    screen_->DrawImageScaled(big.get(), 4, 4, 0, true);
    screen_->DrawImageScaled(big.get(), 4, 4, -50, false);
    EXPECT_EQ(CountDiffering(bb(), kBg), 0);
}

TEST_F(ScreenFacade, AlphaFormsClipBeforeDrawing) {
    auto strip = Strip();
    Fill(bb(), 0);
    screen_->SetClipRect(1, 1, 16, 16);
    // Frame 0 covers (0, 0) to (2, 2), so the clip leaves just pixel (1, 1). It must show source
    // pixel (1, 1): clipping moves the source start along with the target.
    screen_->DrawFrameAlpha(strip.get(), 0, 0, 0, 0.5f);
    EXPECT_EQ(Drawn(bb()), mwkRect(1, 1, 2, 2));
    EXPECT_EQ(Get(bb(), 1, 1), mwkKitBlend(0, Code(1, 1), mwkKitWeight(255, 128)));
    screen_->ResetClipRect();
    EXPECT_EQ(screen_->GetDisplay()->GetClipRect(), mwkRect(0, 0, 16, 16));
}

TEST_F(ScreenFacade, RectOutlineLiesOnItsOwnEdges) {
    const mwkRect r(2, 2, 6, 5);
    screen_->DrawRect(&r, kColorRed);
    // The right and bottom edges are drawn at x = 6 and y = 5 themselves, so the outline is 5 x 4
    // and has 2 * 5 + 2 * 4 - 4 = 14 pixels.
    EXPECT_EQ(Drawn(bb(), kBg), mwkRect(2, 2, 7, 6));
    EXPECT_EQ(CountDiffering(bb(), kBg), 14);
    EXPECT_EQ(Get(bb(), 6, 5), 0xF800);
    EXPECT_EQ(Get(bb(), 4, 3), kBg);
    Fill(bb(), kBg);
    screen_->DrawLine(0, 0, 3, 0, mwkColor(0, 0, 255, 128));
    // The end point (3, 0) belongs to the line.
    EXPECT_EQ(Get(bb(), 3, 0), mwkKitBlend(kBg, 0x001F, mwkKitWeight(255, 128)));
}

TEST_F(ScreenFacade, FillColoursAreChannelsOver255) {
    const mwkRect px(0, 0, 1, 1);
    struct Case {
        mwkColor colour;
        uint16_t out;
    };
    // Channels lose their low bits to fit 5, 6 and 5 bits: 220 gives 27, 55 and 27. Alpha 128
    // blends at weight 16, and the clear colour leaves the background.
    for (const Case& c :
         {Case{kColorRed, 0xF800}, Case{kColorGreen, 0x07E0}, Case{kColorBlue, 0x001F},
          Case{kColorLightGrey, (220 >> 3) << 11 | (220 >> 2) << 5 | 220 >> 3},
          Case{mwkColor(100, 0, 0, 128), mwkKitBlend(kBg, (100 >> 3) << 11, 16)},
          Case{kColorClear, kBg}}) {
        Fill(bb(), kBg);
        screen_->FillRect(&px, c.colour);
        EXPECT_EQ(Get(bb(), 0, 0), c.out) << int(c.colour.r) << "," << int(c.colour.a);
    }
    // Takes channels from 0 to 1. The clear case ran last and left the background, so the green
    // comes from this call.
    screen_->FillRectFloat(&px, 0, 1, 0, 1.0f);
    EXPECT_EQ(Get(bb(), 0, 0), 0x07E0);
}

TEST_F(ScreenFacade, TextAndStateForwardToTheDisplay) {
    // 'A' is the left 2 x 3 pixels of the picture; the zero record ends the table.
    mwkGlyphRecord table[] = {{'A', 0, 0, 2, 3}, {0, 0, 0, 0, 0}};
    mwkFont font;
    auto picture = std::make_unique<mwkSurface>(4, 3, true);
    FillCoded(*picture->GetAlphaSurface());
    ASSERT_TRUE(font.LoadFontPicture(std::move(picture), table, 0));
    screen_->SetDefaultFont(&font);
    EXPECT_EQ(screen_->GetDefaultFont(), &font);
    // No font is passed, so the default one set above is used. Clear here and white below keep the
    // glyph's own colours, while red recolours it.
    screen_->DrawText("A", 1, 1, kColorClear, nullptr);
    EXPECT_EQ(Get(bb(), 1, 1), Code(0, 0));
    const uint16_t wide[] = {'A', 0};
    screen_->DrawTextW(wide, 5, 1, kColorWhite, nullptr);
    EXPECT_EQ(Get(bb(), 6, 3), Code(1, 2));
    screen_->DrawTextCentered("AA", 10, 8, kColorRed, nullptr);
    // "AA" is 4 wide, so centring on 10 covers x 8 to 11, and 3 rows from 8 end at 11. The check
    // must precede the drawing at rows 14 and 15.
    EXPECT_EQ(Drawn(bb(), kBg).bottom, 11);
    EXPECT_EQ(Get(bb(), 8, 8), 0xF800);
    EXPECT_EQ(Get(bb(), 11, 8), 0xF800);
    EXPECT_EQ(Get(bb(), 12, 8), kBg);

    mwkPoint p(3, 3);
    EXPECT_EQ(screen_->GetMousePos(&p), &p);
    EXPECT_FALSE(screen_->IsFrameLate());
    screen_->SetFullScreen();
    EXPECT_FALSE(screen_->IsWindowed());
    screen_->SetWindowed();
    EXPECT_TRUE(screen_->IsWindowed());
    const uint16_t block[] = {1, 2};
    // The 4 is the row pitch in bytes: two 16-bit pixels.
    screen_->DrawRawPixels(0, 15, 2, 1, 4, block);
    EXPECT_EQ(Get(bb(), 1, 15), 2);
    auto copy = std::make_unique<mwkImage>(2, 1, false);
    const mwkRect src(0, 15, 2, 16);
    screen_->CopyToImage(copy.get(), &src, 0, 0);
    EXPECT_EQ(Get(Kit(*copy), 0, 0), 1);
    screen_->DrawLineAlphaRamp(0, 14, 3, 14, kColorWhite, 1.0f, 1.0f);
    EXPECT_EQ(Get(bb(), 3, 14), mwkBlend565(kBg, 0xFFFF, 255));
    screen_->SetMouseCursorImage(copy.get(), 0, 0);
    screen_->ShowMouseCursor(true);
    // Nothing above drew at (0, 0), so the 1 read there comes from the cursor image's first pixel.
    screen_->PresentFrame(); // mouse at (0, 0) without a window: the cursor lands there
    EXPECT_EQ(Get(bb(), 0, 0), 1);
}

TEST(ScreenColours, NamedColours) {
    EXPECT_EQ(kColorBlack, mwkColor());
    // Clear must differ from black, the default colour, because drawing treats it as no colour at
    // all.
    EXPECT_NE(kColorClear, kColorBlack);
    EXPECT_EQ(kColorWhite, mwkColor(255, 255, 255, 255));
    EXPECT_EQ(kColorLightGrey, mwkColor(220, 220, 220, 255));
    EXPECT_EQ(kColorDarkGrey, mwkColor(50, 50, 50, 255));
    EXPECT_EQ(kColorRed, mwkColor(255, 0, 0, 255));
    EXPECT_EQ(kColorGreen, mwkColor(0, 255, 0, 255));
    EXPECT_EQ(kColorBlue, mwkColor(0, 0, 255, 255));
}

} // namespace
