// A screens test's world: the game state test's scratch user folder and clock, the generated
// pictures and fonts, a headless 800 x 600 screen whose script drives the dialogs' own loops,
// and readers of the saved files on disk.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/mwk_display.h"
#include "engine/mwk_events.h"
#include "engine/mwk_scene.h"
#include "engine/mwk_screen.h"
#include "game/image_bank.h"
#include "game/music_player.h"
#include "game/sound_bank.h"
#include "game/state_fixture.h"
#include "game/text_manager.h"
#include "platform/headless/headless_window_system.h"
#include "platform/headless/png_writer.h"
#include "platform/headless/recording_audio.h"
#include "platform/platform.h"

namespace screenstest {

// The screen a dialog opens over.
class Backdrop : public mwkScene {
public:
    void Draw() override {
        const mwkRect all(0, 0, 800, 600);
        GetScreen()->FillRect(&all, mwkColor(40, 110, 70, 255));
    }
};

// Public, so the tables of scripts can drive it.
class ScreensTest : public StateTest {
public:
    void SetUp() override {
        StateTest::SetUp();
        // The data folders one level above the executable's, as the program finds them.
        for (const char* folder : {"images", "sounds", "assets"})
            std::filesystem::create_directory_symlink(std::string(QUILLORY_DATA_DIR) + "/" + folder,
                                                      dir_ + "/" + folder);
        plat::SetWindowSystem(&hs_);
        plat::SetAudioDevice(&audio_);
        state_ = CreateGameState();
        ASSERT_NE(CreateScreen(800, 600, "screens", true, 16), nullptr);
        GetTextManager()->CreateFonts();
        SetSceneActive(&backdrop_, true); // a parent is drawn only while active
    }
    void TearDown() override {
        SetSceneActive(&backdrop_, false);
        GetMusicPlayer().FreeMusicTracks();
        GetSoundBank().UnloadAllSounds();
        GetSoundBank().SetSoundMasterVolume(1.0f);
        GetMusicPlayer().SetMusicVolume(0.0f);
        GetScreen()->SetDefaultFont(nullptr);
        DestroyScreen();
        FreeTextManager();
        FreeImageBank();
        DestroyEventRouter();
        plat::SetAudioDevice(nullptr);
        plat::SetWindowSystem(nullptr);
        StateTest::TearDown();
    }

    // Tribes in the given slots (named "Tribe k"), the current one, then the game's own start.
    void MakeTribes(int current, std::vector<int> used) {
        WriteProfiles(ProfilesWith(current, used));
        for (int k : used)
            WriteGame(k, ValidGame(("Tribe " + std::to_string(k)).c_str()));
        state_->RefreshPlayerList();
    }

    PlayerProfiles DiskProfiles() const {
        PlayerProfiles p;
        const std::string bytes = ReadSlot(0);
        EXPECT_EQ(bytes.size(), 12u + kPlayerProfilesSize);
        if (bytes.size() == 12u + kPlayerProfilesSize)
            DecodeProfiles(reinterpret_cast<const uint8_t*>(bytes.data()) + 12, p);
        return p;
    }
    GameSavePayload DiskGame(int slot) const {
        GameSavePayload p;
        const std::string bytes = ReadSlot(slot);
        EXPECT_EQ(bytes.size(), 12u + kGameSavePayloadSize) << "slot " << slot;
        if (bytes.size() == 12u + kGameSavePayloadSize)
            DecodePayload(reinterpret_cast<const uint8_t*>(bytes.data()) + 12, p);
        return p;
    }

    // The script: frames count from the next one the screen presents.
    int At(int frames) const { return hs_.FrameNumber() + frames; }
    void Click(int frame, mwkPoint p) {
        hs_.MouseMove(frame, p.x, p.y);
        hs_.MouseDown(frame, p.x, p.y);
        hs_.MouseUp(frame, p.x, p.y);
    }
    void Key(int frame, int virtualKey) {
        hs_.KeyDown(frame, virtualKey);
        hs_.KeyUp(frame, virtualKey);
    }
    void Type(int frame, const std::string& characters) {
        for (unsigned char c : characters)
            hs_.Char(frame, c);
    }
    // The centre of a child of the dialog, on the screen.
    static mwkPoint CentreOf(mwkScene& scene, int id) {
        mwkControl* child = scene.FindChild(id);
        EXPECT_NE(child, nullptr) << "child " << id;
        if (!child) return {0, 0};
        mwkRect r;
        child->GetRect(&r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Delivers what the script still holds, so nothing spills into the next dialog.
    void Drain() {
        while (hs_.PendingEvents() > 0 && !GetScreen()->IsWindowClosed())
            GetScreen()->PresentFrame();
    }
    // A picture of the frame with that number, for people to look at.
    void ShootAt(int frame, const std::string& name) {
        hs_.SetFrameObserver([frame, name](int number, const plat::FrameView& view) {
            if (number != frame) return;
            const std::string folder = QUILLORY_SHOT_DIR;
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            plat::WritePng(folder + "/" + name + ".png", view);
        });
    }

    plat::HeadlessWindowSystem hs_;
    plat::RecordingAudioDevice audio_;
    CGameState* state_ = nullptr;
    Backdrop backdrop_;
};

} // namespace screenstest
