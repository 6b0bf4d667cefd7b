// The island event dialog over the running island: a plain and a choice event pictured as they
// open (island_event_plain.png and island_event_choice.png under tests/app/shots/ in the build
// tree), and an event that falls due while a tip pop-up is up nesting inside the pop-up's loop.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/mwk_button.h"
#include "engine/mwk_font.h"
#include "game/statistics.h"
#include "game/tribe_counters.h"
#include "ids/text_ids.h"
#include "island_fixture.h"
#include "platform/headless/headless_window_system.h"
#include "platform/headless/png_writer.h"
#include "platform/window_system.h"
#include "progression/island_events.h"
#include "progression/puzzles.h"
#include "progression/tips.h"
#include "screens/tip_popup.h"

namespace {

using islandtest::IslandFixture;

mwkPoint CentreOf(mwkControl* control) {
    mwkRect r;
    control->GetRect(&r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

mwkRect RectOf(mwkControl* control) {
    mwkRect r;
    control->GetRect(&r);
    return r;
}

// One frame as the window got it.
struct Shot {
    int32_t width = 0, height = 0;
    std::vector<uint16_t> pixels;
    uint16_t At(int32_t x, int32_t y) const { return pixels[y * width + x]; }
    // Pixels of the rectangle that differ from the colour.
    int32_t CountNot(const mwkRect& r, uint16_t colour) const {
        int32_t n = 0;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                n += At(x, y) != colour;
        return n;
    }
    // The texts' pixels: light on the orange panel, which holds hardly any blue.
    int32_t CountInk(const mwkRect& r) const {
        int32_t n = 0;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x) {
                const uint16_t c = At(x, y);
                n += (c >> 11) >= 24 && ((c >> 5) & 63) >= 48 && (c & 31) >= 24;
            }
        return n;
    }
    // Pixels of the rectangle unlike those dx to the side (the panel's lines run across).
    int32_t CountUnlike(const mwkRect& r, int32_t dx) const {
        int32_t n = 0;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                n += At(x, y) != At(x + dx, y);
        return n;
    }
};

// What the dialog looked like when it had opened.
struct Opened {
    bool seen = false;
    Shot shot;
    mwkRect panel;
    mwkPoint title, text;
    mwkRect a, b, ok;
    bool choice = false;
    bool tipShowing = false;
    bool overIsland = false;
    bool liveParent = true;
};

class IslandEventDialogTest : public IslandFixture {
protected:
    void SetUp() override {
        plat::SetWindowSystem(&windows_);
        IslandFixture::SetUp();
        LoadPuzzleGraphics();   // the island draws the puzzles from this test's pictures
        SkipTutorialTips(true); // no tutorial of the island's own gets in the way
        GetGameState()->payload.nextEventTime = 0x7FFFFFFF; // no event until a test wants one
        GetStatusLine().ClearStatusText();
    }
    void TearDown() override {
        windows_.SetFrameObserver(nullptr);
        FreeIslandEventManager();
        IslandFixture::TearDown();
        plat::SetWindowSystem(nullptr);
    }
    void Click(mwkPoint p) {
        const int frame = windows_.FrameNumber();
        windows_.MouseMove(frame, p.x, p.y);
        windows_.MouseDown(frame, p.x, p.y);
        windows_.MouseUp(frame, p.x, p.y);
    }
    static void WritePng(const char* name, const plat::FrameView& view) {
        const std::string dir = std::string(QUILLORY_DATA_DIR) + "/tests/app/shots";
        std::filesystem::create_directories(dir);
        plat::WritePng(dir + "/" + name, view);
    }
    // Each frame: an event dialog that has opened is pictured once, then answered (A, then OK);
    // a tip pop-up is answered once the event is over. Clicks wait a few frames for the last.
    void AnswerEverything(Opened* opened, const char* png) {
        const int giveUp = windows_.FrameNumber() + 3000;
        windows_.SetFrameObserver([=, this](int number, const plat::FrameView& view) {
            if (number > giveUp) windows_.Schedule({number, plat::ScriptedEvent::kClose});
            if (number < nextClick_) return;
            mwkScene* current = GetCurrentScene();
            if (auto* dialog = dynamic_cast<CIslandEventDialog*>(current)) {
                if (dialog->IsFadingIn() || dialog->IsFadingOut() || dialog->IsDone()) return;
                if (dialog != answering_) {
                    answering_ = dialog;
                    chosen_ = false;
                }
                const bool choosing = dialog->GetButtonA() && !chosen_;
                chosen_ = true;
                if (!opened->seen) Record(*dialog, view, opened, png);
                Click(CentreOf(choosing ? dialog->GetButtonA() : dialog->GetButtonOk()));
                nextClick_ = number + 5;
            } else if (auto* popup = dynamic_cast<CTutorialTipPopup*>(current)) {
                if (!opened->seen || popup->IsFadingIn() || popup->IsFadingOut()) return;
                if (popup != lastPopup_) ++popups_;
                lastPopup_ = popup;
                Click(CentreOf(popup->GetOkButton()));
                nextClick_ = number + 5;
            }
        });
    }
    void Record(CIslandEventDialog& dialog, const plat::FrameView& view, Opened* opened,
                const char* png) {
        opened->seen = true;
        opened->shot.width = view.width;
        opened->shot.height = view.height;
        opened->shot.pixels.resize(static_cast<size_t>(view.width) * view.height);
        for (int y = 0; y < view.height; ++y)
            std::memcpy(&opened->shot.pixels[static_cast<size_t>(y) * view.width],
                        reinterpret_cast<const uint8_t*>(view.pixels) + y * view.pitchBytes,
                        static_cast<size_t>(view.width) * 2);
        opened->panel = dialog.GetPanelRect();
        opened->title = dialog.GetTitlePos();
        opened->text = dialog.GetTextPos();
        opened->choice = dialog.GetButtonA() != nullptr;
        if (opened->choice) {
            opened->a = RectOf(dialog.GetButtonA());
            opened->b = RectOf(dialog.GetButtonB());
        }
        opened->ok = RectOf(dialog.GetButtonOk());
        opened->tipShowing = IsTipShowing();
        opened->overIsland = dialog.GetParent() == scene_;
        opened->liveParent = dialog.IsLiveParent();
        if (png) WritePng(png, view);
    }
    static int32_t LineHeight() { return GetTextManager()->GetFont(eFontFirst)->GetLineHeight(); }

    plat::HeadlessWindowSystem windows_;
    int nextClick_ = 0;
    CIslandEventDialog* answering_ = nullptr;
    bool chosen_ = false;
    CTutorialTipPopup* lastPopup_ = nullptr;
    int32_t popups_ = 0; // answered
};

TEST_F(IslandEventDialogTest, APlainEventOpensCentredWithItsTextUnderTheTitle) {
    Put(0, mwkPoint(1300, 1150), 400, 1, "Lune");
    Frame();
    GetFood().food = 500;
    Opened opened;
    AnswerEverything(&opened, "island_event_plain.png");
    ASSERT_TRUE(GetIslandEventManager().ShowEvent(scene_, 2)); // the creeping mold
    ASSERT_TRUE(opened.seen);
    EXPECT_EQ(GetFood().food, 400) << "applied once, at OK";
    EXPECT_FALSE(opened.choice);
    EXPECT_TRUE(opened.overIsland);
    EXPECT_FALSE(opened.liveParent);

    const mwkRect& p = opened.panel;
    EXPECT_LE(std::abs(p.left + p.right - 800), 1);
    EXPECT_LE(std::abs(p.top + p.bottom - 600), 1);
    const int32_t lh = LineHeight();
    EXPECT_EQ(opened.text.y - opened.title.y, 2 * lh) << "no portrait between them";
    EXPECT_EQ(opened.ok.bottom, p.bottom - 20);
    EXPECT_LE(std::abs(opened.ok.left + opened.ok.right - (p.left + p.right)), 1);

    const Shot& s = opened.shot;
    EXPECT_GT(s.CountInk(mwkRect(p.left + 40, opened.title.y, p.right - 40, opened.title.y + lh)),
              40)
        << "the title";
    EXPECT_GT(
        s.CountInk(mwkRect(opened.text.x, opened.text.y, opened.text.x + 432, opened.text.y + lh)),
        150)
        << "the first line of the story";
    EXPECT_EQ(s.CountInk(mwkRect(opened.text.x, opened.title.y + lh + 2, opened.text.x + 432,
                                 opened.text.y - 2)),
              0)
        << "nothing between title and story";
    // The island shows beside the panel, under the veil.
    EXPECT_GT(s.CountNot(mwkRect(0, 200, p.left - 1, 400), 0), (p.left - 1) * 200 / 2);
}

TEST_F(IslandEventDialogTest, AChoiceEventShowsItsVillagerAboveTheStoryAndTwoButtons) {
    CVillager& v = Put(0, mwkPoint(1300, 1150), 400, 1, "Lune");
    Frame();
    GetTechPoints().points = 0;
    Opened opened;
    AnswerEverything(&opened, "island_event_choice.png");
    ASSERT_TRUE(GetIslandEventManager().ShowEvent(scene_, 33)); // faces in the night
    ASSERT_TRUE(opened.seen);
    EXPECT_EQ(GetTechPoints().points, 1000) << "choice A, applied at OK";
    ASSERT_TRUE(opened.choice);

    const mwkRect& p = opened.panel;
    const int32_t lh = LineHeight();
    const mwkPoint feet = v.GetFeetPos();
    const int32_t dy = feet.y - v.GetY();
    EXPECT_EQ(opened.text.y - opened.title.y, 3 * lh + 2 * dy) << "the portrait between them";
    const int32_t a = opened.a.Height();
    EXPECT_EQ(opened.a.top, p.top + p.Height() - (3 * a + a / 2));
    EXPECT_EQ(opened.b.top, p.top + p.Height() - 2 * a);
    EXPECT_EQ(opened.a.left, opened.b.left);
    EXPECT_LE(std::abs(opened.a.left + opened.a.right - (p.left + p.right)), 1);

    const Shot& s = opened.shot;
    // The portrait stands with its feet two line heights and dy under the title, at the
    // panel's middle.
    const int32_t feetY = opened.title.y + 2 * lh + dy;
    const int32_t middle = (p.left + p.right) / 2;
    const mwkRect portrait(middle - 20, feetY - dy, middle + 20, feetY);
    EXPECT_GT(s.CountUnlike(portrait, -150), portrait.Width() * portrait.Height() / 5);
    EXPECT_EQ(s.CountUnlike(mwkRect(middle - 170, feetY - dy, middle - 130, feetY), 300), 0)
        << "beside the portrait the panel is plain";
    EXPECT_GT(
        s.CountInk(mwkRect(opened.text.x, opened.text.y, opened.text.x + 432, opened.text.y + lh)),
        150);
    EXPECT_LT(opened.text.y + lh, opened.a.top);
}

TEST_F(IslandEventDialogTest, AnEventDueUnderATipPopUpNestsInsideItsLoop) {
    for (int32_t slot = 0; slot < 3; ++slot)
        Put(slot, mwkPoint(1250 + 60 * slot, 1150), 400, slot % 2);
    Frame();
    GetGameState()->payload.nextEventTime = 0; // due at the island's next two-second tick
    scene_->SetNextTickTime(0);
    // A tip waiting for the island is held back while the pop-up is up, event or not.
    QueueTip(eTipPuzzleStreamRestored, eSceneIsland, true);
    Opened opened;
    AnswerEverything(&opened, nullptr);
    ShowTip(eTipPuzzleSoapInvented, scene_); // runs until the pop-up is answered
    ASSERT_TRUE(opened.seen) << "the island kept running under the pop-up";
    EXPECT_TRUE(opened.tipShowing) << "the pop-up was still up under the event";
    EXPECT_TRUE(opened.overIsland);
    EXPECT_FALSE(opened.liveParent);
    EXPECT_EQ(GetStatistics().GetEventCount(), 1);
    EXPECT_EQ(popups_, 1) << "answered once the event was over, and no other nested";
    EXPECT_FALSE(IsTipShowing());

    // On the island alone again, the next tick shows the tip that waited.
    scene_->SetNextTickTime(0);
    Frame();
    EXPECT_EQ(popups_, 2);
}

} // namespace
