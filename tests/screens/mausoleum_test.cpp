// The mausoleum: the wall's size and scrolling by the number of dead, the hits on the graves'
// own pictures, hovering and dragging, the way back to the island, a grave opening its
// gravestone whose new epitaph is saved, and pictures of the wall with 0, 15 and 40 dead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dead_fixture.h"
#include "engine/mwk_button.h"
#include "engine/mwk_image.h"
#include "game/status_line.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "screens/gravestone_dialog.h"
#include "screens/mausoleum_scene.h"

namespace {

using deadtest::DeadTest;

constexpr int kUp = 1, kDown = 2;

class MausoleumTest : public DeadTest {
protected:
    void SetUp() override {
        DeadTest::SetUp();
        scene_ = std::make_unique<CMausoleumScene>();
    }
    void TearDown() override {
        if (scene_->IsActive()) SetSceneActive(scene_.get(), false);
        scene_.reset();
        DeadTest::TearDown();
    }
    void Enter() {
        if (scene_->IsActive()) SetSceneActive(scene_.get(), false);
        GetGameState()->SetScene(eSceneMausoleum);
        SetSceneActive(scene_.get(), true);
    }
    // A point of the graves' picture that shows (or not), from its top-left corner, at or
    // below row minY.
    static mwkPoint PicturePoint(bool opaque, int minY = 0) {
        mwkImage* picture = GetImageBank()->GetImage(eImage_Graves);
        for (int y = minY; y < picture->GetHeight(); ++y)
            for (int x = 0; x < picture->GetWidth(); ++x)
                if (picture->IsOpaqueAt(x, y) == opaque) return {x, y};
        ADD_FAILURE() << "no such point";
        return {0, 0};
    }
    // That point of grave i on the screen.
    mwkPoint OnGrave(int i, mwkPoint inPicture) const {
        const int left = scene_->ColumnCentre(i % 5) - scene_->GetGraveWidth() / 2;
        return {left + inPicture.x, scene_->RowTop(i / 5) + inPicture.y};
    }
    std::string Status() const { return GetStatusLine().GetStatusText(); }
    // Pixels of two frames that differ within r.
    static int Differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b,
                         const mwkRect& r) {
        int n = 0;
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, 600); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, 800); ++x)
                if (a.at(static_cast<size_t>(y) * 800 + x) !=
                    b.at(static_cast<size_t>(y) * 800 + x))
                    ++n;
        return n;
    }

    std::unique_ptr<CMausoleumScene> scene_;
};

struct WallCase {
    int dead;
    int content, range;
    bool arrows;
    int knobBottom; // when it scrolls
};

TEST_F(MausoleumTest, TheWallHasAtLeastThreeRowsAndScrollsOnlyWhenTaller) {
    ASSERT_EQ(scene_->GetRowHeight(), 140); // the generated grave is 150 high
    EXPECT_EQ(scene_->GetViewRect(), mwkRect(13, 31, 13 + 5 * 144, 600));
    const WallCase cases[] = {
        {0, 505, -64, false, 0},
        {15, 505, -64, false, 0},
        {16, 645, 76, true, 110 + (376 - 76) + 2},
        {40, 1205, 636, true, 110 + 16 + 2}, // the shortest knob: twice its 8-pixel top
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.dead);
        GetMemorialList().ClearMemorials();
        BuryMany(c.dead);
        scene_ = std::make_unique<CMausoleumScene>();
        Enter();
        EXPECT_EQ(scene_->GetDeadCount(), c.dead);
        EXPECT_EQ(scene_->GetContentHeight(), c.content);
        EXPECT_EQ(scene_->GetScrollRange(), c.range);
        EXPECT_EQ(scene_->FindChild(kUp) != nullptr, c.arrows);
        EXPECT_EQ(scene_->FindChild(kDown) != nullptr, c.arrows);
        EXPECT_EQ(scene_->GetKnobRect().top, 110);
        if (c.arrows) {
            EXPECT_EQ(scene_->GetKnobRect().bottom, c.knobBottom);
        }
        SetSceneActive(scene_.get(), false);
    }
}

TEST_F(MausoleumTest, ScrollingHoldsTheWallInItsRangeAndTheKnobFollowsAtTheTracksRatio) {
    BuryMany(40);
    Enter();
    struct Step {
        int kind; // 0 Scroll, else the arrow clicked
        int pixels;
        int offset, knobTop;
    };
    // Knob travel: 110 .. 470 for the range 636, integer division.
    const Step steps[] = {
        {0, 318, 318, 290}, {0, 1000, 636, 470},  {0, -100, 536, 413},
        {0, -1000, 0, 110}, {kDown, 0, 140, 189}, {kDown, 0, 280, 268},
        {kUp, 0, 140, 189}, {kUp, 0, 0, 110},     {kUp, 0, 0, 110},
    };
    for (const Step& s : steps) {
        if (s.kind == 0)
            scene_->Scroll(s.pixels);
        else
            scene_->OnSystem(eControlClicked, s.kind);
        EXPECT_EQ(scene_->GetScrollOffset(), s.offset) << s.kind << " " << s.pixels;
        EXPECT_EQ(scene_->GetKnobRect().top, s.knobTop) << s.kind << " " << s.pixels;
        EXPECT_EQ(scene_->GetKnobRect().Height(), 18);
    }
}

