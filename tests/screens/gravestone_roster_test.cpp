// The gravestone and the roster of the dead: the rank and job rules, the texts of a grave, the
// epitaph's limit, the roster's rows, arrows and knob (whose drag holds the mouse), and
// pictures of both.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../engine/display_test_support.h"
#include "dead_fixture.h"
#include "engine/mwk_button.h"
#include "engine/mwk_text_field.h"
#include "ids/image_ids.h"
#include "screens/gravestone_dialog.h"
#include "screens/roster_of_the_dead_dialog.h"
#include "support/bank_pictures.h"

namespace {

using deadtest::DeadTest;

// Each dialog here runs its own modal loop, so a test builds the dialog, scripts the input for
// numbered frames, and only then calls RunModal. back_ is the scene it passes as the one behind
// the dialog.
class GravestoneTest : public DeadTest {
protected:
    // Fills the whole 800 x 600 screen on each draw, so a dialog always has the same plain colour
    // behind it.
    struct Back : mwkScene {
        void Draw() override {
            const mwkRect all(0, 0, 800, 600);
            GetScreen()->FillRect(&all, mwkColor(50, 60, 70, 255));
        }
    };
    Back back_;
};

struct RankCase {
    int32_t skill, value, age;
    const char* job;
};

// Age is tested before skill value: below 280 a farmer and a scientist are both Apprentice, even
// at a value of 95. From 280 on the value chooses, with 20 and 49 giving Trainee, 60 and 87 Adept,
// and 88 Master. A value below 20 or a category outside the known ones gives Untrained. In the
// roster's years, where age is divided by 20, 279 is 13 and 280 is 14.
TEST_F(GravestoneTest, TheRankFollowsTheBestSkillAndTheAgeAtDeath) {
    const RankCase cases[] = {
        {-1, 90, 900, "Untrained"},
        {0, 19, 900, "Untrained"},
        {0, 20, 279, "Apprentice Farmer"},
        {3, 95, 100, "Apprentice Scientist"},
        {0, 20, 280, "Trainee Farmer"},
        {1, 49, 600, "Trainee Parent"},
        {0, 60, 600, "Adept Farmer"},
        {2, 87, 600, "Adept Doctor"},
        {4, 88, 600, "Master Builder"},
        {7, 60, 600, "Untrained"}, // a category no file should hold
    };
    for (const RankCase& c : cases) {
        MemorialRecord m;
        m.bestSkill = c.skill;
        m.bestSkillValue = c.value;
        m.ageAtDeath = c.age;
        char line[64];
        CGravestoneDialog::FormatJob(m, line, sizeof line);
        EXPECT_STREQ(line, c.job) << c.skill << " " << c.value << " " << c.age;
    }
    // Numbers on both sides of the known range, -1, -7 and 5, must fall back to the unknown text.
    // Cause 3 is covered by the roster's rows further down.
    const std::pair<int32_t, const char*> causes[] = {
        {-1, "Unknown causes"}, {0, "Disease"},        {1, "Starvation"},     {2, "Old age"},
        {4, "Act of Nature"},   {5, "Unknown causes"}, {-7, "Unknown causes"}};
    for (const auto& [cause, text] : causes)
        EXPECT_STREQ(CauseOfDeathText(cause), text) << cause;
}

// The field is emptied and filled by scripted keys, and the record is compared only after Done has
// ended the modal loop. The text typed has 26 letters and 10 digits, 36 characters in all, so the
// last five digits must be dropped.
TEST_F(GravestoneTest, TheEpitaphTakesThirtyOneCharactersAndDoneWritesItBack) {
    MemorialRecord* m = Bury(0, "Tavi", 700, 0, 60, 1);
    CGravestoneDialog dialog(m, 0);
    EXPECT_EQ(dialog.GetEpitaphBox()->GetLength(), static_cast<int>(std::strlen(m->eulogy)));
    EXPECT_TRUE(dialog.GetEpitaphBox()->GetElement()->IsEditing());
    mwkRect done;
    dialog.GetDoneButton()->GetRect(&done);
    const int at = Next() + 15;
    // Forty backspaces are more than the 31 characters the field can hold, so it is empty before
    // typing starts whatever epitaph Bury gave the record. The typing is scripted one frame later
    // to keep that order.
    Backspaces(at, 40);
    Type(at + 1, "abcdefghijklmnopqrstuvwxyz0123456789");
    const int shotAt = at + 3;
    // The picture has to be taken from inside RunModal, because the call returns only when the
    // dialog has closed. Frame at + 3 lies after the typing and before the click on Done.
    windows_.SetFrameObserver([&](int frame, const plat::FrameView&) {
        if (frame == shotAt) Shot("gravestone");
    });
    Click(at + 4, Centre(done).x, Centre(done).y);
    // Cleared just before the run, so the single ping expected below is the only sound of the
    // whole dialog, typing included.
    audio_.ClearLog();
    EXPECT_EQ(dialog.RunModal(&back_, false), 0);
    // The observer holds references to locals of this test while windows_ belongs to the fixture
    // and outlives them, so it must be taken off before the test returns.
    windows_.SetFrameObserver(nullptr);
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"ping.ogg"});
    EXPECT_STREQ(m->eulogy, "abcdefghijklmnopqrstuvwxyz01234");
    // Index 31 is the terminator behind the 31 characters.
    EXPECT_EQ(m->eulogy[31], 0);

    // Emptied, the record keeps no epitaph.
    CGravestoneDialog again(m, 2);
    again.GetDoneButton()->GetRect(&done);
    // No frame runs between these two calls, so Next() gives the same number in both and the click
    // comes one frame after the backspaces.
    Backspaces(Next() + 15, 40);
    Click(Next() + 16, Centre(done).x, Centre(done).y);
    again.RunModal(&back_, false);
    EXPECT_STREQ(m->eulogy, "");
}

