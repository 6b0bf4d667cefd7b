// The main menu through its own inputs: the buttons' pixel-accurate hit areas, the hover
// sounds, the tribe's name and Change Tribe only with a current tribe, the version line, and
// Start Over with its confirmation, checked on disk.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/mwk_button.h"
#include "engine/mwk_dialog.h"
#include "engine/mwk_text_field.h"
#include "front_door_fixture.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "screens/main_menu_scene.h"
#include "screens/story_player.h"
#include "world/leaf_gust.h"

namespace {

using frontdoor::FrontDoorTest;

constexpr int32_t kCommands[] = {CMainMenuScene::ePlay,    CMainMenuScene::eStartOver,
                                 CMainMenuScene::eOptions, CMainMenuScene::eHelp,
                                 CMainMenuScene::eQuit,    CMainMenuScene::eChangeTribe};

// The menu with its commands written down instead of carried out.
class RecordingMenu : public CMainMenuScene {
public:
    bool OnSystem(int32_t kind, int32_t value) override {
        if (kind == eControlClicked) commands.push_back(value);
        return true;
    }
    std::vector<int32_t> commands;
};

class MainMenuTest : public FrontDoorTest {
protected:
    std::string Ini() const override {
        return "[mwk]\nDistributor=A distributor with a name far too long\n";
    }
    void SetUp() override {
        FrontDoorTest::SetUp();
        SetScene(eSceneMainMenu);
    }
    // The tribe "Keepers" in slot 1 made current, as the splash's first frame leaves it.
    void WithTribe(int32_t startTime) {
        MakeTribeInSlot1("Keepers", {1, 1, 1, 1, 1}, startTime);
        GetGameState()->RefreshPlayerList();
    }
    void Frames(mwkScene* scene, int n) {
        for (int i = 0; i < n; ++i)
            Frame(scene);
    }
    // A screen point on the button's picture (opaque or not) that no other button covers.
    static bool FindPoint(CMainMenuScene& menu, int32_t command, bool opaque, mwkPoint* out) {
        mwkButton* button = menu.GetButton(command);
        mwkFrameStrip* strip = button->GetImage();
        mwkRect r;
        button->GetRect(&r);
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) {
                if (strip->IsFrameOpaqueAt(0, x, y) != opaque) continue;
                bool covered = false;
                for (int32_t other : kCommands) {
                    mwkRect o;
                    menu.GetButton(other)->GetRect(&o);
                    covered |= other != command && o.Contains(r.left + x, r.top + y);
                }
                if (covered) continue;
                *out = mwkPoint(r.left + x, r.top + y);
                return true;
            }
        return false;
    }
    static std::string FileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A screen on the window system now installed, with the game's default font.
    static void NewScreen() {
        DestroyScreen();
        ASSERT_NE(CreateScreen(800, 600, "front door", true, 16), nullptr);
        GetScreen()->SetDefaultFont(GetTextManager()->GetFont(eFontThird));
    }
    std::string Slot1() const { return userDir_ + "/Quillory - The Ylvarin1.mwk"; }
};

TEST_F(MainMenuTest, ButtonsAnswerOnTheirPicturesOnlyChangeTribeOnlyWithATribe) {
    for (bool tribe : {false, true}) {
        SCOPED_TRACE(tribe ? "with a tribe" : "without a tribe");
        if (tribe) WithTribe(0);
        RecordingMenu menu;
        SetSceneActive(&menu, true);
        EXPECT_EQ(menu.IsTribeShown(), tribe);
        EXPECT_EQ(menu.FindChild(CMainMenuScene::kTribeNameFieldId) != nullptr, tribe);
        Frame(&menu);
        for (int32_t command : kCommands) {
            SCOPED_TRACE(command);
            mwkPoint on, off;
            ASSERT_TRUE(FindPoint(menu, command, true, &on));
            ASSERT_TRUE(FindPoint(menu, command, false, &off)) << "a clear pixel in the frame";
            menu.commands.clear();
            Click(Next(), off.x, off.y);
            Frame(&menu);
            EXPECT_TRUE(menu.commands.empty()) << "clear pixel " << off.x << "," << off.y;
            Click(Next(), on.x, on.y);
            Frame(&menu);
            const bool shown = command != CMainMenuScene::eChangeTribe || tribe;
            EXPECT_EQ(menu.commands, shown ? std::vector<int32_t>{command} : std::vector<int32_t>{})
                << "opaque pixel " << on.x << "," << on.y;
        }
        Shot(tribe ? "main_menu_tribe" : "main_menu_no_tribe");
        SetSceneActive(&menu, false);
    }
}