// The arrows stay once made; on a wall that fits they move nothing (the knob's place would
// divide by a range of 0 or below).
TEST_F(MausoleumTest, AWallThatFitsKeepsItsArrowsAndTheyMoveNothing) {
    BuryMany(40);
    Enter();
    scene_->Scroll(200);
    SetSceneActive(scene_.get(), false);
    GetMemorialList().ClearMemorials();
    BuryMany(3);
    Enter();
    EXPECT_EQ(scene_->GetScrollOffset(), 0) << "every entry starts at the top";
    EXPECT_LT(scene_->GetScrollRange(), 0);
    ASSERT_NE(scene_->FindChild(kUp), nullptr);
    const mwkRect knob = scene_->GetKnobRect();
    scene_->OnSystem(eControlClicked, kDown);
    scene_->Scroll(50);
    EXPECT_EQ(scene_->GetScrollOffset(), 0);
    EXPECT_EQ(scene_->GetKnobRect(), knob);
    Frame(scene_.get());
}

TEST_F(MausoleumTest, HoverShowsTheEpitaphOnTheGravesOwnPixels) {
    for (int i = 0; i < 3; ++i)
        Bury(i);
    std::strcpy(GetMemorialList().GetMemorial(2)->eulogy, "");
    Enter();
    // Below the rows where a row's picture overlaps the one above (edges included), which is
    // walked first.
    const mwkPoint solid = PicturePoint(true, 11), clear = PicturePoint(false, 11);
    struct Case {
        const char* name;
        mwkPoint at;
        int grave;
        std::string status;
    };
    const Case cases[] = {
        {"a grave with a record", OnGrave(0, solid), 0, GetMemorialList().GetMemorial(0)->eulogy},
        {"an emptied epitaph", OnGrave(2, solid), 2, ""},
        {"a grave of the wall without one", OnGrave(14, solid), 14, "This grave is empty."},
        {"between the graves", OnGrave(1, clear), CMausoleumScene::kNoGrave, ""},
        {"below the wall's bottom bar", {200, 560}, CMausoleumScene::kOffGraves, ""},
        {"outside the view", {760, 300}, CMausoleumScene::kOffGraves, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetStatusLine().SetStatusTextRaw("before");
        EXPECT_EQ(scene_->GraveAtPoint(c.at.x, c.at.y), c.grave);
        EXPECT_FALSE(scene_->OnMouse(eMouseMove, c.at.x, c.at.y));
        EXPECT_EQ(Status(), c.status);
    }
}

TEST_F(MausoleumTest, AGraveCutByTheViewTopAnswersOnlyOnItsVisiblePart) {
    BuryMany(40);
    Enter();
    scene_->Scroll(100); // row 0's top is now 51 - 100 = -49, the view starts at 31
    const mwkPoint low = PicturePoint(true, 31 + 49);
    const mwkPoint seen = OnGrave(2, low);
    ASSERT_GE(seen.y, 31);
    EXPECT_EQ(scene_->GraveAtPoint(seen.x, seen.y), 2);
    const mwkPoint hidden = OnGrave(2, PicturePoint(true, 0));
    ASSERT_LT(hidden.y, 31);
    EXPECT_EQ(scene_->GraveAtPoint(hidden.x, hidden.y), CMausoleumScene::kOffGraves);
}

TEST_F(MausoleumTest, PressingBetweenGravesDragsTheWallAndOnTheKnobDragsTheKnob) {
    BuryMany(40);
    Enter();
    const mwkPoint between = OnGrave(6, PicturePoint(false, 11));
    scene_->OnMouse(eMouseDown, between.x, between.y);
    EXPECT_TRUE(scene_->IsDraggingWall());
    scene_->OnMouse(eMouseMove, between.x, between.y - 50); // pulled up: the wall goes down
    EXPECT_EQ(scene_->GetScrollOffset(), 50);
    scene_->OnMouse(eMouseUp, between.x, between.y - 50);
    EXPECT_FALSE(scene_->IsDraggingWall());

    const mwkPoint knob = Centre(scene_->GetKnobRect());
    scene_->OnMouse(eMouseDown, knob.x, knob.y);
    EXPECT_TRUE(scene_->IsDraggingKnob());
    scene_->OnMouse(eMouseMove, knob.x, knob.y + 90); // the wall moves the mouse's own pixels
    EXPECT_EQ(scene_->GetScrollOffset(), 140);
    EXPECT_EQ(scene_->GetKnobRect().top, 110 + 360 * 140 / 636);
    scene_->OnMouse(eMouseUp, knob.x, knob.y + 90);
    EXPECT_FALSE(scene_->IsDraggingKnob());

    // Off the knob and off the wall nothing starts.
    scene_->OnMouse(eMouseDown, 780, 300);
    EXPECT_FALSE(scene_->IsDraggingKnob() || scene_->IsDraggingWall());

    // A wall that fits does not drag.
    GetMemorialList().ClearMemorials();
    Enter();
    scene_->OnMouse(eMouseDown, between.x, OnGrave(6, PicturePoint(false, 11)).y);
    EXPECT_FALSE(scene_->IsDraggingWall());
}

TEST_F(MausoleumTest, DoneEscapeAndF1GoBackToTheIsland) {
    struct Case {
        const char* name;
        int vk; // 0: a click on Done
    };
    const Case cases[] = {{"Done", 0}, {"Escape", frontdoor::kVkEscape}, {"F1", frontdoor::kVkF1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter();
        Frame(scene_.get());
        audio_.ClearLog();
        if (c.vk) {
            Key(Next(), c.vk);
        } else {
            mwkRect r;
            scene_->FindChild(0)->GetRect(&r);
            Click(Next(), Centre(r).x, Centre(r).y);
        }
        Frame(scene_.get());
        EXPECT_FALSE(scene_->IsActive());
        EXPECT_EQ(GetGameState()->GetSceneId(), eSceneIsland);
        EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"sock.ogg"});
    }
}

