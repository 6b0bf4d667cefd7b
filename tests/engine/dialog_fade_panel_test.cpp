#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/mwk_display.h"
#include "engine/mwk_events.h"
#include "engine/mwk_fade_panel_dialog.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "platform/clock.h"
#include "platform/headless/headless_window_system.h"
#include "platform/headless/png_writer.h"
#include "platform/platform.h"
#include "scene_fakes.h"

namespace {

using scenefakes::FakeWidget;
using scenefakes::Log;

constexpr int kTile = 16;
// Colour words of the nine tiles, frame n = column + 3 x row.
constexpr uint32_t TileColour(int n) {
    return 0x00101010u * static_cast<uint32_t>(n + 1) | 0x000000C0u;
}
constexpr mwkColor kBackColour(0x40, 0x80, 0xC0, 255);

std::unique_ptr<mwkFrameStrip> MakeTiles() {
    auto sheet = std::make_unique<mwkSurface>(3 * kTile, 3 * kTile, false);
    for (int n = 0; n < 9; ++n) {
        const int x = (n % 3) * kTile, y = (n / 3) * kTile;
        sheet->GetPlainSurface()->FillRect(mwkRect(x, y, x + kTile, y + kTile), TileColour(n));
    }
    return std::make_unique<mwkFrameStrip>(std::move(sheet), 3, 3);
}

uint16_t Native(uint32_t word) {
    return GetScreen()->GetDisplay()->GetBackBuffer().ColorToNative(word);
}

uint16_t PixelAt(int x, int y) {
    const mwkKitSurface& bb = GetScreen()->GetDisplay()->GetBackBuffer();
    return bb.Pixels()[y * (bb.PitchBytes() / 2) + x];
}

class BackScene : public mwkScene {
public:
    void Draw() override {
        const mwkRect all(0, 0, 800, 600);
        GetScreen()->FillRect(&all, kBackColour);
    }
};

// A panel whose contents are a white 4 x 4 square at the panel's centre.
class PanelDialog : public mwkFadePanelDialog {
public:
    PanelDialog(bool fade, mwkFrameStrip* tiles, int32_t width, int32_t height)
        : mwkFadePanelDialog(fade) {
        CreateDialogFrame(tiles, width, height);
    }
    void DrawContents() override {
        ++contents;
        const mwkRect p = GetPanelRect();
        const int cx = (p.left + p.right) / 2, cy = (p.top + p.bottom) / 2;
        const mwkRect square(cx - 2, cy - 2, cx + 2, cy + 2);
        GetScreen()->FillRect(&square, kColorWhite);
    }
    int32_t Result() override { return 7; }
    int contents = 0;
};

// Reports every frame late, so the panel fades at the double step.
class LateWindowSystem final : public plat::IWindowSystem {
public:
    bool Open(const plat::VideoConfig&, plat::IWindowHooks*, std::string*) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    bool SetFullScreen(bool, std::string*) override { return true; }
    bool IsFullScreen() const override { return false; }
    bool PumpFrame(const plat::FrameView*) override { return true; }
    void PumpPending() override {}
    void RequestQuit() override {}
    bool IsQuitRequested() const override { return false; }
    void GetMousePos(int* x, int* y) const override { *x = *y = -1; }
    bool IsLeftButtonDown() const override { return false; }
    bool IsKeyDown(int) const override { return false; }
    void ShowMessageBox(const std::string&, const std::string&) override {}
};

class FadePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetClock(&clock);
        tiles = MakeTiles();
    }
    void OpenScreen(plat::IWindowSystem* system) {
        plat::SetWindowSystem(system);
        ASSERT_NE(CreateScreen(800, 600, "test", true, 16), nullptr);
    }
    void TearDown() override {
        DestroyScreen();
        DestroyEventRouter();
        plat::SetWindowSystem(nullptr);
        plat::SetClock(nullptr);
    }
    // Runs updates until the dialog is done; answers how many it took.
    static int UpdatesToClose(PanelDialog& d, int limit = 100) {
        int n = 0;
        while (!d.IsDone() && n < limit) {
            d.Tick();
            ++n;
        }
        return n;
    }

    plat::ManualClock clock;
    plat::HeadlessWindowSystem hs;
    LateWindowSystem late;
    scenefakes::SceneConfig config;
    std::unique_ptr<mwkFrameStrip> tiles;
    Log log;
};

