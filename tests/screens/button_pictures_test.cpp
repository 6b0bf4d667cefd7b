// Buttons get their pictures from the generated data: every record a button can take answers
// its frames, and the information screens' buttons stand where they are placed with the size
// of their picture's frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/mwk_button.h"
#include "engine/mwk_image.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "screens/collections_scene.h"
#include "screens/help_scene.h"
#include "screens/overview_scene.h"
#include "screens/puzzles_scene.h"
#include "screens/tech_scene.h"
#include "screens/trophies_scene.h"
#include "screens_fixture.h"

namespace {

using screenstest::ScreensTest;

// Checks the pictures that the image bank hands to buttons, first from the data side and then from
// the screens' side. One test walks the image ids and compares each record's kind and row count
// with the strip the bank returns, if it returns one. The other builds each listed scene, finds
// its buttons by id, and compares their picture and rectangle with a table of expected positions.
// Sizes are read from the loaded strips, so the table holds only top-left corners.
class ButtonPictures : public ScreensTest {};

// Each record with its frames in one row loads them whole from the data folder; no other
// record gives a button anything.
TEST_F(ButtonPictures, EveryRecordWithOneRowOfFramesGivesAButtonItsFrames) {
    int buttons = 0;
    // Ids run without gaps from 0 to kImageCount - 1, and each must have a record, since the trace
    // line reads its file name before anything is checked.
    for (ImageId id = 0; id < kImageCount; ++id) {
        SCOPED_TRACE(std::to_string(id) + " " + FindImageRecord(id)->file);
        const ImageRecord* r = FindImageRecord(id);
        // A strip qualifies by its kind alone; a sheet qualifies only when its record says one
        // row. For all other records the bank must return null.
        const bool oneRow =
            GetImageKind(id) == eImageStrip || (GetImageKind(id) == eImageSheet && r->rows == 1);
        mwkFrameStrip* frames = GetImageBank()->GetButtonImage(id);
        ASSERT_EQ(frames != nullptr, oneRow);
        if (!frames) continue;
        ++buttons;
        EXPECT_EQ(frames->GetColumns(), r->framesAcross);
        EXPECT_EQ(frames->GetRows(), 1);
        EXPECT_GT(frames->GetFrameHeight(), 0);
        EXPECT_GT(frames->GetFrameWidth(), 0);
        // The division into frames must leave no remainder: a width of 100 with 3 frames across
        // would give 33 * 3 = 99 and fail here.
        EXPECT_EQ(frames->GetFrameWidth() * r->framesAcross, frames->GetWidth());
    }
    // The fixed total of 178 catches records that vanish or change kind, which the loop alone
    // would accept. Adding a strip or a one-row sheet means raising it.
    EXPECT_EQ(buttons, 37 + 141); // the strips and the one-row sheets
}

struct Placed {
    int32_t id;
    ImageId picture;
    int32_t x, y;
};

struct ScreenCase {
    const char* name;
    std::function<std::unique_ptr<mwkScene>()> make;
    std::vector<Placed> buttons;
};

std::vector<Placed> TechButtons() {
    // Panel corners in branch order; each panel's two buttons are offset from its corner. Branch 0
    // at (3, 73) gives buy at (333, 43) and info at (295, 40).
    const mwkPoint panels[CTechScene::kBranches] = {{3, 73},  {3, 179}, {3, 281},
                                                    {3, 386}, {3, 489}, {398, 74}};
    std::vector<Placed> all = {{CTechScene::kDoneId, eImage_BtnDone, 43, 552}};
    for (int32_t b = 0; b < CTechScene::kBranches; ++b) {
        const mwkPoint p = panels[b];
        all.push_back({CTechScene::kFirstBuyId + b, eImage_TechBuyBtn, p.x + 330, p.y - 30});
        all.push_back({CTechScene::kFirstInfoId + b, eImage_TechInfoBtn, p.x + 292, p.y - 33});
    }
    return all;
}

template <typename Scene> std::unique_ptr<mwkScene> Make() {
    return std::make_unique<Scene>();
}

TEST_F(ButtonPictures, EachScreensButtonsHaveTheirPictureAndItsRectangle) {
    const ScreenCase cases[] = {
        {"technologies", Make<CTechScene>, TechButtons()},
        {"trophies",
         Make<CTrophiesScene>,
         {{CTrophiesScene::kDoneId, eImage_BtnDone, 41, 552},
          {CTrophiesScene::kUpId, eImage_BtnTrophyarrowUp, 736, 79},
          {CTrophiesScene::kDownId, eImage_BtnTrophyarrowDown, 736, 514}}},
        {"puzzles", Make<CPuzzlesScene>, {{CPuzzlesScene::kDoneId, eImage_BtnDone, 43, 552}}},
        {"overview", Make<COverviewScene>, {{COverviewScene::kDoneId, eImage_BtnDone, 43, 552}}},
        {"help",
         Make<CHelpScene>,
         {{1, eImage_BtnDone, 47, 553},
          {2, eImage_BtnCreditsHelp, 140, 549},
          {5, eImage_BtnHelpArrowr, 431, 515}}},
        {"collections",
         Make<CCollectionsScene>,
         {{CCollectionsScene::kDoneId, eImage_BtnCollectionsDone, 40, 553}}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<mwkScene> scene = c.make();
        for (const Placed& p : c.buttons) {
            SCOPED_TRACE("button " + std::to_string(p.id));
            auto* button = dynamic_cast<mwkButton*>(scene->FindChild(p.id));
            ASSERT_NE(button, nullptr);
            mwkFrameStrip* picture = GetImageBank()->GetButtonImage(p.picture);
            ASSERT_NE(picture, nullptr);
            // Compares pointers, not pixels: the button must hold the very strip the bank returns
            // for that id.
            EXPECT_EQ(button->GetImage(), picture);
            mwkRect r;
            button->GetRect(&r);
            EXPECT_EQ(r, mwkRect(p.x, p.y, p.x + picture->GetFrameWidth(),
                                 p.y + picture->GetFrameHeight()));
        }
    }
}

} // namespace
