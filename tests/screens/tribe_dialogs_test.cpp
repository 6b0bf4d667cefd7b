// The tribe dialogs driven by scripted mouse and keys, each step checked in the files on disk.
#include <string>

#include "game/statistics.h"
#include "screens/tribe_dialogs.h"
#include "screens_fixture.h"

namespace {

using screenstest::ScreensTest;

constexpr int kOpen = 14; // frames until a panel has faded in
constexpr int kRowField = 100;
constexpr int kRowDelete = 300;

class TribeDialogsTest : public ScreensTest {
protected:
    int RunChooser(CTribeChooserDialog& dialog) {
        const int result = dialog.RunModal(&backdrop_);
        Drain();
        return result;
    }
};

TEST_F(TribeDialogsTest, TheNameDialogCreatesATribeInTheFirstFreeProfile) {
    state_->RefreshPlayerList();
    ASSERT_EQ(state_->profiles.currentSlot, 0);
    state_->payload.timeScale = kTimeScalePause + kTimeScaleSlow;

    CTribeNameDialog dialog(0);
    // 20 characters reach the field, 19 are kept; 161 has no glyph and is dropped, 233 (an e
    // with an acute accent, one character however many bytes it took to type) stays.
    std::string typed = "Quill";
    typed += static_cast<char>(233);
    typed += static_cast<char>(161);
    typed += "ory IslandersOXYZ";
    Type(At(kOpen), typed);
    Click(At(kOpen + 2), CentreOf(dialog, 1));
    ASSERT_EQ(dialog.RunModal(&backdrop_), 0);

    std::string kept = "Quill";
    kept += static_cast<char>(233);
    kept += "ory Islanders";
    const PlayerProfiles disk = DiskProfiles();
    EXPECT_EQ(disk.currentSlot, 1);
    EXPECT_EQ(disk.used[0], 1);
    EXPECT_EQ(std::string(disk.names[0]), kept) << "19 of the 20 typed";
    const GameSavePayload game = DiskGame(1);
    EXPECT_EQ(std::string(game.tribeName), kept);
    EXPECT_EQ(game.timeScale, kTimeScaleNormal) << "a new tribe never starts paused";
}

TEST_F(TribeDialogsTest, TheNameDialogLeavesAProfileInUseAlone) {
    state_->RefreshPlayerList();
    // A profile still marked in use with a game that does not load.
    WriteSlotBytes(1, "not a game");
    state_->profiles.used[0] = 1;
    CTribeNameDialog dialog(0);
    Type(At(kOpen), "Bo");
    Key(At(kOpen + 1), plat::kVkReturn); // ends the edit
    Key(At(kOpen + 2), plat::kVkReturn); // OK
    ASSERT_EQ(dialog.RunModal(&backdrop_), 0);
    EXPECT_EQ(DiskProfiles().currentSlot, 2);
    EXPECT_STREQ(DiskGame(2).tribeName, "Bo");
    EXPECT_EQ(ReadSlot(1), "not a game");
}

// Each way the name dialog can end without a tribe.
struct NameEnding {
    const char* name;
    void (*script)(TribeDialogsTest&, CTribeNameDialog&);
};

class NameDialogEndings : public TribeDialogsTest,
                          public ::testing::WithParamInterface<NameEnding> {};

TEST_P(NameDialogEndings, CreateNothing) {
    state_->RefreshPlayerList();
    const std::string profilesBefore = ReadSlot(0);
    CTribeNameDialog dialog(0);
    GetParam().script(*this, dialog);
    EXPECT_EQ(dialog.RunModal(&backdrop_), -1);
    EXPECT_EQ(ReadSlot(0), profilesBefore);
    EXPECT_FALSE(SlotExists(1));
    EXPECT_EQ(state_->profiles.currentSlot, 0);
}

INSTANTIATE_TEST_SUITE_P(
    TribeName, NameDialogEndings,
    ::testing::Values(NameEnding{"Escape",
                                 [](TribeDialogsTest& t, CTribeNameDialog&) {
                                     t.Type(t.At(kOpen), "Ann");
                                     t.Key(t.At(kOpen + 1), plat::kVkEscape);
                                 }},
                      NameEnding{"Cancel",
                                 [](TribeDialogsTest& t, CTribeNameDialog& d) {
                                     t.Type(t.At(kOpen), "Ann");
                                     t.Click(t.At(kOpen + 1), TribeDialogsTest::CentreOf(d, 2));
                                 }},
                      NameEnding{"OkOnAnEmptyNameThenTheWindowCloses",
                                 [](TribeDialogsTest& t, CTribeNameDialog& d) {
                                     t.Click(t.At(kOpen), TribeDialogsTest::CentreOf(d, 1));
                                     t.hs_.CloseRequest(t.At(kOpen + 5));
                                 }},
                      NameEnding{"TheWindowClosesAfterTyping",
                                 [](TribeDialogsTest& t, CTribeNameDialog&) {
                                     t.Type(t.At(kOpen), "Ann");
                                     t.hs_.CloseRequest(t.At(kOpen + 1));
                                 }},
                      NameEnding{"TheGameMovesToAnotherScreen",
                                 [](TribeDialogsTest& t, CTribeNameDialog&) {
                                     t.Type(t.At(kOpen), "Ann");
                                     t.state_->SetScene(0);
                                 }}),
    [](const ::testing::TestParamInfo<NameEnding>& info) { return std::string(info.param.name); });

TEST_F(TribeDialogsTest, AUsedRowSwitchesTribesAndAFreeRowCreatesOne) {
    savetest::CoreRecords later = ValidCore();
    later.statistics.game_starttime = 77; // a later start than tribe 1's 17
    const GameSavePayload second = ValidGame("Tribe 2", later);
    WriteProfiles(ProfilesWith(1, {1, 2}));
    WriteGame(1, ValidGame("Tribe 1"));
    WriteGame(2, second);
    state_->RefreshPlayerList();
    state_->payload.berries = 321; // tribe 1's progress since its last save

    // Step 1: tribe 2 by a click on its row.
    {
        CTribeChooserDialog dialog(0);
        EXPECT_EQ(DiskGame(1).berries, 321) << "the current tribe is saved on opening";
        Click(At(kOpen), CentreOf(dialog, kRowField + 1));
        Key(At(kOpen + 3), plat::kVkReturn);
        EXPECT_EQ(RunChooser(dialog), 0);
        EXPECT_TRUE(dialog.HasGameChanged());
    }
    EXPECT_EQ(DiskProfiles().currentSlot, 2);
    EXPECT_STREQ(state_->payload.tribeName, "Tribe 2");
    EXPECT_EQ(GetStatistics().game_starttime, 77);

    // Step 2: a click on free row 3, then on free row 4 (row 3 goes back to free), a name,
    // Enter ends the edit and creates the tribe, Escape closes.
    {
        CTribeChooserDialog dialog(2);
        Click(At(kOpen), CentreOf(dialog, kRowField + 2));
        Click(At(kOpen + 2), CentreOf(dialog, kRowField + 3));
        Type(At(kOpen + 3), "Ann\r");
        ShootAt(At(kOpen + 5), "tribe_chooser_created");
        Key(At(kOpen + 6), plat::kVkEscape);
        EXPECT_EQ(RunChooser(dialog), 0);
        EXPECT_TRUE(dialog.HasGameChanged()) << "a fresh game has no start time";
        EXPECT_NE(dialog.FindChild(kRowDelete + 3), nullptr) << "the new row has its Delete";
        EXPECT_EQ(dialog.FindChild(kRowDelete + 2), nullptr);
    }
    PlayerProfiles disk = DiskProfiles();
    EXPECT_EQ(disk.currentSlot, 4);
    EXPECT_EQ(disk.used[2], 0);
    EXPECT_EQ(disk.used[3], 1);
    EXPECT_STREQ(disk.names[3], "Ann");
    EXPECT_FALSE(SlotExists(3));
    EXPECT_STREQ(DiskGame(4).tribeName, "Ann");
    EXPECT_EQ(mwkGetI32(DiskGame(4).statistics), 0);
    EXPECT_STREQ(DiskGame(2).tribeName, "Tribe 2") << "the tribe left behind is kept";

    // Step 3: back to tribe 1, with the chooser's picture half-way.
    {
        CTribeChooserDialog dialog(0);
        Click(At(kOpen), CentreOf(dialog, kRowField + 0));
        ShootAt(At(kOpen + 2), "tribe_chooser");
        Click(At(kOpen + 3), CentreOf(dialog, 1));
        EXPECT_EQ(RunChooser(dialog), 0);
    }
    EXPECT_EQ(DiskProfiles().currentSlot, 1);
    EXPECT_EQ(state_->payload.berries, 321);
}

TEST_F(TribeDialogsTest, ATribeCalledNewPlayerIsSwitchedToNotReset) {
    PlayerProfiles profiles = ProfilesWith(1, {1, 2});
    std::snprintf(profiles.names[1], sizeof profiles.names[1], "NEW PLAYER");
    WriteProfiles(profiles);
    WriteGame(1, ValidGame("Tribe 1"));
    WriteGame(2, ValidGame("NEW PLAYER"));
    state_->RefreshPlayerList();
    const std::string before = ReadSlot(2);

    CTribeChooserDialog dialog(0);
    Click(At(kOpen), CentreOf(dialog, kRowField + 1));
    Type(At(kOpen + 1), "X\r");
    Key(At(kOpen + 3), plat::kVkEscape);
    RunChooser(dialog);
    EXPECT_EQ(DiskProfiles().currentSlot, 2);
    EXPECT_EQ(mwkGetI32(DiskGame(2).techPoints), 1234) << "its game is loaded, not a fresh one";
    EXPECT_STREQ(DiskGame(2).tribeName, "NEW PLAYER");
}

// The dialog ends without OK while a new name is being typed: nothing changes, also when the
// game is saved afterwards.
class UndecidedEdit : public TribeDialogsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UndecidedEdit, ChangesNoTribe) {
    const bool sceneChange = GetParam();
    MakeTribes(1, {1});
    {
        CTribeChooserDialog dialog(0);
        Click(At(kOpen), CentreOf(dialog, kRowField + 2));
        Type(At(kOpen + 1), "Lost");
        if (sceneChange) {
            // The game moves to another screen while the dialog waits.
            hs_.SetFrameObserver([this, frame = At(kOpen + 3)](int n, const plat::FrameView&) {
                if (n == frame) state_->SetScene(0);
            });
        } else {
            ShootAt(At(kOpen + 2), "tribe_chooser_editing");
            hs_.CloseRequest(At(kOpen + 3));
        }
        EXPECT_EQ(dialog.RunModal(&backdrop_), -1);
    }
    EXPECT_EQ(state_->profiles.currentSlot, 1);
    state_->SaveGame();
    EXPECT_EQ(DiskProfiles().currentSlot, 1);
    EXPECT_EQ(DiskProfiles().used[2], 0);
    EXPECT_FALSE(SlotExists(3));
    EXPECT_STREQ(DiskGame(1).tribeName, "Tribe 1");
}

