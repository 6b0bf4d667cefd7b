/*
 * Draws a debug overlay onto an 800 by 600 screen and reads the back buffer to see what was
 * printed. The fixture's font turns each character into a solid block, so a line of text shows as
 * lit pixels at its top left corner. Every test starts from a black screen, which lets any nonzero
 * pixel count as something drawn. Pages count how often they are asked to print, telling a hidden
 * overlay from a shown one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/mwk_display.h"
#include "engine/mwk_events.h"
#include "engine/mwk_font.h"
#include "engine/mwk_screen.h"
#include "game/debug_overlay.h"
#include "game/text_manager.h"
#include "platform/platform.h"

namespace {

// One glyph for every character: a 2 x 4 block, so a drawn line marks its corner.
struct BlockFont {
    // The record with character 0 ends the table. The table is declared before the font, so it is
    // filled first and destroyed last.
    std::vector<mwkGlyphRecord> table = {{'X', 0, 0, 2, 4}, {0, 0, 0, 0, 0}};
    mwkFont font;
    BlockFont() {
        auto picture = std::make_unique<mwkSurface>(2, 4, true);
        mwkKitSurface* alpha = picture->GetAlphaSurface();
        mwkSurfaceLock lock;
        alpha->Lock(&lock);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 2; ++x) {
                // Pixels are 16-bit words while the pitch is in bytes, hence the halving. Each
                // picture pixel takes two words, 255 for full alpha and then its colour, so x = 1
                // uses words 2 and 3 of its row.
                lock.pixels[y * (lock.pitchBytes / 2) + 2 * x] = 255;
                lock.pixels[y * (lock.pitchBytes / 2) + 2 * x + 1] = 0xFFFF;
            }
        alpha->Unlock();
        font.LoadFontPicture(std::move(picture), table.data(), 0);
    }
};

// Prints a fixed number of one-character lines and counts the calls. Tests that only turn pages
// use zero lines.
class Page : public CDebugger {
public:
    Page(CDebugOverlay* overlay, int lines) : overlay_(overlay), lines_(lines) {}
    void PrintDebugPage() override {
        ++prints;
        for (int i = 0; i < lines_; ++i)
            overlay_->PrintLine("%c", 'X');
    }
    int prints = 0;

private:
    CDebugOverlay* overlay_;
    int lines_;
};

class DebugOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = plat::GetWindowSystem();
        // The screen is created and destroyed with no window system set; the previous one returns
        // only after DestroyScreen.
        plat::SetWindowSystem(nullptr);
        CreateScreen(800, 600, "test", true, 16);
        GetScreen()->SetDefaultFont(&font_.font);
        Clear();
    }
    void TearDown() override {
        FreeTextManager();
        // The screem must let go of the font before the fixture's members are destroyed.
        GetScreen()->SetDefaultFont(nullptr);
        DestroyScreen();
        plat::SetWindowSystem(saved_);
    }
    uint16_t Pixel(int x, int y) {
        const mwkKitSurface& bb = GetScreen()->GetDisplay()->GetBackBuffer();
        return bb.Pixels()[y * (bb.PitchBytes() / 2) + x];
    }
    void Clear() {
        const mwkRect all(0, 0, 800, 600);
        GetScreen()->FillRect(&all, kColorBlack);
    }
    // Counts nonblack pixels over the whole screen, so whatever was drawn since the last Clear is
    // included.
    int Lit() {
        int n = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                n += Pixel(x, y) != 0;
        return n;
    }

    CDebugOverlay overlay;
    BlockFont font_;
    plat::IWindowSystem* saved_ = nullptr;
};

TEST_F(DebugOverlayTest, WithoutPagesNothingShows) {
    // F5 is consumed even though there is no page to show.
    EXPECT_TRUE(overlay.OnKey(eKey_F5));
    EXPECT_FALSE(overlay.IsShown());
    overlay.Draw();
    EXPECT_EQ(Lit(), 0);
    // Paging with no page keeps the index in range for the first page added later.
    EXPECT_TRUE(overlay.OnKey(eKey_Down));
    EXPECT_TRUE(overlay.OnKey(eKey_Up));
    EXPECT_EQ(overlay.GetCurrentPage(), 0);
    Page page(&overlay, 1);
    overlay.AddPage(&page);
    overlay.OnKey(eKey_Down);
    EXPECT_EQ(overlay.GetCurrentPage(), 0);
    overlay.OnKey(eKey_F5);
    overlay.Draw();
    EXPECT_EQ(page.prints, 1);
    EXPECT_FALSE(overlay.OnKey(eKey_Left));
    EXPECT_FALSE(overlay.OnMouse(eMouseDown, 0, 0));
    EXPECT_FALSE(overlay.OnSystem(eControlClicked, 1));
}

TEST_F(DebugOverlayTest, PagesWrapBothWaysAndANinthIsRefused) {
    std::vector<Page> pages(9, Page(&overlay, 0));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(overlay.AddPage(&pages[static_cast<size_t>(i)]));
    // Up moves to the next page: with three pages it goes 0, 1, 2 and then wraps to 0. Down from 0
    // wraps back to 2.
    overlay.OnKey(eKey_Up);
    overlay.OnKey(eKey_Up);
    EXPECT_EQ(overlay.GetCurrentPage(), 2);
    overlay.OnKey(eKey_Up);
    EXPECT_EQ(overlay.GetCurrentPage(), 0);
    overlay.OnKey(eKey_Down);
    EXPECT_EQ(overlay.GetCurrentPage(), 2);
    for (int i = 3; i < 8; ++i)
        EXPECT_TRUE(overlay.AddPage(&pages[static_cast<size_t>(i)]));
    EXPECT_FALSE(overlay.AddPage(&pages[8]));
    EXPECT_EQ(overlay.GetPageCount(), 8);
    overlay.Reset();
    EXPECT_EQ(overlay.GetPageCount(), 0);
    EXPECT_EQ(overlay.GetCurrentPage(), 0);
}

TEST_F(DebugOverlayTest, LinesGoDownSixteenPixelsFromTheTopOfThePage) {
    Page page(&overlay, 5);
    overlay.AddPage(&page);
    overlay.Draw();
    EXPECT_EQ(page.prints, 0) << "hidden: only the F5 hint";
    // The hint sits at row 16 and its glyphs are four rows high, so row 32 stays black until the
    // overlay is shown.
    EXPECT_NE(Pixel(400, 16), 0);
    const int hint = Lit();
    EXPECT_GT(hint, 0);
    EXPECT_EQ(Pixel(400, 32), 0);

    overlay.OnKey(eKey_F5);
    EXPECT_TRUE(overlay.IsShown());
    // Without this the hint from the first Draw would still be lit and mix with the second one's
    // pixels.
    Clear();
    overlay.Draw();
    EXPECT_EQ(page.prints, 1);
    // Five lines start at row 160 and step by 16, so the last is at 160 + 4 * 16 = 224. The cursor
    // is left at 240, where a sixth would go.
    for (int y : {160, 176, 192, 208, 224})
        EXPECT_EQ(Pixel(200, y), 0xFFFF) << y;
    EXPECT_EQ(Pixel(200, 240), 0);
    EXPECT_EQ(overlay.GetCursor(), mwkPoint(200, 240));
    EXPECT_NE(Pixel(400, 32), 0);
    EXPECT_NE(Pixel(400, 48), 0);
    overlay.OnKey(eKey_F5);
    EXPECT_FALSE(overlay.IsShown());
}

TEST_F(DebugOverlayTest, PrintsWithTheTextManagersFirstFont) {
    // A font of one glyph 1 pixel wide, where the screen's default font is 2 wide.
    auto* first = new mwkFont();
    // Static because the font is handed to the text manager, which lives until TearDown, after
    // this function's locals are gone.
    static mwkGlyphRecord table[] = {{'X', 0, 0, 1, 4}, {0, 0, 0, 0, 0}};
    auto picture = std::make_unique<mwkSurface>(1, 4, true);
    mwkSurfaceLock lock;
    picture->GetAlphaSurface()->Lock(&lock);
    for (int y = 0; y < 4; ++y) {
        lock.pixels[y * (lock.pitchBytes / 2)] = 255;
        lock.pixels[y * (lock.pitchBytes / 2) + 1] = 0xFFFF;
    }
    picture->GetAlphaSurface()->Unlock();
    first->LoadFontPicture(std::move(picture), table, 0);
    GetTextManager()->SetFont(eFontFirst, first);
    // A new overlay's cursor is at the origin, so a line printed without Draw or a page lands at
    // pixel (0, 0).
    overlay.PrintLine("X");
    EXPECT_EQ(Pixel(0, 0), 0xFFFF);
    EXPECT_EQ(Pixel(1, 0), 0) << "one pixel wide: the first font's glyph";
}

} // namespace