// The leaves rest on the menu's picture; a press on one blows it off the picture, the others
// stay.
TEST_F(MainMenuTest, APressBlowsALeafOffThePicture) {
    CMainMenuScene menu;
    SetSceneActive(&menu, true);
    Frame(&menu);
    // Leaf 24 rests at (693, 324): the first in the table within 20 pixels of the press.
    Click(Next(), 693, 324);
    Frame(&menu);
    const Leaf* leaves = GetLeaves();
    EXPECT_TRUE(leaves[24].blowing);
    for (int i = 0; i < kLeafCount; ++i)
        if (i != 24) {
            EXPECT_FALSE(leaves[i].blowing) << i;
        }
    Frames(&menu, 20);
    Shot("main_menu_leaves");
    int frames = 0;
    while (!leaves[24].gone && frames++ < 400)
        Frame(&menu);
    EXPECT_TRUE(leaves[24].gone);
    EXPECT_FALSE(leaves[25].gone);
    SetSceneActive(&menu, false);
    SetSceneActive(&menu, true);
    EXPECT_FALSE(leaves[24].gone) << "entering the menu puts every leaf back";
    SetSceneActive(&menu, false);
}

TEST_F(MainMenuTest, HoverRectanglesPlayTheirSoundsOnceOnEntering) {
    auto file = [](int32_t id) { return std::string(FindSoundRow(id)->file); };
    struct Step {
        int x, y;
        int32_t hover;
        int32_t sound; // -1 none
    };
    for (bool tribe : {false, true}) {
        SCOPED_TRACE(tribe ? "with a tribe" : "without a tribe");
        if (tribe) WithTribe(0);
        CMainMenuScene menu;
        SetSceneActive(&menu, true);
        const Step steps[] = {
            {407, 451, CMainMenuScene::eHoverPlay, eSound_Bongo4}, // the corner, edges included
            {597, 481, CMainMenuScene::eHoverPlay, -1},            // still inside: no sound
            {598, 470, CMainMenuScene::eHoverNone, -1},
            {595, 538, CMainMenuScene::eHoverStartOver, eSound_Bongo5},
            {300, 480, CMainMenuScene::eHoverOptions, eSound_Bongo6},
            {760, 485, CMainMenuScene::eHoverNone, -1},
            {759, 485, CMainMenuScene::eHoverHelp, eSound_Bongo7},
            {800 - 1, 495, CMainMenuScene::eHoverQuit, eSound_Tap},
            // Change Tribe's rectangle starts at 183, not at its button's 175.
            {180, 540, CMainMenuScene::eHoverNone, -1},
            {183, 540, CMainMenuScene::eHoverChangeTribe, tribe ? eSound_Bongo8 : -1},
            {50, 560, CMainMenuScene::eHoverChangeTribe, -1}, // the corner keeps the state
            {300, 100, CMainMenuScene::eHoverNone, -1},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
            audio_.ClearLog();
            windows_.MouseMove(Next(), s.x, s.y);
            Frame(&menu);
            EXPECT_EQ(menu.GetHover(), s.hover);
            EXPECT_EQ(SoundsPlayed(),
                      s.sound < 0 ? std::vector<std::string>{} : std::vector{file(s.sound)});
        }
        SetSceneActive(&menu, false);
    }
}

TEST_F(MainMenuTest, VersionLineKeeps29CharactersOfTheDistributor) {
    struct Case {
        const char* ini;
        const char* line;
    } cases[] = {
        {"[mwk]\nDistributor=A distributor with a name far too long\n",
         "Version 1.00.01, A distributor with a name far"},
        {"[mwk]\n", "Version 1.00.01, MWK"},
    };
    for (const Case& c : cases) {
        WriteIni(c.ini);
        CMainMenuScene menu;
        EXPECT_STREQ(menu.GetVersionLabel()->GetElement()->Text(), c.line);
    }
}

TEST_F(MainMenuTest, TribeNameFieldShowsTheCurrentTribe) {
    WithTribe(0);
    CMainMenuScene menu;
    SetSceneActive(&menu, true);
    EXPECT_STREQ(menu.GetTribeNameField()->GetElement()->Text(), "Keepers");
    SetSceneActive(&menu, false);
}