// No input is scripted, so a dialog that opened without a record would have nothing to close it.
// One presented frame at most is allowed.
TEST_F(GravestoneTest, WithoutARecordTheGravestoneClosesAtOnce) {
    CGravestoneDialog dialog(nullptr, 0);
    const int before = Next();
    EXPECT_EQ(dialog.RunModal(&back_, false), 0);
    EXPECT_LE(Next(), before + 1);
}

class RosterTest : public GravestoneTest {};

struct RosterCase {
    int count;
    bool scrollable;
    int knobLength;
};

// Ten rows fit, so the list can scroll by count - 10 rows. The knob gives up one pixel of the
// track for each of them: 25 dead leave 212 - 15 = 197. With 300 the result would be negative, and
// the knob stays at its shortest length of 40.
TEST_F(RosterTest, RowsShowTheFirstTenAndTheBarAppearsPastTen) {
    // The generated track is 212 high, the knob 40: up to 172 rows the knob moves a pixel a row.
    const RosterCase cases[] = {
        {0, false, 0}, {10, false, 0}, {11, true, 211}, {25, true, 197}, {300, true, 40}};
    for (const RosterCase& c : cases) {
        SCOPED_TRACE(c.count);
        // The list of memorials is global, so the dead of the case before have to go first. A new
        // roster is then made for each count.
        GetMemorialList().ClearMemorials();
        BuryMany(c.count);
        CRosterOfTheDeadDialog roster;
        EXPECT_EQ(roster.IsScrollable(), c.scrollable);
        EXPECT_EQ(roster.FindChild(CRosterOfTheDeadDialog::kUpId) != nullptr, c.scrollable);
        EXPECT_EQ(roster.FindChild(CRosterOfTheDeadDialog::kDownId) != nullptr, c.scrollable);
        // Length and arrows are looked at only when the bar exists, since a short list has no
        // arrow children at all. A new roster stands at the top, so Up starts disabled.
        if (c.scrollable) {
            EXPECT_EQ(roster.GetKnobLength(), c.knobLength);
            EXPECT_FALSE(roster.GetUpArrow()->GetElement()->IsEnabled());
            EXPECT_TRUE(roster.GetDownArrow()->GetElement()->IsEnabled());
        }
        // All the row cells exist even for an empty list; those past the last memorial must hold
        // an empty text rather than a number.
        for (int r = 0; r < CRosterOfTheDeadDialog::kRows; ++r) {
            const bool filled = r < c.count;
            char number[8];
            std::snprintf(number, sizeof number, "%d", r + 1);
            EXPECT_STREQ(roster.GetCell(r, CRosterOfTheDeadDialog::eNumber)->GetElement()->Text(),
                         filled ? number : "")
                << r;
        }
    }
}

