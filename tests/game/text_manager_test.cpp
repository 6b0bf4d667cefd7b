// The text manager's font places and what its destruction releases, in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mwk_font.h"
#include "engine/mwk_screen.h"
#include "game/text_manager.h"
#include "platform/headless/headless_window_system.h"
#include "platform/platform.h"

namespace {

// Checks who owns the fonts of the text manager and when they die. A NamedFont adds its name to
// this list in its destructor, so the list shows which fonts were deleted and in what order. The
// tests hand such fonts to the manager, then replace them or free the manager, and compare the
// list.
std::vector<std::string> gDeleted;

class NamedFont : public mwkFont {
public:
    explicit NamedFont(std::string name) : name_(std::move(name)) {}
    ~NamedFont() override { gDeleted.push_back(name_); }

private:
    std::string name_;
};

class TextManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the clear, so that fonts left from earlier are not recorded in this test's
        // list.
        FreeTextManager();
        gDeleted.clear();
        plat::SetWindowSystem(&windows_);
        DestroyScreen();
        ASSERT_NE(CreateScreen(800, 600, "test", true, 16), nullptr);
    }
    void TearDown() override {
        // The manager goes before the screen, because freeing it also resets the screen's default
        // font.
        FreeTextManager();
        DestroyScreen();
        plat::SetWindowSystem(nullptr);
    }

    plat::HeadlessWindowSystem windows_;
};

TEST_F(TextManagerTest, FontsArePickedByPlace) {
    CTextManager* manager = GetTextManager();
    EXPECT_EQ(GetTextManager(), manager);
    // -1 and 4 lie outside the four places and answer null just like an empty place.
    for (int32_t place : {-1, 0, 1, 2, 3, 4})
        EXPECT_EQ(manager->GetFont(place), nullptr) << place;
    auto* font = new NamedFont("first");
    manager->SetFont(eFontFirst, font);
    EXPECT_EQ(manager->GetFont(eFontFirst), font);
    manager->SetFont(eFontFirst, new NamedFont("replacement"));
    EXPECT_EQ(gDeleted, (std::vector<std::string>{"first"}));
    // The place count is no valid place, yet the manager still takes ownership and deletes the
    // font at once.
    manager->SetFont(eFontPlaceCount, new NamedFont("nowhere"));
    EXPECT_EQ(gDeleted, (std::vector<std::string>{"first", "nowhere"}));
}

TEST_F(TextManagerTest, FreeingReleasesTheDefaultFontThenTheFontsInOrder) {
    CTextManager* manager = GetTextManager();
    // The number in the name is the constant's value plus one, not the ordinal in the constant's
    // name.
    for (int32_t place : {eFontFirst, eFontSecond, eFontThird, eFontFourth})
        manager->SetFont(place, new NamedFont("place " + std::to_string(place + 1)));
    GetScreen()->SetDefaultFont(manager->GetFont(eFontThird));
    FreeTextManager();
    EXPECT_EQ(GetScreen()->GetDefaultFont(), nullptr);
    // Four names for four fonts: the one that is also the screen's default is deleted once, not
    // twice.
    EXPECT_EQ(gDeleted, (std::vector<std::string>{"place 2", "place 1", "place 3", "place 4"}));
    // A later call makes a fresh manager with empty places.
    EXPECT_EQ(GetTextManager()->GetFont(eFontThird), nullptr);
}

} // namespace
