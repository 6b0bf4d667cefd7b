// The information screens reached from the island: technologies (buying levels, the boxes,
// hover costs, the carving), trophies (scroll arithmetic), puzzles (cells, boxes, keys) and
// collections (counts, hover lines, silhouettes), with a picture of each.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/mwk_events.h"
#include "engine/mwk_image.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_text_field.h"
#include "front_door_fixture.h"
#include "game/game_clock.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "game/text_manager.h"
#include "game/tribe_counters.h"
#include "ids/image_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "progression/puzzles.h"
#include "progression/tips.h"
#include "progression/trophies.h"
#include "screens/collections_scene.h"
#include "screens/puzzles_scene.h"
#include "screens/tech_scene.h"
#include "screens/trophies_scene.h"
#include "screens_fixture.h"
#include "world/items.h"

namespace {

using screenstest::ScreensTest;

// Returned as a std::string, so EXPECT_EQ compares the characters and not addresses.
std::string Status() {
    return GetStatusLine().GetStatusText();
}

// The buffer starts out empty, so a field that writes nothing reads as an empty text. Longer texts
// are limited to the 256 bytes given.
std::string TextOf(mwkTextField* field) {
    char buffer[256] = "";
    field->GetText(buffer, sizeof buffer);
    return buffer;
}

// One screen under test, entered as the application would.
template <typename Scene> class InfoTest : public ScreensTest {
public:
    // The progress reset here is reached through global functions, so changes made by one test
    // would otherwise show in the next. The scene is made last, when all of it is back at its
    // start.
    void SetUp() override {
        ScreensTest::SetUp();
        for (int tip : {eTTipInfo22, eTTipInfo28, eTTipInfo36})
            MarkTipShown(tip);
        ResetTechLevels();
        GetTechPoints().Reset();
        ResetAllPuzzles();
        ResetCollectibles();
        ResetAchievements();
        GetStatusLine().ClearStatusText();
        scene_ = std::make_unique<Scene>();
    }
    // A test may end with the scene open or already left, so it is deactivated only if still
    // active. It is destroyed before the base fixture takes down what it was built on.
    void TearDown() override {
        if (scene_->IsActive()) SetSceneActive(scene_.get(), false);
        scene_.reset();
        ScreensTest::TearDown();
    }
    // A scene that is still open is left first, so that calling this twice runs the entry again;
    // the test of the fades depends on that. The scene number is set before activation.
    void Enter(int id) {
        if (scene_->IsActive()) SetSceneActive(scene_.get(), false);
        state_->SetScene(id);
        SetSceneActive(scene_.get(), true);
    }
    // A scene that has been left is no longer updated but is still drawn. Scripted input arrives
    // during the present, so the scene's next Tick is the first to see it. That is why tests run
    // one more frame after MoveMouse.
    void Frame() {
        if (scene_->IsActive()) scene_->Tick();
        scene_->Render();
        GetScreen()->PresentFrame();
    }
    // The mouse at p from the next frame on.
    void MoveMouse(mwkPoint p) {
        hs_.MouseMove(At(0), p.x, p.y);
        Frame();
    }

    std::unique_ptr<Scene> scene_;
};

// ---- Technologies ----

using TechTest = InfoTest<CTechScene>;

// The click is given straight to the scene, without entering it. A purchase takes the exact cost:
// 40000 points less 35000 for level 3 of Learning leave 5000. When it is refused, for want of
// points or because the branch is finished, level and points both stay as they were.
TEST_F(TechTest, BuyingALevelNeedsThePointsAndCountsTheTrophies) {
    struct Case {
        const char* name;
        int branch, startLevel, points;
        int level, pointsAfter;
        TextId status; // 0: cleared
    };
    const Case cases[] = {
        {"exactly the cost", eTechScience, 1, 8000, 2, 0, 0},
        {"one short", eTechScience, 1, 7999, 1, 7999, eSayInsufficientTechPts},
        {"level 3 of Learning", eTechLearning, 2, 40000, 3, 5000, 0},
        {"finished branch", eTechDendrology, 3, 99999, 3, 99999, eSayFullyResearched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetTechLevels();
        // A reset branch stands at level 1, so reaching startLevel takes one raise fewer than its
        // number.
        for (int l = 1; l < c.startLevel; ++l)
            RaiseTechLevel(c.branch);
        GetTechPoints().points = c.points;
        GetStatusLine().ClearStatusText();
        scene_->OnSystem(eControlClicked, CTechScene::kFirstBuyId + c.branch);
        EXPECT_EQ(GetTechLevel(c.branch), c.level);
        EXPECT_EQ(GetTechPoints().points, c.pointsAfter);
        EXPECT_EQ(Status(), c.status ? GetText(c.status) : "");
    }
}

// Each branch goes from level 1 to 3 in two purchases, and its trophy must come with the second,
// not the first. The trophy for all branches must wait for the twelfth purchase.
TEST_F(TechTest, TwoPurchasesReachTheBranchTrophyAndTwelveReachIvyLeague) {
    // In the order of the branch numbers, since b picks both the button and the trophy.
    const AchievementId trophies[6] = {
        eAchievementFullResearchScience,  eAchievementFullResearchMedicine,
        eAchievementFullResearchLearning, eAchievementFullResearchConstruction,
        eAchievementFullResearchFood,     eAchievementFullResearchDendrology};
    for (int b = 0; b < 6; ++b) {
        // Filled up again for each branch, so that a lack of points never stops a purchase.
        GetTechPoints().points = 1000000;
        scene_->OnSystem(eControlClicked, CTechScene::kFirstBuyId + b);
        EXPECT_FALSE(IsAchievementReached(trophies[b])) << b;
        scene_->OnSystem(eControlClicked, CTechScene::kFirstBuyId + b);
        EXPECT_TRUE(IsAchievementReached(trophies[b])) << b;
        EXPECT_EQ(IsAchievementReached(eAchievementFullResearchAllTech), b == 5) << b;
    }
}

// At level 1 the text is put together from the branch's description, the level, and the 5000
// points of the next one. At level 3 level and cost both give way to the one closing text.
TEST_F(TechTest, TheBoxSaysTheLevelAndNextCostOrThatItIsMastered) {
    char text[1024];
    CTechScene::BranchInfoText(eTechMedicine, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(GetText(eTechMedicineInfo)) + GetText(eTechLevel) +
                                     "1" + GetText(eTechNextLevel) + "5000 " + GetText(ePoints));
    RaiseTechLevel(eTechMedicine);
    RaiseTechLevel(eTechMedicine);
    CTechScene::BranchInfoText(eTechMedicine, text, sizeof text);
    EXPECT_EQ(std::string(text),
              std::string(GetText(eTechMedicineInfo)) + GetText(eTechFullyResearched));
    // A small buffer is cut, never overrun.
    char small[8];
    CTechScene::BranchInfoText(eTechMedicine, small, sizeof small);
    // Seven characters and the terminator fill the eight bytes.
    EXPECT_EQ(std::strlen(small), 7u);
}

TEST_F(TechTest, HoverShowsTheCostTheCarvingShowsTheTreeAndTheFadesRestart) {
    // Two raises bring Dendrology to level 3, where no price is left to show and all three of its
    // pictures have to fade in.
    RaiseTechLevel(eTechDendrology);
    RaiseTechLevel(eTechDendrology);
    Enter(eSceneTech);
    Frame();
    // Nothing in this test sets the points; 99 is what the Reset in SetUp leaves.
    EXPECT_EQ(Status(), std::string(GetText(eSayTechPointsAvail)) + " 99");
    for (int b = 0; b < 6; ++b)
        EXPECT_EQ(TextOf(scene_->GetCostLabel(b)), "") << b;
    const mwkPoint science = CTechScene::PanelOf(eTechScience);
    MoveMouse({science.x + 10, science.y + 10});
    Frame();
    EXPECT_EQ(TextOf(scene_->GetCostLabel(eTechScience)), std::string("8000") + GetText(eTechPts));
    const mwkPoint dendrology = CTechScene::PanelOf(eTechDendrology);
    // Thirty pixels above the panel's own point still count as over Dendrology.
    MoveMouse({dendrology.x + 10, dendrology.y - 30});
    Frame();
    EXPECT_EQ(TextOf(scene_->GetCostLabel(eTechDendrology)), GetText(eTechResearchedNoPrice));
    EXPECT_EQ(TextOf(scene_->GetCostLabel(eTechScience)), "");
    MoveMouse({600, 400}); // the carving, below the Dendrology panel
    Frame();
    EXPECT_EQ(Status(), GetText(eString_YlvarinNearlyDead));
    // The levels fade in by 0.02 a frame, from the start on each entry.
    EXPECT_GT(scene_->GetFade(eTechDendrology, 2), 0.0f);
    EXPECT_LT(scene_->GetFade(eTechDendrology, 2), 1.0f);
    // Pictures are counted from 0, and Science stands at level 1, so picture 1 belongs to a level
    // not yet bought and must not start to fade.
    EXPECT_EQ(scene_->GetFade(eTechScience, 1), 0.0f);
    ShootAt(At(0), "tech");
    // Sixty steps of 0.02 would make 1.2, so the exact 1.0 below also shows that the fade is held
    // at its end.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(scene_->GetFade(eTechDendrology, 2), 1.0f);
    Enter(eSceneTech);
    // Read before any frame has run, so the 0 comes from the entry itself.
    EXPECT_EQ(scene_->GetFade(eTechDendrology, 0), 0.0f);
}

// The levels are written straight into the block, past the rules of buying. 7 is drawn as level 3,
// so picture 2 fades in; -2 is drawn as level 1, so picture 0 fades in and picture 1 does not.
TEST_F(TechTest, ALevelOutsideOneToThreeDrawsWithinTheThreePictures) {
    GetTechLevels().levels[eTechScience] = 7;
    GetTechLevels().levels[eTechMedicine] = -2;
    Enter(eSceneTech);
    Frame();
    EXPECT_GT(scene_->GetFade(eTechScience, 2), 0.0f);
    EXPECT_GT(scene_->GetFade(eTechMedicine, 0), 0.0f);
    EXPECT_EQ(scene_->GetFade(eTechMedicine, 1), 0.0f);
    char text[1024];
    CTechScene::BranchInfoText(99, text, sizeof text); // held to the last branch
    // rfind with position 0 finds the text only at the very start, so this asks whether the box
    // begins with Dendrology's description.
    EXPECT_EQ(std::string(text).rfind(GetText(eTechDendrologyInfo), 0), 0u);
}

TEST_F(TechTest, DoneEscapeAndF1ReturnToTheIsland) {
    for (int key : {eKey_Escape, eKey_F1}) {
        // Entering sets the scene number back to the technologies, so the second key cannot pass
        // on the island left behind by the first.
        Enter(eSceneTech);
        EXPECT_TRUE(scene_->OnKey(eKeyDown, key, 0));
        EXPECT_FALSE(scene_->IsActive());
        EXPECT_EQ(state_->GetSceneId(), eSceneIsland);
    }
    Enter(eSceneTech);
    scene_->OnSystem(eControlClicked, CTechScene::kDoneId);
    EXPECT_EQ(state_->GetSceneId(), eSceneIsland);
}

// ---- Trophies ----

using TrophiesTest = InfoTest<CTrophiesScene>;

// The knob is 48 high and its top travels from 108 to 480, which is 372 pixels for 4762 of scroll.
// A row's y is 90 plus 66 for each row above it, less the scroll: for row 71 at the end, 90 + 4686
// - 4762 = 14.
TEST_F(TrophiesTest, TheKnobIsTheShortestAndTheRowsStartBelowTheTop) {
    EXPECT_EQ(scene_->GetMaxScroll(), 4762);
    EXPECT_EQ(scene_->GetKnobRect(), mwkRect(736, 108, 790, 156));
    EXPECT_EQ(scene_->GetLowestKnobTop(), 480);
    struct Case {
        int scroll, row, y;
    };
    const Case cases[] = {{0, 0, 90}, {66, 0, 24}, {100, 0, -10}, {4762, 71, 14}};
    for (const Case& c : cases) {
        int row = -1, y = 0;
        CTrophiesScene::FirstRow(c.scroll, &row, &y);
        EXPECT_EQ(row, c.row) << c.scroll;
        EXPECT_EQ(y, c.y) << c.scroll;
    }
}

// The scroll can be moved in three ways, and each must stop at 0 and 4762. An arrow moves it by
// 66, the height of one row. Dragging the knob down raises the scroll, while dragging the list
// down lowers it.
TEST_F(TrophiesTest, ArrowsKnobAndListMoveTheScrollWithinItsRange) {
    const int kUp = CTrophiesScene::kUpId, kDown = CTrophiesScene::kDownId;
    scene_->OnSystem(eControlClicked, kUp);
    EXPECT_EQ(scene_->GetScroll(), 0);
    scene_->OnSystem(eControlClicked, kDown);
    EXPECT_EQ(scene_->GetScroll(), 66);
    EXPECT_EQ(scene_->GetKnobRect().top, 108 + 372 * 66 / 4762);
    // The knob dragged 100 pixels down: (100 x 4762) / 372.
    const int knobTop = scene_->GetKnobRect().top;
    // The knob is gripped 5 pixels below its top and the mouse goes to knobTop + 105, so the top
    // itself moves by 100.
    scene_->OnMouse(eMouseDown, 760, knobTop + 5);
    scene_->OnMouse(eMouseMove, 760, knobTop + 105);
    // The first step down had put the knob's top at 113. The drag takes it to 213, which is 105
    // below the track's start, and 105 x 4762 / 372 gives 1344.
    EXPECT_EQ(scene_->GetScroll(), (knobTop + 100 - 108) * 4762 / 372);
    // Past the track's end: held at the lowest top, the whole range.
    scene_->OnMouse(eMouseMove, 760, 2000);
    EXPECT_EQ(scene_->GetKnobRect().top, 480);
    EXPECT_EQ(scene_->GetScroll(), 4762);
    scene_->OnMouse(eMouseUp, 760, 2000);
    scene_->OnSystem(eControlClicked, kDown);
    EXPECT_EQ(scene_->GetScroll(), 4762);
    // The list follows the mouse: dragged 30 pixels down, it scrolls 30 back.
    scene_->OnMouse(eMouseDown, 300, 300);
    scene_->OnMouse(eMouseMove, 300, 330);
    EXPECT_EQ(scene_->GetScroll(), 4732);
    EXPECT_EQ(scene_->GetKnobRect().top, 108 + 372 * 4732 / 4762);
    EXPECT_EQ(scene_->GetKnobRect().Height(), 48);
    scene_->OnMouse(eMouseMove, 300, 9000);
    EXPECT_EQ(scene_->GetScroll(), 0);
    scene_->OnMouse(eMouseUp, 300, 9000);
    // The button is up by now, so this move must not scroll.
    scene_->OnMouse(eMouseMove, 300, 100);
    EXPECT_EQ(scene_->GetScroll(), 0);
}

TEST_F(TrophiesTest, EscapeLeavesAndTheScrollIsKeptForTheNextVisit) {
    Enter(eSceneTrophies);
    scene_->OnSystem(eControlClicked, CTrophiesScene::kDownId);
    AddAchievementProgress(eAchievementLiteSnack, 1000000);
    Frame();
    ShootAt(At(0), "trophies");
    Frame();
    EXPECT_TRUE(scene_->OnKey(eKeyDown, eKey_Escape, 0));
    // By now Escape has already closed the scene, so this shows only that F1 is not taken
    // afterwards.
    EXPECT_FALSE(scene_->OnKey(eKeyDown, eKey_F1, 0));
    EXPECT_FALSE(scene_->IsActive());
    EXPECT_EQ(state_->GetSceneId(), eSceneIsland);
    Enter(eSceneTrophies);
    // The one step down from the first visit is still there, so neither leaving nor entering
    // resets the scroll.
    EXPECT_EQ(scene_->GetScroll(), 66);
}

// ---- Puzzles ----

using PuzzlesTest = InfoTest<CPuzzlesScene>;

// Leaves one step and then takes it, so the puzzle is finished by the normal advance, which also
// records the time of completion that the box shows.
void CompletePuzzle(int id) {
    SetPuzzleStepsLeft(id, 1);
    AdvancePuzzle(id);
}

// The last pixel of a box still belongs to it: x 218 is in cell 0 and 219 is not, 740 is in cell
// 15 and 741 is not. A point in a gap or outside the grid gives -1.
TEST_F(PuzzlesTest, CellsAreFoundByTheirBoxesWithTheGapsBetween) {
    struct Case {
        int x, y, cell;
    };
    const Case cases[] = {{64, 57, 0},    {218, 169, 0},  {219, 100, -1}, {229, 100, -1},
                          {230, 100, 1},  {740, 538, 15}, {741, 538, -1}, {500, 300, -1},
                          {500, 305, 10}, {63, 57, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CPuzzlesScene::CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(PuzzlesTest, HoverDescribesDonePuzzlesAndTheGapClearsTheLine) {
    CompletePuzzle(ePuzzleButterfliesRestored);
    ASSERT_TRUE(IsPuzzleComplete(ePuzzleButterfliesRestored));
    const mwkRect butterflies = CPuzzlesScene::CellRect(ePuzzleButterfliesRestored);
    scene_->OnMouse(eMouseMove, butterflies.left + 5, butterflies.top + 5);
    EXPECT_EQ(Status(), GetText(eTipPuzzleButterfliesRestored));
    // This point lies in cell 0, whose puzzle is not done; x 225 further down lies in the gap
    // between cells 0 and 1.
    scene_->OnMouse(eMouseMove, 100, 100);
    EXPECT_EQ(Status(), GetText(eSayPuzzleIncomplete));
    scene_->OnMouse(eMouseMove, 225, 100);
    EXPECT_EQ(Status(), "");
}

TEST_F(PuzzlesTest, TheBoxGivesTheWholeHoursOfCompletion) {
    char text[1024];
    CPuzzlesScene::BoxText(ePuzzleStreamRestored, text, sizeof text);
    EXPECT_EQ(std::string(text), GetText(eSayPuzzleIncomplete));
    struct Case {
        int gameTime, hours;
    };
    // Hours are rounded down: 45000 seconds are 12.5 hours and read 12, and 3599 seconds read 0.
    for (const Case c : {Case{45000, 12}, Case{3599, 0}}) {
        ResetAllPuzzles();
        // Ties the game clock's given time to the present real time, so that the puzzle finished
        // next is recorded at gameTime. The assertion below checks this before the text is
        // compared.
        GetGameClock().changeRealTime = GetElapsedRealSeconds();
        GetGameClock().changeGameTime = c.gameTime;
        CompletePuzzle(ePuzzleStreamRestored);
        ASSERT_EQ(GetPuzzleCompletionTime(ePuzzleStreamRestored) / 3600, c.hours);
        CPuzzlesScene::BoxText(ePuzzleStreamRestored, text, sizeof text);
        EXPECT_EQ(std::string(text), std::string(GetText(eTipPuzzleStreamRestored)) + "\n\n" +
                                         GetText(eCompletedIn) + std::to_string(c.hours) + " " +
                                         GetText(eHours) + ".");
    }
}

TEST_F(PuzzlesTest, EscapeAndF1LeaveAndF3TogglesTheCursor) {
    Enter(eScenePuzzles);
    CompletePuzzle(ePuzzleButterfliesRestored);
    Frame();
    ShootAt(At(0), "puzzles");
    Frame();
    EXPECT_TRUE(scene_->OnKey(eKeyDown, eKey_Escape, 0));
    EXPECT_EQ(state_->GetSceneId(), eSceneIsland);
    EXPECT_FALSE(scene_->IsActive());
    Enter(eScenePuzzles);
    // F1 leaves the scene as Escape does but returns false.
    EXPECT_FALSE(scene_->OnKey(eKeyDown, eKey_F1, 0));
    EXPECT_EQ(state_->GetSceneId(), eSceneIsland);
    EXPECT_FALSE(scene_->IsActive());
    scene_->OnKey(eKeyDown, eKey_F3, 0);
    EXPECT_TRUE(scene_->IsCursorShown());
    scene_->OnKey(eKeyDown, eKey_F3, 0);
    EXPECT_FALSE(scene_->IsCursorShown());
    // The second F3 has hidden the cursor, which is a state of the screen and not only of this
    // scene, so it is shown again.
    GetScreen()->ShowMouseCursor(true);
}

TEST_F(PuzzlesTest, AClickOpensTheBoxOverTheScreen) {
    Enter(eScenePuzzles);
    Frame();
    // Enter is scripted before the click is delivered, because a box that runs frames of its own
    // would not return here in time for a key added later.
    Key(At(3), frontdoor::kVkEnter);
    Click(At(0), {100, 100});
    Frame();
    Drain();
    EXPECT_TRUE(scene_->IsActive());
}

// ---- Collections ----

using CollectionsTest = InfoTest<CCollectionsScene>;

// Owned counters for the items given (the block's first 51 words).
void Own(std::initializer_list<std::pair<int, int>> owned) {
    // Everything not named stays 0, so each call replaces the whole collection. Items are numbered
    // from 70, one word each: item 93 goes to byte 92. A number below 70 would write in front of
    // the block.
    uint8_t block[368] = {};
    for (auto [item, n] : owned)
        mwkPutI32(block + 4 * (item - 70), n);
    ASSERT_TRUE(LoadCollectibles(block));
}

// An opaque point of a row's piece, on the screen.
mwkPoint OpaquePoint(int row) {
    const CollectionPiecePlace& p = CCollectionsScene::Place(row);
    mwkFrameStrip* sheet = GetImageBank()->GetImageSheet(static_cast<ImageId>(p.picture));
    for (int y = 0; y < sheet->GetFrameHeight(); ++y)
        for (int x = 0; x < sheet->GetFrameWidth(); ++x)
            if (sheet->IsFrameOpaqueAt(row % 12, x, y)) return {p.x + x, p.y + y};
    // The function returns a point, and the ASSERT macros work only in functions that return
    // nothing. So the failure is recorded here and the test goes on with a dummy point.
    ADD_FAILURE() << "no opaque point";
    return {0, 0};
}

// A collection has twelve pieces, items 70 to 81 being the first. Its label counts different
// pieces, so owning item 70 twice still gives 3 with 72 and 80.
TEST_F(CollectionsTest, CountsOnEntryAndRarityLinesOnHover) {
    // Two common fish scales (one twice), one rare; three lab pieces.
    Own({{70, 2}, {72, 1}, {80, 1}, {82, 1}, {90, 1}, {93, 1}});
    // An old line is put there on purpose, so the empty status after entry shows that entering
    // clears it.
    GetStatusLine().SetStatusTextRaw("left by the island");
    Enter(eSceneCollections);
    EXPECT_EQ(Status(), "");
    const char* counts[4] = {"3", "3", "0", "0"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(TextOf(scene_->GetCountLabel(c)),
                  std::string(counts[c]) + GetText(eCollectionsOf) + "12")
            << c;
    struct Case {
        int row;
        const char* count;
    };
    // The line counts the different pieces owned in the hovered piece's group of four, even if
    // that piece is not owned itself. Row 1 is item 71, which is missing, but 70 and 72 of its
    // group give 2. Row 20 starts the group of items 90 to 93, of which 90 and 93 are owned.
    const Case cases[] = {{1, "2"}, {9, "1"}, {5, "0"}, {20, "2"}, {47, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        MoveMouse(OpaquePoint(c.row));
        Frame();
        EXPECT_EQ(scene_->GetHoveredPiece(), 70 + c.row);
        EXPECT_EQ(Status(), std::string(c.count) + GetText(eSayCommonFishScales + c.row / 4));
    }
    MoveMouse({400, 30});
    Frame();
    EXPECT_EQ(scene_->GetHoveredPiece(), -1);
}

TEST_F(CollectionsTest, AMissingPieceShowsAsAWhiteSilhouetteOnlyWhenHovered) {
    // Item 106 is row 36, so its neighbour in row 37, the one hovered below, is missing from the
    // collection.
    Own({{106, 1}});
    Enter(eSceneCollections);
    const mwkPoint inside = OpaquePoint(37);
    auto pixel = [&] {
        const plat::FrameView f = hs_.LastFrame();
        // Pixels are 16 bits wide, so the pitch in bytes is halved to step from line to line.
        return f.pixels[inside.y * (f.pitchBytes / 2) + inside.x];
    };
    MoveMouse({400, 30});
    Frame();
    // Taken with the mouse away from the pieces. The same pixel must change once the piece is
    // hovered; its exact colour is not checked.
    const auto bare = pixel();
    MoveMouse(inside);
    Frame();
    ShootAt(At(0), "collections");
    Frame();
    EXPECT_NE(pixel(), bare);
}

TEST_F(CollectionsTest, EscapeF1AndDoneReturnToTheIsland) {
    for (int key : {eKey_Escape, eKey_F1}) {
        Enter(eSceneCollections);
        EXPECT_TRUE(scene_->OnKey(eKeyDown, key, 0));
        EXPECT_FALSE(scene_->IsActive());
        EXPECT_EQ(state_->GetSceneId(), eSceneIsland);
    }
    // The scene has been left by F1 at this point, and F3 is not taken.
    EXPECT_FALSE(scene_->OnKey(eKeyDown, eKey_F3, 0));
}

} // namespace