INSTANTIATE_TEST_SUITE_P(TribeChooser, UndecidedEdit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "SceneChange" : "WindowClosed");
                         });

TEST_F(TribeDialogsTest, DeletingTribesLeavesTheFirstRemainingCurrent) {
    MakeTribes(1, {1, 3});
    // A Delete that the question's Escape cancels keeps the tribe, its file and its row.
    {
        CTribeChooserDialog dialog(0);
        Click(At(kOpen), CentreOf(dialog, kRowDelete + 0));
        Key(At(kOpen + 15), plat::kVkEscape); // the confirmation's Cancel
        Key(At(kOpen + 40), plat::kVkReturn); // the chooser's
        RunChooser(dialog);
    }
    EXPECT_TRUE(SlotExists(1));
    EXPECT_EQ(DiskProfiles().used[0], 1);
    EXPECT_EQ(DiskProfiles().currentSlot, 1);
    // Delete the current tribe: tribe 3 becomes current.
    {
        CTribeChooserDialog dialog(0);
        Click(At(kOpen), CentreOf(dialog, kRowDelete + 0));
        Key(At(kOpen + 15), plat::kVkReturn); // the confirmation's OK
        Key(At(kOpen + 40), plat::kVkReturn); // the chooser's
        RunChooser(dialog);
    }
    EXPECT_FALSE(SlotExists(1));
    PlayerProfiles disk = DiskProfiles();
    EXPECT_EQ(disk.used[0], 0);
    EXPECT_EQ(disk.currentSlot, 3);
    EXPECT_STREQ(state_->payload.tribeName, "Tribe 3");
    // Delete the last one: no tribe is current.
    {
        CTribeChooserDialog dialog(0);
        Click(At(kOpen), CentreOf(dialog, kRowDelete + 2));
        Key(At(kOpen + 15), plat::kVkReturn);
        Key(At(kOpen + 40), plat::kVkReturn);
        RunChooser(dialog);
        EXPECT_EQ(dialog.FindChild(kRowDelete + 2), nullptr);
    }
    EXPECT_FALSE(SlotExists(3));
    disk = DiskProfiles();
    EXPECT_EQ(disk.used[2], 0);
    EXPECT_EQ(disk.currentSlot, 0);
}