// The flags win over the skill, and chief wins over scholar: the first row has both flags and
// still reads Tribal Chief. The second would be a farmer by its skill. Unlike the gravestone, the
// roster gives the bare trade without a rank, so a value of 40 reads Doctor.
TEST_F(RosterTest, ARowReadsChiefThenScholarThenTheSkill) {
    struct Row {
        uint8_t chief, allMastered;
        int32_t skill, value, cause;
        const char* job;
        const char* causeText;
    };
    const Row rows[] = {
        {1, 1, 0, 90, 2, "Tribal Chief", "Old age"},
        {0, 1, 0, 90, 0, "Scholar", "Disease"},
        {0, 0, 0, 19, 1, "Untrained", "Starvation"},
        {0, 0, -1, 0, 3, "Untrained", "Work accident"},
        {0, 0, 2, 40, 4, "Doctor", "Act of Nature"},
        {0, 0, 3, 70, -1, "Scientist", "Unknown causes"},
    };
    for (int i = 0; i < 6; ++i) {
        MemorialRecord* m = Bury(i, nullptr, 412, rows[i].skill, rows[i].value, rows[i].cause);
        m->chief = rows[i].chief;
        m->allMastered = rows[i].allMastered;
    }
    CRosterOfTheDeadDialog roster;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const MemorialRecord* m = GetMemorialList().GetMemorial(i);
        auto text = [&](int column) {
            return std::string(roster.GetCell(i, column)->GetElement()->Text());
        };
        EXPECT_EQ(text(CRosterOfTheDeadDialog::eName), m->name);
        EXPECT_EQ(text(CRosterOfTheDeadDialog::eAge), "20"); // 412 / 20
        EXPECT_EQ(text(CRosterOfTheDeadDialog::eJob), rows[i].job);
        EXPECT_EQ(text(CRosterOfTheDeadDialog::eCause), rows[i].causeText);
    }
}

// With 12 dead and ten rows the first row shown can be 0, 1 or 2. Two steps down reach the end and
// switch Down off, and two steps up return to 0 and switch Up off.
TEST_F(RosterTest, TheArrowsStepOneRowAndStopAtTheEnds) {
    BuryMany(12);
    CRosterOfTheDeadDialog roster;
    struct Step {
        int id, first;
        bool upOn, downOn;
        const char* topName;
    };
    // Kept as a string of its own because the table below stores only a pointer to its characters.
    const std::string third = GetMemorialList().GetMemorial(2)->name;
    const Step steps[] = {{CRosterOfTheDeadDialog::kDownId, 1, true, true, nullptr},
                          {CRosterOfTheDeadDialog::kDownId, 2, true, false, third.c_str()},
                          {CRosterOfTheDeadDialog::kUpId, 1, true, true, nullptr},
                          {CRosterOfTheDeadDialog::kUpId, 0, false, true, nullptr}};
    for (const Step& s : steps) {
        EXPECT_FALSE(roster.OnSystem(eControlClicked, s.id));
        EXPECT_EQ(roster.GetFirst(), s.first);
        EXPECT_EQ(roster.GetKnobOffset(), s.first) << "one pixel a row";
        EXPECT_EQ(roster.GetUpArrow()->GetElement()->IsEnabled(), s.upOn);
        EXPECT_EQ(roster.GetDownArrow()->GetElement()->IsEnabled(), s.downOn);
        if (s.topName) {
            EXPECT_STREQ(roster.GetCell(0, CRosterOfTheDeadDialog::eName)->GetElement()->Text(),
                         s.topName);
        }
    }
}

// The row is worked out from the mouse, and the knob is then placed again from the whole row. It
// can therefore stand a pixel behind the mouse: 130 pixels give row 219, which puts the knob at
// 129.
TEST_F(RosterTest, DraggingTheKnobHoldsTheMouseAndStopsAtTheEnds) {
    BuryMany(300); // largest first 290 on a travel of 172: the knob moves by ratio
    CRosterOfTheDeadDialog roster;
    const mwkRect knob = roster.GetKnobRect();
    const mwkPoint grip = Centre(knob);
    EXPECT_TRUE(roster.OnMouse(eMouseDown, grip.x, grip.y));
    EXPECT_EQ(GetEventRouter()->GetCapture(), &roster);
    // dy is measured from the point of the grip and not from the move before, so the cases do not
    // add up.
    struct Move {
        int dy, offset, first;
        bool upOn, downOn;
    };
    const Move moves[] = {
        {130, 129, 219, true, true},  // 219.2 rows, then 172 x 219 / 290 = 129.9 pixels
        {131, 130, 220, true, true},  // 220.9 rows, then 130.5 pixels
        {900, 172, 290, true, false}, // far below the dialog: held at the end
        {-900, 0, 0, false, true},    // far above
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.dy);
        // Through the router: the dialog takes the moves wherever they are.
        PostMouseEvent(eMouseMove, 5, grip.y + m.dy);
        EXPECT_EQ(roster.GetKnobOffset(), m.offset);
        EXPECT_EQ(roster.GetFirst(), m.first);
        EXPECT_EQ(roster.GetUpArrow()->GetElement()->IsEnabled(), m.upOn);
        EXPECT_EQ(roster.GetDownArrow()->GetElement()->IsEnabled(), m.downOn);
    }
    PostMouseEvent(eMouseUp, 5, grip.y);
    EXPECT_EQ(GetEventRouter()->GetCapture(), nullptr);
    EXPECT_FALSE(roster.IsDragging());
    // After the release a further move must leave the list where it was.
    PostMouseEvent(eMouseMove, 5, grip.y + 100);
    EXPECT_EQ(roster.GetFirst(), 0);
    // A press beside the knob starts nothing.
    EXPECT_FALSE(roster.OnMouse(eMouseDown, knob.right + 3, grip.y));
    EXPECT_FALSE(roster.IsDragging());
}

