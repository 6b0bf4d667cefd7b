// The clothes chooser: outfits 0..28 stepping round and put on at once, a slot without a
// villager, the buttons' sounds through a modal run, the pronouns, and a picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dead_fixture.h"
#include "engine/mwk_button.h"
#include "screens/clothes_chooser_dialog.h"

namespace {

using deadtest::DeadTest;

// Drives the clothes chooser dialog against villagers placed straight into the global villager
// manager. Some tests call the dialog's methods directly, while one queues clicks by frame and
// lets a modal run consume them. Results are read back from both the dialog and the villager,
// because a step has to change the two together. The memorial and villager state is reset by the
// base fixture around each test, so a test only sets up the slots it uses.
class ClothesChooserTest : public DeadTest {
protected:
    struct Back : mwkScene {
        void Draw() override {
            const mwkRect all(0, 0, 800, 600);
            GetScreen()->FillRect(&all, mwkColor(40, 110, 70, 255));
        }
    };
    // Fills a slot of the shared manager and returns a reference to it, so later changes by the
    // dialog show through that reference. A name too long for the field is cut short by snprintf.
    static CVillager& Member(int32_t slot, int32_t outfit, int32_t gender, const char* name) {
        CVillager& v = *GetVillagerManager().GetVillager(slot);
        v.SetActive(true);
        v.identity.age = 500;
        v.identity.gender = gender;
        v.identity.outfit = outfit;
        v.identity.headLook = 4;
        std::snprintf(v.identity.firstName, sizeof v.identity.firstName, "%s", name);
        return v;
    }
    Back back_;
};

struct StepCase {
    int32_t from, step, shown;
};

TEST_F(ClothesChooserTest, OutfitsStepRoundZeroToTwentyEightAndAreWornAtOnce) {
    // Stepping wraps over 29 outfits: 28 forward gives 0 and 0 back gives 28. A villager already
    // wearing 29 rejoins the range at the near end, 0 going forward and 28 going back.
    const StepCase cases[] = {
        {5, 1, 6},  {27, 1, 28}, {28, 1, 0},   {0, -1, 28},
        {1, -1, 0}, {29, 1, 0},  {29, -1, 28}, // the sheets' last row is not offered
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.step));
        CVillager& v = Member(7, c.from, 0, "Oru");
        CClothesChooserDialog dialog(7);
        EXPECT_EQ(dialog.GetOutfit(), c.from);
        dialog.OnSystem(eControlClicked, c.step > 0 ? CClothesChooserDialog::kForwardId
                                                    : CClothesChooserDialog::kBackId);
        EXPECT_EQ(dialog.GetOutfit(), c.shown);
        EXPECT_EQ(v.identity.GetOutfit(), c.shown);
    }
}

TEST_F(ClothesChooserTest, ASlotWithoutAVillagerStepsButDressesNobody) {
    // The slot keeps outfit 12 after being made inactive, so the check at the end can tell whether
    // the dialog wrote to it.
    Member(3, 12, 0, "Oru").SetActive(false);
    const int32_t slots[] = {3, -1, 150, 1000};
    for (int32_t slot : slots) {
        SCOPED_TRACE(slot);
        CClothesChooserDialog forward(slot);
        // With nobody to read from, the outfit starts at -1, so one step forward lands on 0 and
        // one step back on 28.
        EXPECT_EQ(forward.GetOutfit(), -1);
        forward.ChangeOutfit(1);
        EXPECT_EQ(forward.GetOutfit(), 0);
        CClothesChooserDialog back(slot);
        back.ChangeOutfit(-1);
        EXPECT_EQ(back.GetOutfit(), 28);
        back.DrawContents(); // no portrait to draw
    }
    EXPECT_EQ(GetVillagerManager().GetVillager(3)->identity.GetOutfit(), 12);
}

TEST_F(ClothesChooserTest, OkKeepsTheLastOutfitShown) {
    CVillager& v = Member(0, 10, 1, "Sela");
    CClothesChooserDialog dialog(0);
    auto centre = [&](int id) {
        mwkRect r;
        static_cast<mwkButton*>(dialog.FindChild(id))->GetRect(&r);
        return Centre(r);
    };
    const mwkPoint forward = centre(CClothesChooserDialog::kForwardId);
    const mwkPoint back = centre(CClothesChooserDialog::kBackId);
    const mwkPoint ok = centre(CClothesChooserDialog::kOkId);
    // The clicks are queued ahead of the modal run, each on its own frame: 10 goes to 11, 12, then
    // back to 11 before OK. The picture is taken on the free frame between the last step and OK.
    const int at = Next() + 15;
    Click(at, forward.x, forward.y);
    Click(at + 1, forward.x, forward.y);
    Click(at + 2, back.x, back.y);
    const int shotAt = at + 3;
    windows_.SetFrameObserver([&](int frame, const plat::FrameView&) {
        if (frame == shotAt) Shot("clothes_chooser");
    });
    Click(at + 4, ok.x, ok.y);
    audio_.ClearLog();
    EXPECT_EQ(dialog.RunModal(&back_, false), 0);
    // The observer captures the local shotAt by reference, so it is removed before this function
    // returns.
    windows_.SetFrameObserver(nullptr);
    EXPECT_EQ(v.identity.GetOutfit(), 11);
    EXPECT_EQ(SoundsPlayed(),
              (std::vector<std::string>{"ping.ogg", "hou.ogg", "ping.ogg", "hou.ogg", "ping.ogg",
                                        "ping.ogg", "ping.ogg", "flick.ogg"}));
}

TEST_F(ClothesChooserTest, PronounsFollowTheVillagersSexAndFitTheDestination) {
    Member(1, 0, 0, "Oru");
    Member(2, 0, 1, "Sela");
    struct Case {
        int32_t slot;
        int size;
        const char* expected;
    };
    const char* source = "^ & + = * 100%";
    // The size counts the terminator: 8 leaves room for the seven characters of "she She", and 1
    // for an empty string only. The percent sign in the source must come through unchanged.
    const Case cases[] = {
        {1, 64, "he He him his Oru 100%"},
        {2, 64, "she She her her Sela 100%"},
        {9, 64, "he He him his  100%"}, // nobody there: the male words and no name
        {2, 8, "she She"},
        {1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CClothesChooserDialog dialog(c.slot);
        char out[64];
        // Filling with 'x' leaves no zero byte in the buffer, so a match depends on the terminator
        // that ExpandPronouns writes.
        std::memset(out, 'x', sizeof out);
        dialog.ExpandPronouns(out, c.size, source);
        EXPECT_STREQ(out, c.expected);
    }
}

} // namespace
