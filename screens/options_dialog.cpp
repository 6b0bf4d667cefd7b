/*
 * Edits the game state record directly from a panel whose pictures and texts it draws itself, with
 * real child controls only for Done and the song boxes. OnMouse therefore tests the radios and
 * slider handles against rectangles in panel coordinates, while clicks on the child controls
 * arrive in OnSystem. A slider drag lasts from the press through the moves to the release, with
 * dragging_ holding which slider is meant. DrawContents reads the screen mode and speed back from
 * the record, but takes the handle places from positions_.
 */
#include "screens/options_dialog.h"

#include <algorithm>

#include "engine/mwk_button.h"
#include "engine/mwk_check_box.h"
#include "engine/mwk_config.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "game/game_clock.h"
#include "game/game_constants.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/music_player.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "progression/tribe_upkeep.h"

namespace {

constexpr mwkColor kWhite(255, 255, 255, 255);
constexpr int32_t kDoneId = 2;
constexpr int32_t kFirstSongBoxId = 4;
// Full volume lies at 236, so a handle pulled to the far right stores 240 / 236, about 1.017.
constexpr int32_t kMaxPosition = 240;
constexpr float kVolumePerPixel = 0.004237288f; // 1 / 236

struct HitRect {
    int32_t left, top, right, bottom;
    bool Contains(int32_t x, int32_t y) const {
        // All four edges count as inside, so a rectangle from 210 to 247 is 38 pixels wide.
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

constexpr HitRect kFullScreenOn{210, 263, 247, 300};
constexpr HitRect kFullScreenOff{326, 263, 363, 300};

struct SpeedChoice {
    HitRect rect;
    int32_t speed;
    int32_t radioX;
};
constexpr SpeedChoice kSpeeds[] = {
    {{210, 343, 247, 380}, kTimeScalePause, 200},
    {{326, 343, 363, 380}, kTimeScaleSlow, 316},
    {{442, 343, 479, 380}, kTimeScaleNormal, 432},
    {{558, 343, 595, 380}, kTimeScaleFast, 548},
};

// Hidden below the speed radios (only their top seven rows are reachable): the starting food
// of the next new game.
constexpr HitRect kDifficulties[] = {
    {210, 336, 247, 373}, {326, 336, 363, 373}, {442, 336, 479, 373}};

constexpr int32_t kSongBoxX[COptionsDialog::kSongs] = {200, 316, 432, 548};

float& VolumeSetting(GameSavePayload& p, int32_t slider) {
    // Returning a reference lets the constructor read and MoveSlider write through the same
    // mapping. Any index other than 0 and 1 means the voice volume.
    return slider == 0 ? p.soundVolume : (slider == 1 ? p.musicVolume : p.voiceVolume);
}

// Stored volumes reach a little past 1; the audio takes 0..1.
float AudioVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

int32_t HandleTop(int32_t slider) {
    // Drawing and hit testing both use these rows, 60, 100 and 140, so a handle is caught where it
    // is seen.
    return 60 + 40 * slider;
}

} // namespace

COptionsDialog::COptionsDialog(int32_t captionTextId, int32_t frameStyle)
    : mwkFadePanelDialog(true) {
    CGameState* state = GetGameState();
    radioBlank_.Take(eImage_Radioblank);
    radioSelected_.Take(eImage_Radioselected);
    sliderTrack_.Take(eImage_WideSlider2);
    sliderHandle_.Take(eImage_Sliderhandle);

    CreateDialogFrame(
        HeldSheetFrames(frameStyle == 2 ? eImage_OrangeDlgTileGrid : eImage_GreenDlgTileGrid), 640,
        508);
    const int32_t w = panelRect_.Width();
    const int32_t h = panelRect_.Height();
    // The origin centres the 640 by 508 layout in the panel's actual size. The drawing adds it and
    // OnMouse subtracts it, so both work with the same layout coordinates.
    ox_ = panelRect_.left + (w - 640) / 2;
    oy_ = panelRect_.top + (h - 508) / 2;
    centreX_ = panelRect_.left + w / 2;

    // The full screen choice is offered only if the ini file forces neither mode; otherwise its
    // radios are neither drawn nor clickable.
    fullScreenShown_ = ReadIniInt("ForceFullScreen", 0, "mwk.ini") == 0 &&
                       ReadIniInt("ForceWindowed", 0, "mwk.ini") == 0;
    for (int32_t i = 0; i < kSliders; ++i) {
        volumes_[i] = VolumeSetting(state->payload, i);
        positions_[i] = static_cast<int32_t>(volumes_[i] * 236.0f);
    }
    fullScreen_ = state->profiles.fullScreen;

    const mwkHeldFrames button = HeldButtonFrames(eImage_MainWideButton2);
    const mwkFrameStrip* frames = button.Get();
    // If the button picture is not available its size counts as 0, and the placing below still
    // works.
    const int32_t bw = frames ? frames->GetFrameWidth() : 0;
    const int32_t bh = frames ? frames->GetFrameHeight() : 0;
    doneButton_ = new mwkButton(kDoneId, button, w / 2 - bw / 2, h - bh - 35, this, false);
    doneButton_->SetCaption(GetText(captionTextId), kColorCaption, kColorCaptionHover,
                            kColorCaptionPressed, nullptr);
    AddChild(doneButton_);

    for (int32_t k = 0; k < kSongs; ++k) {
        songBoxes_[k] = new mwkCheckBox(kFirstSongBoxId + k, HeldFrames(eImage_CheckboxStrip),
                                        kSongBoxX[k], 190, this, nullptr, kWhite, nullptr);
        // Song k is track k + 1 in the record, here as well as in OnSystem.
        songBoxes_[k]->SetChecked(state->payload.musicTracks[k + 1] != 0);
        AddChild(songBoxes_[k]);
    }
}

COptionsDialog::~COptionsDialog() = default;

void COptionsDialog::DrawContents() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    CGameState* state = GetGameState();
    fullScreen_ = state->profiles.fullScreen;
    auto text = [&](TextId id, int32_t x, int32_t y) {
        screen->DrawText(GetText(id), ox_ + x, oy_ + y, kWhite, nullptr);
    };
    auto picture = [&](const CHeldImage& held, int32_t x, int32_t y) {
        mwkImage* image = held.Get();
        if (image) screen->DrawImage(image, ox_ + x, oy_ + y);
    };
    auto radio = [&](bool selected, int32_t x, int32_t y) {
        picture(selected ? radioSelected_ : radioBlank_, x, y);
    };