TEST_F(MausoleumTest, AClickedGraveOpensItsGravestoneAndTheNewEpitaphIsSavedWithTheGame) {
    CGameState* state = GetGameState();
    state->RefreshPlayerList(); // a run writes only the profiles it has read
    Bury(0);
    MemorialRecord* record = Bury(1);
    Enter();
    Frame(scene_.get());
    mwkRect done;
    {
        CGravestoneDialog probe(record, 0); // the same layout as the one the click opens
        probe.GetDoneButton()->GetRect(&done);
    }
    const int at = Next();
    const mwkPoint grave = OnGrave(1, PicturePoint(true));
    Click(at, grave.x, grave.y);
    Backspaces(at + 15, 31);
    Type(at + 16, "Loved by all");
    Click(at + 18, Centre(done).x, Centre(done).y);
    Frame(scene_.get()); // the gravestone runs inside this frame
    EXPECT_GT(Next(), at + 18) << "the gravestone's own loop ran";
    EXPECT_STREQ(record->eulogy, "Loved by all");
    scene_->OnMouse(eMouseMove, grave.x, grave.y);
    EXPECT_EQ(Status(), "Loved by all");

    // Through the saved game and back.
    state->profiles.used[0] = 1;
    state->profiles.currentSlot = 1;
    ASSERT_TRUE(state->SaveGame());
    state->ResetGame();
    EXPECT_EQ(GetMemorialList().CountMemorials(), 0);
    ASSERT_TRUE(state->LoadSlot(1));
    ASSERT_EQ(GetMemorialList().CountMemorials(), 2);
    EXPECT_STREQ(GetMemorialList().GetMemorial(1)->eulogy, "Loved by all");
}

// Pictures of the wall for people to look at; each shows what it is taken for: the graves fill
// with the dead, the hovered grave's epitaph is shown at the bottom, and the scrolled wall moves.
TEST_F(MausoleumTest, Screenshots) {
    const mwkRect grave7(scene_->ColumnCentre(2) - scene_->GetGraveWidth() / 2, scene_->RowTop(1),
                         scene_->ColumnCentre(2) + scene_->GetGraveWidth() / 2,
                         scene_->RowTop(1) + scene_->GetRowHeight());
    const mwkRect label(300, 560, 620, 590);
    std::vector<uint16_t> empty;
    for (int dead : {0, 15, 40}) {
        BuryMany(dead);
        Enter();
        Frame(scene_.get());
        const std::vector<uint16_t> still = Pixels();
        if (dead == 0) empty = still;
        if (dead == 15) {
            EXPECT_GT(Differing(empty, still, grave7), 0) << "grave 7 shows its villager";
            const mwkPoint p = OnGrave(7, PicturePoint(true, 11));
            scene_->OnMouse(eMouseMove, p.x, p.y);
            EXPECT_FALSE(Status().empty()) << "the epitaph";
            Frame(scene_.get());
            EXPECT_GT(Differing(still, Pixels(), label), 0) << "the epitaph under the wall";
        }
        if (dead == 40) {
            scene_->Scroll(200);
            Frame(scene_.get());
            EXPECT_GT(Differing(still, Pixels(), scene_->GetViewRect()), 0) << "the wall moves";
        }
        Shot("mausoleum_" + std::to_string(dead));
    }
}

// Without the graves' picture the wall still has a height to scroll and hit by.
class MausoleumWithoutGraves : public MausoleumTest {
protected:
    std::set<std::string> LeftOut() const override { return {"graves.png"}; }
};

TEST_F(MausoleumWithoutGraves, RowsAreOnePixelHighAndNothingIsHit) {
    BuryMany(40);
    Enter();
    EXPECT_EQ(scene_->GetRowHeight(), 1);
    EXPECT_EQ(scene_->GetContentHeight(), 8 + 85);
    scene_->Scroll(10);
    EXPECT_EQ(scene_->GetScrollOffset(), 0);
    EXPECT_EQ(scene_->GraveAtPoint(100, 100), CMausoleumScene::kOffGraves);
    scene_->OnMouse(eMouseMove, 100, 100);
    Frame(scene_.get());
}

} // namespace