// Checks through the real modal loop what the test above does by direct calls. With 25 dead the
// knob has 15 pixels of travel for 15 rows, so a drag of 7 pixels makes row 7 the first.
TEST_F(RosterTest, ModallyTheKnobDragsAndDoneCloses) {
    BuryMany(25);
    CRosterOfTheDeadDialog roster;
    const mwkPoint grip = Centre(roster.GetKnobRect());
    mwkRect done;
    static_cast<mwkButton*>(roster.FindChild(CRosterOfTheDeadDialog::kDoneId))->GetRect(&done);
    const int at = Next() + 15;
    windows_.MouseMove(at, grip.x, grip.y);
    windows_.MouseDown(at, grip.x, grip.y);
    windows_.MouseMove(at + 1, 790, grip.y + 7); // off the knob and off the dialog's side
    const int shotAt = at + 2;
    bool captured = false;
    // The capture exists only between press and release, so it is read in a frame between the move
    // and the release; after RunModal it would be gone already.
    windows_.SetFrameObserver([&](int frame, const plat::FrameView&) {
        if (frame == shotAt) {
            captured = GetEventRouter()->GetCapture() == &roster;
            Shot("roster_of_the_dead");
        }
    });
    windows_.MouseUp(at + 3, 790, grip.y + 7);
    Click(at + 4, Centre(done).x, Centre(done).y);
    EXPECT_EQ(roster.RunModal(&back_, false), 0);
    windows_.SetFrameObserver(nullptr);
    EXPECT_TRUE(captured);
    EXPECT_EQ(roster.GetFirst(), 7);
    EXPECT_EQ(GetEventRouter()->GetCapture(), nullptr);
}

// The knob's place and length are those from when the roster was made, while the pictures are
// fetched again at drawing. Replacing the bank in between shows both.
TEST_F(RosterTest, TheBarDrawsWhatTheBankHoldsNow) {
    BuryMany(25);
    CRosterOfTheDeadDialog roster;
    const mwkRect knob = roster.GetKnobRect();
    FreeImageBank();
    mwkImage* track =
        testsupport::PutBankImage(eImage_VerticalScrollTrack, testpix::CodedImage(4, 6, false));
    testpix::Fill(testpix::Kit(*track), 0x0777);
    testsupport::PutBankImage(eImage_VerticalScrollKnob, testpix::CodedImage(2, 3, false));
    mwkKitSurface& back = GetScreen()->GetDisplay()->GetBackBuffer();
    // Cleared to 0 so that whatever is found afterwards was put there by DrawContents.
    testpix::Fill(back, 0);
    roster.DrawContents();
    // The knob draws at its place, its body repeated down its old length.
    EXPECT_EQ(testpix::Get(back, knob.left, knob.top), testpix::Code(0, 0));
    EXPECT_EQ(testpix::Get(back, knob.left + 1, knob.top + 2), testpix::Code(1, 2));
    EXPECT_EQ(testpix::Drawn(back).top, knob.top) << "the track from the same top";
}

// Without the bar's pictures the knob still has a track to move along.
class RosterWithoutBar : public RosterTest {
protected:
    // The fixture asks for these names while it makes the links of the data folder, so the
    // pictures are missing before any dialog is built.
    std::set<std::string> LeftOut() const override {
        return {"VerticalScrollTrack.png", "VerticalScrollKnob.png"};
    }
};

TEST_F(RosterWithoutBar, TheKnobDragsWithoutPictures) {
    BuryMany(25);
    CRosterOfTheDeadDialog roster;
    // Without pictures no exact size is expected, only that neither length falls to zero. Thirty
    // pixels must then reach row 15, the last possible first row of 25 dead.
    EXPECT_GE(roster.GetTrackHeight(), 1);
    EXPECT_GE(roster.GetKnobLength(), 1);
    const mwkRect knob = roster.GetKnobRect();
    roster.OnMouse(eMouseDown, knob.left, knob.top);
    ASSERT_TRUE(roster.IsDragging());
    roster.OnMouse(eMouseMove, knob.left, knob.top + 30);
    EXPECT_EQ(roster.GetFirst(), 15);
    roster.OnMouse(eMouseUp, knob.left, knob.top + 30);
    // Nothing is compared here: drawing has to get through without the pictures.
    roster.DrawContents();
}

} // namespace