    screen->DrawTextCentered(GetText(eSayOptions), centreX_, oy_ + 20, kWhite, nullptr);
    for (int32_t i = 0; i < kSliders; ++i) {
        const int32_t y = HandleTop(i);
        // The label is found by adding the slider number to eSounds, so the three text ids must
        // stay consecutive and in slider order.
        text(static_cast<TextId>(eSounds + i), 50, y);
        picture(sliderTrack_, 200, y);
        picture(sliderHandle_, 204 + positions_[i], y);
    }

    text(eMusicTracks, 50, 190);
    static const char* const kDigits[kSongs] = {"1", "2", "3", "4"};
    static constexpr int32_t kDigitX[kSongs] = {219, 334, 452, 564};
    for (int32_t k = 0; k < kSongs; ++k)
        screen->DrawText(kDigits[k], ox_ + kDigitX[k], oy_ + 220, kWhite, nullptr);

    if (fullScreenShown_) {
        text(eFullscreen, 50, 263);
        text(eOn, 215, 303);
        text(eOff, 330, 303);
        radio(fullScreen_ != 0, 200, 253);
        radio(fullScreen_ == 0, 316, 253);
    }

    const int32_t scale = state->payload.timeScale;
    // A paused game keeps its speed as an amount above kTimeScalePause, so anything from there up
    // is known. A speed outside the four choices leaves the whole row of radios undrawn.
    const bool known = scale >= kTimeScalePause || scale == kTimeScaleSlow ||
                       scale == kTimeScaleNormal || scale == kTimeScaleFast;
    if (known) {
        for (const SpeedChoice& c : kSpeeds) {
            const bool selected =
                c.speed == kTimeScalePause ? scale >= kTimeScalePause : scale == c.speed;
            radio(selected, c.radioX, 333);
        }
    }
    text(eGameSpeed, 50, 338);
    text(eStopTime, 195, 383);
    text(eHalfSpeed, 321, 383);
    text(eNormal, 424, 383);
    text(e2xSpeed, 558, 383);
}

void COptionsDialog::MoveSlider(int32_t slider, int32_t mouseX) {
    CGameState* state = GetGameState();
    // The 214 puts the mouse 10 pixels inside the handle, whose left edge is at 204 plus the
    // position. A mouse 332 right of the origin gives position 118 and a volume of about 0.5.
    const int32_t position = std::clamp(mouseX - ox_ - 214, 0, kMaxPosition);
    const float volume = static_cast<float>(position) * kVolumePerPixel;
    volumes_[slider] = volume;
    // The record keeps the unclamped volume, so a handle left past 236 comes back there when the
    // panel is next opened. Only the value handed to the audio is cut to 1.
    VolumeSetting(state->payload, slider) = volume;
    if (slider == 0) GetSoundBank().SetSoundMasterVolume(AudioVolume(volume));
    if (slider == 1) GetMusicPlayer().SetMusicVolume(AudioVolume(volume));
    positions_[slider] = static_cast<int32_t>(volume * 236.0f);
}

bool COptionsDialog::OnMouse(int32_t kind, int32_t x, int32_t y) {
    CGameState* state = GetGameState();
    const int32_t cx = x - ox_;
    const int32_t cy = y - oy_;
    switch (kind) {
    case eMouseMove:
        for (int32_t i = 0; i < kSliders; ++i) {
            if (!dragging_[i]) continue;
            MoveSlider(i, x);
            break;
        }
        return false;
    case eMouseDown: {
        if (fullScreenShown_ && kFullScreenOn.Contains(cx, cy)) {
            fullScreen_ = 1;
            state->profiles.fullScreen = 1;
            // The mode is switched only when it differs from the present one; the setting itself
            // is stored either way.
            if (GetScreen() && GetScreen()->IsWindowed()) GetScreen()->SetFullScreen();
            return false;
        }
        if (fullScreenShown_ && kFullScreenOff.Contains(cx, cy)) {
            fullScreen_ = 0;
            state->profiles.fullScreen = 0;
            if (GetScreen() && !GetScreen()->IsWindowed()) GetScreen()->SetWindowed();
            return false;
        }
        // Voice-overs, then music, then sounds.
        for (int32_t i = kSliders - 1; i >= 0; --i) {
            // The rectangle follows the handle's current position, so a press on the bare track
            // starts no drag.
            const HitRect handle{204 + positions_[i], HandleTop(i), 226 + positions_[i],
                                 HandleTop(i) + 32};
            if (handle.Contains(cx, cy)) {
                dragging_[i] = 1;
                return false;
            }
        }
        // These rectangles must be tested before the difficulties, which overlap them from row 343
        // down; only rows 336 to 342 fall through to the loop below.
        for (const SpeedChoice& c : kSpeeds) {
            if (c.rect.Contains(cx, cy)) {
                ChooseGameSpeed(c.speed);
                return false;
            }
        }
        for (int32_t d = 0; d < 3; ++d) {
            if (kDifficulties[d].Contains(cx, cy)) {
                state->payload.difficulty = d;
                return false;
            }
        }
        return false;
    }
    case eMouseUp: {
        // Noted before the flags are cleared. The sound after a drag of the sounds slider lets the
        // new volume be heard.
        const bool sounds = dragging_[0] != 0;
        for (uint8_t& d : dragging_)
            d = 0;
        if (sounds) GetSoundBank().PlaySound(eSound_BongoHollow);
        return false;
    }
    default:
        return false;
    }
}

bool COptionsDialog::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked) return false;
    if (value == kDoneId) {
        CloseDialog();
        GetSoundBank().PlaySound(eSound_Bongo6);
        return true;
    }
    // Ids 4 to 7 become songs 0 to 3; any other id is not one of the boxes.
    const int32_t song = value - kFirstSongBoxId;
    if (song < 0 || song >= kSongs) return false;
    CGameState* state = GetGameState();
    // All the boxes are copied to the record, not just the clicked one, before the player is
    // called.
    for (int32_t k = 0; k < kSongs; ++k)
        state->payload.musicTracks[k + 1] = songBoxes_[k]->IsChecked() ? 1 : 0;
    // Ticking a song starts it at once, and unticking one passes -1 in place of a track number.
    GetMusicPlayer().PlayTrack(songBoxes_[song]->IsChecked() ? song + 1 : -1);
    return false;
}

void COptionsDialog::ChooseGameSpeed(int32_t speed) {
    RunTribeUpkeep();
    int32_t& scale = GetGameState()->payload.timeScale;
    // Pausing adds 999 to the speed instead of replacing it, so 6 becomes 1005 and subtracting
    // gives 6 again. Pausing twice returns here, since a second addition would spoil the stored
    // speed.
    if (scale >= kTimeScalePause) {
        if (speed == kTimeScalePause) return;
        int32_t base = scale - kTimeScalePause;
        // A record of exactly 999 holds no speed beneath the pause, so the normal one is used.
        if (base == 0) base = kTimeScaleNormal;
        // The pause is undone at the old speed first, and the chosen speed is set after that:
        // going from 1005 to fast passes through 6 and ends at 10.
        SetGameSpeed(base);
        scale = base;
    }
    if (speed == kTimeScalePause)
        scale += kTimeScalePause;
    else
        scale = speed;
    SetGameSpeed(speed);
    RunTribeUpkeep();
}
