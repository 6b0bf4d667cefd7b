// The shared colours and the cursor hotspot that the menus, dialogs and island screen use.
#include <gtest/gtest.h>

#include <iterator>

#include "game/game_constants.h"

namespace {

TEST(GameConstants, CaptionLabelColoursAndCursorHotspot) {
    struct Case {
        mwkColor colour;
        mwkColor expected;
    };
    for (const Case& c :
         {Case{kColorCaption, {0, 0, 0, 255}}, Case{kColorCaptionHover, {85, 85, 85, 255}},
          Case{kColorCaptionPressed, {85, 85, 85, 255}}, Case{kColorLabelBrown, {69, 34, 0, 255}}})
        EXPECT_EQ(c.colour, c.expected);
    EXPECT_EQ(kCursorHotspot, mwkPoint(21, 24));
    EXPECT_EQ(std::size(kIslandPoints), 9u);
}

} // namespace