// A Delete while a free row is being edited settles the edit first, so the deleted tribe never
// comes back as the current one. The typed name, and the current tribe afterwards.
class DeleteDuringEdit : public TribeDialogsTest,
                         public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(DeleteDuringEdit, CannotBringTheTribeBack) {
    const auto [typed, current] = GetParam();
    MakeTribes(1, {1, 2});
    {
        CTribeChooserDialog dialog(0);
        Click(At(kOpen), CentreOf(dialog, kRowField + 2));
        Type(At(kOpen + 1), typed);
        Click(At(kOpen + 2), CentreOf(dialog, kRowDelete + 0));
        Key(At(kOpen + 17), plat::kVkReturn); // the confirmation's OK
        Key(At(kOpen + 42), plat::kVkReturn); // the chooser's
        RunChooser(dialog);
    }
    EXPECT_EQ(state_->profiles.currentSlot, current);
    state_->SaveGame();
    EXPECT_FALSE(SlotExists(1)) << "never written again";
    EXPECT_EQ(DiskProfiles().currentSlot, current);
    EXPECT_EQ(DiskProfiles().used[0], 0);
    EXPECT_EQ(SlotExists(3), typed[0] != 0);
}

INSTANTIATE_TEST_SUITE_P(TribeChooser, DeleteDuringEdit,
                         ::testing::Values(std::make_pair("", 2), std::make_pair("Neo", 3)),
                         [](const ::testing::TestParamInfo<std::pair<const char*, int>>& info) {
                             return std::string(info.param.first[0] ? "NameTyped" : "NothingTyped");
                         });

TEST_F(TribeDialogsTest, NameDialogPicture) {
    state_->RefreshPlayerList();
    CTribeNameDialog dialog(0);
    Type(At(kOpen), "Ylvarin");
    ShootAt(At(kOpen + 2), "tribe_name");
    hs_.CloseRequest(At(kOpen + 3));
    EXPECT_EQ(dialog.RunModal(&backdrop_), -1);
}

} // namespace