// Start Over asks first: only OK makes a fresh game under the same name; Cancel, Escape and a
// window closed under the question keep the game on disk as it was.
TEST_F(MainMenuTest, StartOverWipesTheGameOnlyAfterOK) {
    struct Case {
        const char* name;
        int vk; // the answer's key, 0 for a window closed under the box
        bool clickCancel;
        bool wiped;
    } cases[] = {
        {"Escape", frontdoor::kVkEscape, false, false},
        {"Cancel", 0, true, false},
        {"window closed", 0, false, false},
        {"OK", frontdoor::kVkEnter, false, true},
    };
    WithTribe(1234);
    const std::string kept = FileBytes(Slot1());
    ASSERT_FALSE(kept.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::HeadlessWindowSystem windows; // a fresh window each time: one case closes it
        plat::SetWindowSystem(&windows);
        NewScreen();
        SetScene(eSceneMainMenu);
        CMainMenuScene menu;
        SetSceneActive(&menu, true);
        Frame(&menu);
        mwkPoint on;
        ASSERT_TRUE(FindPoint(menu, CMainMenuScene::eStartOver, true, &on));
        const int at = windows.FrameNumber();
        windows.MouseMove(at, on.x, on.y);
        windows.MouseDown(at, on.x, on.y);
        windows.MouseUp(at, on.x, on.y);
        const int answer = at + 14; // inside the box, after its fade-in
        if (c.vk) {
            windows.KeyDown(answer, c.vk);
        } else if (c.clickCancel) {
            // Below, once the box is up.
        } else {
            windows.CloseRequest(answer);
        }
        if (c.clickCancel) {
            // Found from the box's own layout on its first frame.
            windows.SetFrameObserver([&](int frame, const plat::FrameView&) {
                if (frame != at + 1) return;
                auto* box = dynamic_cast<mwkDialog*>(GetCurrentScene());
                ASSERT_NE(box, nullptr);
                mwkControl* cancel = box->FindChild(2);
                ASSERT_NE(cancel, nullptr);
                mwkRect r;
                cancel->GetRect(&r);
                const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
                windows.MouseMove(answer, x, y);
                windows.MouseDown(answer, x, y);
                windows.MouseUp(answer, x, y);
            });
        }
        Frames(&menu, 2); // the click opens the box, whose loop runs to its end
        windows.SetFrameObserver(nullptr);
        if (c.wiped) {
            EXPECT_EQ(GetGameState()->GetSceneId(), eSceneStory) << "the introduction again";
            EXPECT_EQ(GetStoryPlayer().GetStory(), 0);
            EXPECT_FALSE(menu.IsActive());
            EXPECT_NE(FileBytes(Slot1()), kept);
            ASSERT_TRUE(GetGameState()->LoadSlot(1));
            EXPECT_STREQ(GetGameState()->payload.tribeName, "Keepers");
            EXPECT_EQ(GetStatistics().game_starttime, 0);
        } else {
            EXPECT_EQ(GetGameState()->GetSceneId(), eSceneMainMenu);
            EXPECT_EQ(FileBytes(Slot1()), kept);
            EXPECT_EQ(GetStatistics().game_starttime, 1234);
        }
        SetSceneActive(&menu, false);
        DestroyScreen(); // before its window goes
    }
    plat::SetWindowSystem(&windows_);
    NewScreen();
}

TEST_F(MainMenuTest, PlayHelpAndQuit) {
    struct Case {
        const char* name;
        int32_t startTime; // -1 no tribe
        int32_t command;
        int32_t scene;
        bool active;
    } cases[] = {
        {"Play, no tribe: the name is asked, no answer stays", -1, CMainMenuScene::ePlay,
         eSceneMainMenu, true},
        {"Play, a started tribe: the island", 77, CMainMenuScene::ePlay, eSceneIsland, false},
        {"Play, a tribe not yet started: the introduction", 0, CMainMenuScene::ePlay, eSceneStory,
         false},
        {"Help", -1, CMainMenuScene::eHelp, eSceneHelp, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frontdoor::fs::remove(Slot1());
        frontdoor::fs::remove(userDir_ + "/Quillory - The Ylvarin0.mwk");
        if (c.startTime >= 0)
            WithTribe(c.startTime);
        else
            GetGameState()->RefreshPlayerList();
        SetScene(eSceneMainMenu);
        CMainMenuScene menu;
        SetSceneActive(&menu, true);
        mwkPoint on;
        ASSERT_TRUE(FindPoint(menu, c.command, true, &on));
        const int clickAt = Next();
        Click(clickAt, on.x, on.y);
        // The name dialog waits for an answer: Escape leaves it without one.
        if (c.startTime < 0 && c.command == CMainMenuScene::ePlay)
            Key(clickAt + 15, frontdoor::kVkEscape);
        Frames(&menu, 2);
        EXPECT_EQ(GetGameState()->GetSceneId(), c.scene);
        EXPECT_EQ(menu.IsActive(), c.active);
        SetSceneActive(&menu, false);
    }
    CMainMenuScene menu;
    SetSceneActive(&menu, true);
    mwkPoint on;
    ASSERT_TRUE(FindPoint(menu, CMainMenuScene::eQuit, true, &on));
    Click(Next(), on.x, on.y);
    Frame(&menu);
    EXPECT_TRUE(GetScreen()->IsWindowClosed());
    SetSceneActive(&menu, false);
}

} // namespace