TEST_F(FadePanelTest, TheFrameIsCentredInWholeTiles) {
    OpenScreen(&hs);
    PanelDialog d(true, tiles.get(), 200, 100); // 13 x 7 tiles
    EXPECT_EQ(d.GetPanelFrame()->GetWidth(), 208);
    EXPECT_EQ(d.GetPanelFrame()->GetHeight(), 112);
    EXPECT_EQ(d.GetPanelRect(), mwkRect(296, 244, 504, 356));
    EXPECT_EQ(d.GetRect(), d.GetPanelRect());
    d.MoveTo(10, 20);
    EXPECT_EQ(d.GetPanelRect(), mwkRect(10, 20, 218, 132));
    d.SetRect(1, 2, 3, 4);
    EXPECT_EQ(d.GetPanelRect(), mwkRect(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(d.GetAlpha(), 0.0f);
    EXPECT_TRUE(d.IsFadingIn());
}

TEST_F(FadePanelTest, FadesInOverTenUpdatesThenOpensItsChildrenAndContents) {
    OpenScreen(&hs);
    PanelDialog d(true, tiles.get(), 100, 100);
    auto& w = *new FakeWidget(1, "w", &log); // the dialog deletes its children
    d.AddChild(&w);
    SetSceneActive(&d, true);
    EXPECT_FALSE(w.input); // off again by the activation of a fading panel
    for (int i = 1; i <= 10; ++i) {
        d.Tick();
        d.Render();
        EXPECT_EQ(w.input, i == 10) << i;
        EXPECT_EQ(d.contents, i == 10 ? 1 : 0) << i;
        EXPECT_EQ(d.IsFadingIn(), i < 10) << i;
    }
    EXPECT_EQ(d.GetAlpha(), 1.0f); // clamped exactly
    SetSceneActive(&d, false);
}

TEST_F(FadePanelTest, ACloseDuringTheFadeInWaitsForItThenFadesOutFromOne) {
    OpenScreen(&hs);
    PanelDialog d(true, tiles.get(), 100, 100);
    auto& w = *new FakeWidget(1, "w", &log); // the dialog deletes its children
    d.AddChild(&w);
    SetSceneActive(&d, true);
    for (int i = 0; i < 3; ++i)
        d.Tick();
    d.CloseDialog();
    for (int i = 3; i < 10; ++i)
        d.Tick();
    EXPECT_EQ(d.GetAlpha(), 1.0f);
    EXPECT_TRUE(w.input);
    d.Tick(); // the first fade-out step takes the children's input away
    EXPECT_FALSE(w.input);
    EXPECT_FLOAT_EQ(d.GetAlpha(), 0.9f);
    EXPECT_EQ(UpdatesToClose(d), 9);
    EXPECT_EQ(d.GetAlpha(), 0.0f);
    SetSceneActive(&d, false);
}

TEST_F(FadePanelTest, LateFramesFadeAtTheDoubleStep) {
    OpenScreen(&late);
    GetScreen()->PresentFrame();
    ASSERT_TRUE(GetScreen()->IsFrameLate());
    PanelDialog d(true, tiles.get(), 100, 100);
    SetSceneActive(&d, true);
    int in = 0;
    while (d.IsFadingIn()) {
        d.Tick();
        ++in;
    }
    EXPECT_EQ(in, 5);
    d.CloseDialog();
    // 1.0 less five single-precision steps of 0.2 stays just above 0: a sixth step closes.
    EXPECT_EQ(UpdatesToClose(d), 6);
    SetSceneActive(&d, false);
}

TEST_F(FadePanelTest, WithoutTheFadeFlagItIsOpenAtOnceAndClosesAtOnce) {
    OpenScreen(&hs);
    PanelDialog d(false, tiles.get(), 100, 100);
    auto& w = *new FakeWidget(1, "w", &log); // the dialog deletes its children
    d.AddChild(&w);
    SetSceneActive(&d, true);
    EXPECT_TRUE(w.input);
    EXPECT_EQ(d.GetAlpha(), 1.0f);
    d.Render();
    EXPECT_EQ(d.contents, 1);
    d.CloseDialog();
    EXPECT_TRUE(d.IsDone());
    SetSceneActive(&d, false);
}

TEST_F(FadePanelTest, ASceneChangeClosesWithoutFadingAndDrawsNothing) {
    OpenScreen(&hs);
    config.sceneId = 0;
    PanelDialog d(false, tiles.get(), 100, 100);
    auto& w = *new FakeWidget(1, "w", &log); // the dialog deletes its children
    d.AddChild(&w);
    SetSceneActive(&d, true);
    config.sceneId = 4;
    d.Render();
    const mwkRect p = d.GetPanelRect();
    EXPECT_EQ(PixelAt(p.left + 1, p.top + 1), 0); // only the black clear
    EXPECT_EQ(d.contents, 0);
    d.Tick();
    EXPECT_TRUE(d.IsDone());
    EXPECT_FALSE(w.input);
    SetSceneActive(&d, false);
}

TEST_F(FadePanelTest, ALiveParentShowsThePanelAtSeventyPerCentAndTheClipCutsOnlyTheFrame) {
    OpenScreen(&hs);
    BackScene scene;
    SetSceneActive(&scene, true);
    PanelDialog d(false, tiles.get(), 100, 100);
    const mwkRect p = d.GetPanelRect();
    d.SetClipRect(p.left, p.top, p.left + 20, p.bottom);
    hs.CloseRequest(hs.FrameNumber()); // one pass
    d.RunModal(&scene, true);
    const plat::FrameView f = hs.LastFrame();
    auto at = [&](int x, int y) { return f.pixels[y * (f.pitchBytes / 2) + x]; };
    const uint16_t cornerLive = at(p.left + 1, p.top + 1);
    const uint16_t clippedAway = at(p.left + 30, p.top + 1);
    const uint16_t centre = at((p.left + p.right) / 2, (p.top + p.bottom) / 2);

    // The same pixels drawn straight: the scene, then tile 8 at 0.7.
    scene.Render();
    GetScreen()->DrawFrameAlpha(tiles.get(), p.left, p.top, 8, 0.7f);
    EXPECT_EQ(cornerLive, PixelAt(p.left + 1, p.top + 1));
    EXPECT_NE(cornerLive, Native(TileColour(8)));
    scene.Render();
    EXPECT_EQ(clippedAway, PixelAt(p.left + 30, p.top + 1)); // the live scene, undimmed
    EXPECT_EQ(centre, Native(0xFFFFFF));                     // contents are not clipped
    EXPECT_EQ(d.contents, 1);
    SetSceneActive(&scene, false);
}

// The whole loop on the headless window: the panel fades in over the veiled scene, ignores a
// click until it is fully shown, then closes on a click and fades out.
TEST_F(FadePanelTest, HeadlessRunFadesInTakesInputWhenShownAndFadesOut) {
    OpenScreen(&hs);
    BackScene scene;
    SetSceneActive(&scene, true);
    PanelDialog d(true, tiles.get(), 200, 100);
    auto& w = *new FakeWidget(1, "w", &log); // the dialog deletes its children
    d.AddChild(&w);
    w.onMouse = [&](int32_t kind) {
        if (kind == eMouseDown) d.CloseDialog();
        return true;
    };
    const mwkRect p = d.GetPanelRect();
    const int f = hs.FrameNumber();
    // Pass k presents frame f + k - 1, then that frame's events arrive; the panel is fully
    // shown from pass 10 on.
    hs.MouseDown(f + 8, 400, 300); // after pass 9: alpha 0.9, no input yet
    hs.MouseUp(f + 8, 400, 300);
    hs.MouseDown(f + 9, 400, 300); // after pass 10: taken
    std::vector<uint16_t> shown, half;
    hs.SetFrameObserver([&](int n, const plat::FrameView& view) {
        std::vector<uint16_t>* keep = n == f + 9 ? &shown : n == f + 4 ? &half : nullptr;
        if (!keep) return;
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x)
                keep->push_back(view.pixels[y * (view.pitchBytes / 2) + x]);
        if (n == f + 9) {
            const std::string png = ::testing::TempDir() + "fade_panel_dialog.png";
            EXPECT_TRUE(plat::WritePng(png, view));
            std::printf("screenshot: %s\n", png.c_str());
        }
    });
    const int before = hs.PresentedFrames();
    EXPECT_EQ(d.RunModal(&scene, false), 7);
    hs.SetFrameObserver(nullptr);
    EXPECT_EQ(hs.PresentedFrames() - before, 20); // 10 in, 10 out
    Log input;
    for (const auto& l : log)
        if (l.find(".draw") == std::string::npos && l.find(".overlay") == std::string::npos)
            input.push_back(l);
    // Activation turns the children on, the fading panel off again at once; the first click
    // (at alpha 0.9) never reaches the widget.
    EXPECT_EQ(input, (Log{"w.off", "w.on", "w.off", "w.on", "w.mouse2", "w.off", "w.off"}));
    EXPECT_EQ(d.contents, 1);

    ASSERT_EQ(shown.size(), 800u * 600u);
    auto px = [&](const std::vector<uint16_t>& v, int x, int y) { return v[y * 800 + x]; };
    // The veil outside the panel, drawn by the display itself as reference.
    scene.Render();
    const mwkRect all(0, 0, 800, 600);
    GetScreen()->FillRectFloat(&all, 0, 0, 0, 0.25f);
    const uint16_t veil = PixelAt(5, 5);
    EXPECT_NE(veil, Native(0xC08040));
    EXPECT_EQ(px(shown, 5, 5), veil);
    EXPECT_EQ(px(shown, p.left - 1, p.top), veil);
    // The frames by place: corners 8 0 5 6, edges 1 3 2 4, middle 7.
    const struct {
        int x, y, frame;
    } places[] = {
        {p.left, p.top, 8},
        {p.right - 1, p.top, 0},
        {p.left, p.bottom - 1, 5},
        {p.right - 1, p.bottom - 1, 6},
        {p.left + kTile, p.top, 1},
        {p.left, p.top + kTile, 3},
        {p.right - 1, p.top + kTile, 2},
        {p.left + kTile, p.bottom - 1, 4},
        {p.left + kTile, p.top + kTile, 7},
    };
    for (const auto& c : places)
        EXPECT_EQ(px(shown, c.x, c.y), Native(TileColour(c.frame))) << c.frame;
    EXPECT_EQ(px(shown, 400, 300), Native(0xFFFFFF)); // the contents
    // Half way in, the panel is see-through and has no contents yet.
    ASSERT_EQ(half.size(), 800u * 600u);
    EXPECT_NE(px(half, p.left, p.top), Native(TileColour(8)));
    EXPECT_NE(px(half, p.left, p.top), veil);
    EXPECT_NE(px(half, 400, 300), Native(0xFFFFFF));
    SetSceneActive(&scene, false);
}

TEST_F(FadePanelTest, HeadlessRunClosesOnASceneChange) {
    OpenScreen(&hs);
    BackScene scene;
    SetSceneActive(&scene, true);
    PanelDialog d(true, tiles.get(), 200, 100);
    auto& w = *new FakeWidget(1, "w", &log); // the dialog deletes its children
    d.AddChild(&w);
    w.onMouse = [&](int32_t) {
        config.sceneId = 1; // the game moves to the main menu
        return true;
    };
    const int f = hs.FrameNumber();
    hs.MouseDown(f + 11, 400, 300); // after pass 12, fully shown
    const int before = hs.PresentedFrames();
    d.RunModal(&scene, false);
    EXPECT_EQ(hs.PresentedFrames() - before, 13);
    EXPECT_EQ(d.GetAlpha(), 1.0f); // closed without fading
    // The last frame: the veiled scene only.
    const plat::FrameView last = hs.LastFrame();
    EXPECT_EQ(last.pixels[300 * (last.pitchBytes / 2) + 400],
              last.pixels[5 * (last.pitchBytes / 2) + 5]);
    SetSceneActive(&scene, false);
}

} // namespace
