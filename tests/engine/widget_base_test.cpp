#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/mwk_tiled_frame.h"
#include "engine/mwk_tooltip.h"
#include "engine/mwk_widget.h"
#include "widget_test_support.h"

using namespace widgettest;

namespace {

constexpr uint16_t kBg = 0x4208;

// Frame n is coloured (n + 1) << 11, so a pixel names the frame it came from.
std::unique_ptr<mwkFrameStrip> NineTiles(int tile) {
    std::vector<uint16_t> colours;
    for (int n = 0; n < 9; ++n)
        colours.push_back(static_cast<uint16_t>((n + 1) << 11));
    auto strip = SolidStrip(tile, tile, colours);
    // SolidStrip lays frames in one row; the frame grid is 3 x 3 only in its numbering.
    return strip;
}

int FrameAt(uint16_t pixel) {
    return (pixel >> 11) - 1;
}

class TiledFrameTest : public ScreenTest {};

TEST_F(TiledFrameTest, SizesRoundUpToWholeTilesAndAtLeastTwo) {
    auto strip = NineTiles(16);
    struct Case {
        int w, h, columns, rows;
    } cases[] = {{1, 1, 2, 2}, {33, 10, 3, 2},  {32, 32, 2, 2},  {48, 49, 3, 4},
                 {0, 0, 2, 2}, {-40, -1, 2, 2}, {160, 16, 10, 2}};
    for (const Case& c : cases) {
        mwkTiledFrame frame(strip.get(), c.w, c.h);
        EXPECT_EQ(frame.GetColumns(), c.columns) << c.w;
        EXPECT_EQ(frame.GetRows(), c.rows) << c.h;
        EXPECT_EQ(frame.GetWidth(), c.columns * 16);
        EXPECT_EQ(frame.GetHeight(), c.rows * 16);
    }
    mwkTiledFrame frame(strip.get(), 1, 1);
    frame.Resize(33, 10);
    EXPECT_EQ(frame.GetWidth(), 48);
    mwkTiledFrame none(nullptr, 100, 100);
    EXPECT_EQ(none.GetWidth(), 0);
    none.Draw(0, 0, 1.0f); // nothing to draw, and no crash
}

TEST_F(TiledFrameTest, EachPlaceGetsItsFrame) {
    auto strip = NineTiles(4);
    ClearScreen(kBg);
    mwkTiledFrame frame(strip.get(), 16, 12); // 4 x 3 tiles
    frame.Draw(10, 20, 1.0f);
    const int expected[3][4] = {{8, 1, 1, 0}, {3, 7, 7, 2}, {5, 4, 4, 6}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(FrameAt(Pixel(10 + column * 4 + 1, 20 + row * 4 + 2)), expected[row][column])
                << row << "," << column;
    EXPECT_EQ(CountOther(mwkRect(10, 20, 26, 32), kBg), 16 * 12);
    EXPECT_EQ(CountOther(mwkRect(0, 0, 800, 600), kBg), 16 * 12);

    // Two by two: corners only.
    ClearScreen(kBg);
    mwkTiledFrame small(strip.get(), 1, 1);
    small.Draw(0, 0, 1.0f);
    EXPECT_EQ(FrameAt(Pixel(0, 0)), 8);
    EXPECT_EQ(FrameAt(Pixel(4, 0)), 0);
    EXPECT_EQ(FrameAt(Pixel(0, 4)), 5);
    EXPECT_EQ(FrameAt(Pixel(4, 4)), 6);

    // The alpha reaches every tile.
    ClearScreen(0);
    small.Draw(0, 0, 0.5f);
    EXPECT_NE(Pixel(0, 0), 0);
    EXPECT_NE(Pixel(0, 0), 9 << 11);
}

// A picture held by a lookup is asked for at each draw, so one freed and loaded again in
// between is drawn as it is now, and none is drawn as nothing.
mwkFrameStrip* gHeldTiles = nullptr;
mwkFrameStrip* HeldTiles(int32_t) {
    return gHeldTiles;
}

TEST_F(TiledFrameTest, AHeldPictureIsAskedForAtEachDraw) {
    auto first = NineTiles(4);
    gHeldTiles = first.get();
    mwkTiledFrame frame(mwkHeldFrames(&HeldTiles, 7), 16, 12);
    first.reset();
    auto again = SolidStrip(4, 4, std::vector<uint16_t>(9, 0x07e0));
    gHeldTiles = again.get();
    ClearScreen(kBg);
    frame.Draw(10, 20, 1.0f);
    EXPECT_EQ(Pixel(11, 22), 0x07e0);
    EXPECT_EQ(CountOther(mwkRect(0, 0, 800, 600), kBg), 16 * 12);
    gHeldTiles = nullptr;
    ClearScreen(kBg);
    frame.Draw(10, 20, 1.0f);
    EXPECT_EQ(CountOther(mwkRect(0, 0, 800, 600), kBg), 0);
}

// Tiles of soft alpha over a patterned screen: the panel drawn at once gives the pixels that
// its tiles give drawn one by one, at every opacity, cut by the screen's edges and by a clip
// rect, and again after the tiles' picture changed.
TEST_F(TiledFrameTest, APanelGivesThePixelsOfItsTilesDrawnOneByOne) {
    constexpr int kTile = 20;
    auto sheet = std::make_unique<mwkSurface>(kTile * 9, kTile, true);
    mwkKitSurface* kit = sheet->GetAlphaSurface(); // the strip's from here on
    auto paintTiles = [&](int seed) {
        mwkSurfaceLock lock;
        ASSERT_TRUE(kit->Lock(&lock));
        for (int y = 0; y < lock.height; ++y)
            for (int x = 0; x < lock.width; ++x) {
                uint16_t* p = lock.pixels + y * (lock.pitchBytes / 2) + x * 2;
                p[0] = static_cast<uint16_t>((x * 7 + y * 13 + seed) % 300); // clear to past solid
                p[1] = static_cast<uint16_t>(x * 331 + y * 97 + seed * 5);
            }
        kit->Unlock();
    };
    paintTiles(0);
    mwkFrameStrip strip(std::move(sheet), 9, 1);
    mwkSurface* tiles = strip.GetSurface();
    auto pattern = [&] {
        mwkKitSurface& bb = BackBuffer();
        mwkSurfaceLock lock;
        bb.Lock(&lock);
        for (int y = 0; y < lock.height; ++y)
            for (int x = 0; x < lock.width; ++x)
                lock.pixels[y * (lock.pitchBytes / 2) + x] =
                    static_cast<uint16_t>(x * 37 ^ y * 151);
        bb.Unlock();
    };
    auto screenWords = [&] {
        const mwkKitSurface& bb = BackBuffer();
        return std::vector<uint16_t>(bb.Pixels(), bb.Pixels() + 600 * (bb.PitchBytes() / 2));
    };
    const struct Case {
        int w, h, x, y;
        float alpha;
        bool clip;
    } cases[] = {
        {802, 100, -1, 0, 0.7f, true},     {120, 80, 300, 200, 1.0f, false},
        {200, 60, -50, -30, 0.35f, false}, {160, 100, 700, 540, 1.0f, true},
        {40, 40, 10, 10, 0.0f, false},
    };
    std::vector<std::unique_ptr<mwkTiledFrame>> frames;
    for (const Case& c : cases)
        frames.push_back(std::make_unique<mwkTiledFrame>(&strip, c.w, c.h));
    for (int round = 0; round < 2; ++round) {
        if (round == 1) paintTiles(11); // after the panels were made from the first picture
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            mwkTiledFrame& frame = *frames[i];
            for (int draw = 0; draw < 2; ++draw) { // made, then kept
                mwkScreen* screen = GetScreen();
                pattern();
                if (c.clip) screen->SetClipRect(8, 5, 790, 560);
                for (int row = 0; row < frame.GetRows(); ++row)
                    for (int column = 0; column < frame.GetColumns(); ++column) {
                        const int band = row == 0 ? 0 : row == frame.GetRows() - 1 ? 2 : 1;
                        const int side = column == 0 ? 0 : column == frame.GetColumns() - 1 ? 2 : 1;
                        const int kFrame[3][3] = {{8, 1, 0}, {3, 7, 2}, {5, 4, 6}};
                        screen->DrawFrameAlpha(&strip, c.x + column * kTile, c.y + row * kTile,
                                               kFrame[band][side], c.alpha);
                    }
                const std::vector<uint16_t> tileByTile = screenWords();
                pattern();
                frame.Draw(c.x, c.y, c.alpha);
                if (c.clip) screen->ResetClipRect();
                EXPECT_TRUE(screenWords() == tileByTile)
                    << c.w << "x" << c.h << " at " << c.x << "," << c.y << " round " << round
                    << " draw " << draw;
            }
            EXPECT_EQ(strip.GetSurface(), tiles);
        }
    }
}

// A renderer that draws nothing and tells what it was asked.
class FakeRenderer : public mwkFrameRenderer {
public:
    void Resize(int32_t w, int32_t h) override { resized = mwkPoint(w, h); }
    int32_t GetWidth() override { return 41; }
    int32_t GetHeight() override { return 31; }
    void Draw(int32_t x, int32_t y, float alpha) override {
        drawnAt = mwkPoint(x, y);
        drawnAlpha = alpha;
        ++draws;
    }
    mwkPoint resized{-1, -1};
    mwkPoint drawnAt{-1, -1};
    float drawnAlpha = 0.0f;
    int draws = 0;
};

class TooltipTest : public ScreenTest {
protected:
    // A widget at (100, 100)-(200, 150) with the tooltip "HI", hovering from (x, y) at now.
    std::unique_ptr<mwkWidget> Hovered(int x, int y, mwkFrameRenderer* renderer = nullptr) {
        auto w = std::make_unique<mwkWidget>(7, mwkRect(100, 100, 200, 150), nullptr, "HI",
                                             kColorClear, nullptr, renderer);
        hs.SetMousePos(x, y);
        w->StartTooltip(x, y);
        return w;
    }
};

TEST_F(TooltipTest, FollowsThePointerUntilTheDelayThenStays) {
    auto w = Hovered(110, 110);
    mwkTooltip* t = w->GetTooltip();
    EXPECT_EQ(t->GetDeadline(), 500u);
    EXPECT_EQ(t->GetPosition(), mwkPoint(144, 140));
    EXPECT_EQ(t->GetTextRect(), mwkRect(-2, -2, TestFont::Width(2) + 2, 9 + 2));

    ClearScreen(kBg);
    clock.AdvanceMillis(200);
    hs.SetMousePos(120, 115);
    w->StartTooltip(120, 115); // a rest after a small move keeps the first deadline
    w->DrawOverlay();
    EXPECT_EQ(t->GetDeadline(), 500u);
    EXPECT_EQ(t->GetPosition(), mwkPoint(154, 145));
    clock.AdvanceMillis(299); // 499
    hs.SetMousePos(130, 120);
    w->DrawOverlay();
    EXPECT_EQ(t->GetPosition(), mwkPoint(164, 150));
    EXPECT_EQ(CountOther(mwkRect(0, 0, 800, 600), kBg), 0) << "nothing shows before the delay";

    clock.AdvanceMillis(1); // 500: shown where the pointer was in the last frame before
    hs.SetMousePos(140, 125);
    w->DrawOverlay();
    EXPECT_EQ(t->GetPosition(), mwkPoint(164, 150));
    // Text rect (162, 148)-(177, 161) grown by 8.
    const mwkRect box(154, 140, 185, 169);
    EXPECT_NE(Pixel(box.left, box.top), kBg);
    EXPECT_NE(Pixel(box.right - 1, box.bottom - 1), kBg);
    EXPECT_EQ(Pixel(box.left - 1, box.top), kBg);
    EXPECT_EQ(Pixel(box.left, box.top - 1), kBg);
    EXPECT_EQ(CountOther(mwkRect(0, 0, 800, 600), kBg), box.Width() * box.Height());
    // Border (0, 0, 0, 102) and fill (255, 255, 255, 153), and black text at the text rect.
    EXPECT_LT(Pixel(box.left, box.top), kBg);
    EXPECT_GT(Pixel(box.left + 2, box.top + 2), kBg);
    EXPECT_EQ(Pixel(162 + 0, 148 + 1), 0) << "the H's first column";

    w->HideTooltip();
    ClearScreen(kBg);
    w->DrawOverlay();
    EXPECT_EQ(CountOther(mwkRect(0, 0, 800, 600), kBg), 0);
    w->StartTooltip(150, 120); // a new rest starts a new delay
    EXPECT_EQ(t->GetDeadline(), 1000u);
}

TEST_F(TooltipTest, KeptWholeOnTheScreen) {
    auto w = Hovered(790, 590);
    clock.AdvanceMillis(500);
    ClearScreen(kBg);
    w->DrawOverlay();
    const int boxWidth = TestFont::Width(2) + 4 + 16;
    const int boxHeight = 9 + 4 + 16;
    EXPECT_NE(Pixel(799, 599), kBg);
    EXPECT_NE(Pixel(800 - boxWidth, 600 - boxHeight), kBg);
    EXPECT_EQ(Pixel(800 - boxWidth - 1, 599), kBg);
    EXPECT_EQ(Pixel(799, 600 - boxHeight - 1), kBg);
    EXPECT_EQ(CountOther(mwkRect(0, 0, 800, 600), kBg), boxWidth * boxHeight);
}

TEST_F(TooltipTest, AFrameRendererHoldsTheTextCentred) {
    FakeRenderer renderer;
    auto w = Hovered(760, 100, &renderer);
    clock.AdvanceMillis(500);
    ClearScreen(kBg);
    w->DrawOverlay();
    const int textWidth = TestFont::Width(2) + 4, textHeight = 13;
    EXPECT_EQ(renderer.resized, mwkPoint(textWidth, textHeight));
    EXPECT_EQ(renderer.drawnAt, mwkPoint(800 - 41, 130)) << "moved in from the right edge";
    EXPECT_FLOAT_EQ(renderer.drawnAlpha, 1.0f);
    const int textLeft = 800 - 41 + (41 - textWidth) / 2;
    const int textTop = 130 + (31 - textHeight) / 2;
    EXPECT_EQ(Pixel(textLeft, textTop + 1), 0) << "the H";
    EXPECT_EQ(Pixel(textLeft - 1, textTop + 1), kBg);
}

TEST_F(TooltipTest, NoTextNoTooltipAndTheSwitches) {
    mwkWidget plain(3);
    EXPECT_FALSE(plain.GetTooltip()->IsEnabled());
    EXPECT_FALSE(plain.GetTooltip()->HasText());
    plain.StartTooltip(10, 10);
    clock.AdvanceMillis(1000);
    ClearScreen(kBg);
    plain.DrawOverlay();
    plain.SetTooltipText(""); // enabled now, but an empty narrow text is no text
    EXPECT_TRUE(plain.GetTooltip()->IsEnabled());
    EXPECT_FALSE(plain.GetTooltip()->HasText());
    plain.DrawOverlay();
    EXPECT_EQ(CountOther(mwkRect(0, 0, 800, 600), kBg), 0);

    auto w = Hovered(100, 100);
    clock.AdvanceMillis(500);
    ShowTooltips(false);
    w->DrawOverlay();
    w->EnableTooltip(false);
    ShowTooltips(true);
    w->DrawOverlay();
    EXPECT_EQ(CountOther(mwkRect(0, 0, 800, 600), kBg), 0);
    w->EnableTooltip(true);
    w->DrawOverlay();
    EXPECT_GT(CountOther(mwkRect(0, 0, 800, 600), kBg), 0);
}

TEST_F(TooltipTest, TextSettersAndDefaults) {
    SetDefaultTooltipDelay(100);
    SetDefaultTooltipOffset(5, 6);
    mwkWidget w(1);
    w.SetTooltipText("AB", mwkColor(200, 0, 0, 255), &testFont.font);
    mwkTooltip* t = w.GetTooltip();
    EXPECT_EQ(t->GetDelay(), 100);
    EXPECT_EQ(t->GetOffset(), mwkPoint(5, 6));
    EXPECT_EQ(t->GetTextColor(), mwkColor(200, 0, 0, 255));
    // Arguments not given keep what the tooltip has.
    w.SetTooltipText("ABC");
    EXPECT_EQ(t->GetTextColor(), mwkColor(200, 0, 0, 255));
    EXPECT_EQ(t->GetFont(), &testFont.font);
    EXPECT_STREQ(t->GetText(), "ABC");
    EXPECT_EQ(t->GetTextRect().right, TestFont::Width(3) + 2);
    // Given straight to the tooltip, the transparent colour means black.
    t->SetText("A", kColorClear, nullptr, nullptr);
    EXPECT_EQ(t->GetTextColor(), kColorBlack);
    // A wide text is kept even when empty, and measured.
    const uint16_t wide[] = {'A', 'B', 'C', 'D', 0};
    w.SetTooltipTextW(wide);
    EXPECT_TRUE(t->IsWide());
    EXPECT_EQ(t->GetTextRect().right, TestFont::Width(4) + 2);
    const uint16_t empty[] = {0};
    w.SetTooltipTextW(empty);
    EXPECT_TRUE(t->HasText());
    // Several lines measure their widest line and every line's height.
    w.SetTooltipText("A\nABCDE");
    EXPECT_EQ(t->GetTextRect(), mwkRect(-2, -2, TestFont::Width(5) + 2, 18 + 2));
    w.SetTooltipDelay(250);
    EXPECT_EQ(t->GetDelay(), 250);
}

TEST_F(TooltipTest, ItsOwnListenerHoversInsideAndHidesOutsideOrWhilePressed) {
    RecordingScene scene;
    scene.SetRect(100, 50, 400, 300);
    mwkWidget w(2, mwkRect(0, 0, 60, 40), &scene, "A", kColorClear, nullptr, nullptr);
    w.EnableInput(true);
    EXPECT_TRUE(GetEventRouter()->IsRegistered(w.GetTooltip()));
    EXPECT_FALSE(PostMouseEvent(eMouseMove, 150, 80));
    EXPECT_TRUE(w.GetTooltip()->IsHovering());
    EXPECT_EQ(w.GetTooltip()->GetPosition(), mwkPoint(50 + 34, 30 + 30)) << "scene-relative";
    PostMouseEvent(eMouseMove, 161, 80); // 61 is outside; the right edge (60) is inside
    EXPECT_FALSE(w.GetTooltip()->IsHovering());
    PostMouseEvent(eMouseMove, 160, 90);
    EXPECT_TRUE(w.GetTooltip()->IsHovering());
    hs.MouseDown(hs.FrameNumber(), 160, 90);
    hs.PumpPending(); // the press itself hides it
    EXPECT_FALSE(w.GetTooltip()->IsHovering());
    w.EnableInput(false);
    EXPECT_FALSE(GetEventRouter()->IsRegistered(w.GetTooltip()));
}

TEST_F(TooltipTest, TheBaseWidgetPlacesItsHoverRect) {
    RecordingScene scene;
    scene.SetRect(100, 50, 400, 300);
    mwkWidget w(2, mwkRect(10, 20, 70, 60), &scene, "A", kColorClear, nullptr, nullptr);
    w.MoveTo(30, 40);
    EXPECT_EQ(w.GetTooltip()->GetHoverRect(), mwkRect(30, 40, 90, 80));
    mwkRect r;
    w.GetRect(&r);
    EXPECT_EQ(r, mwkRect(130, 90, 190, 130));
    EXPECT_EQ(w.GetWidth(), 60);
    EXPECT_EQ(w.GetHeight(), 40);
    EXPECT_EQ(w.GetTooltip()->GetId(), 2);
}

} // namespace
