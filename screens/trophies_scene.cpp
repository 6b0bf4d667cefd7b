/*
 * Keeps one scroll offset in pixels and turns it into both the first achievement row to draw and
 * the position of the knob. The constructor works out the range of the scroll and the length of
 * the knob, and the input handlers change the offset within that range. Arrow clicks and list
 * drags set the offset and then move the knob to match, while a knob drag moves the knob and
 * derives the offset from it. Draw only reads the results.
 */
#include "screens/trophies_scene.h"

#include <algorithm>

#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "game/game_constants.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "progression/trophies.h"

namespace {

constexpr int32_t kMinKnob = 46;
constexpr mwkColor kTitleColour(69, 34, 0, 255);
constexpr mwkColor kNoBackground(0, 0, 0, 0);

// A missing image counts as height 0, so Draw then gives the middle part of the knob the whole
// knob height.
int32_t HeightOf(ImageId id) {
    mwkImage* image = GetImageBank()->GetImage(id);
    return image ? image->GetHeight() : 0;
}

} // namespace

CTrophiesScene::CTrophiesScene() {
    knobRect_ =
        mwkRect(trackRect_.left - 17, trackRect_.top, trackRect_.right + 17, trackRect_.top);
    // 5306 of content less the 544 of the list leaves 4762 pixels to scroll.
    maxScroll_ = kContentHeight - listRect_.Height();
    if (maxScroll_ > 0) {
        const int32_t track = trackRect_.Height();
        // A short overflow shortens the knob by one pixel per hidden pixel, but not below
        // kMinKnob. Here 4762 exceeds 418 - 46 = 372, so the knob is 46 and its lowest top is 526
        // - 46 = 480.
        const int32_t knob = maxScroll_ < track - kMinKnob ? track - maxScroll_ : kMinKnob;
        knobRect_.bottom = knobRect_.top + knob;
        lowestKnobTop_ = trackRect_.bottom - knob;
        // Added after lowestKnobTop_ is set, so the drawn knob is 48 high and ends 2 pixels below
        // the track at its lowest place.
        knobRect_.bottom += 2;
    }

    auto* title = new mwkTextField(this, 400, 4, GetText(eSayTrophies), eAlignCentre, nullptr);
    title->SetColors(kTitleColour, kNoBackground);
    AddChild(title);
    auto* done = new mwkButton(kDoneId, HeldButtonFrames(eImage_BtnDone), 41, 552, this, false);
    done->SetCaption(GetText(eSayDone), kColorCaption, kColorCaptionHover, kColorCaptionPressed,
                     nullptr);
    done->SetCaptionOffset(0, 3);
    AddChild(done);
    AddChild(new mwkButton(kUpId, HeldButtonFrames(eImage_BtnTrophyarrowUp), 736, 79, this, false));
    AddChild(
        new mwkButton(kDownId, HeldButtonFrames(eImage_BtnTrophyarrowDown), 736, 514, this, false));
}

CTrophiesScene::~CTrophiesScene() {
    DeleteChildren();
}

CTrophiesScene* GetTrophiesScene() {
    return CTrophiesScene::GetInstance();
}

// Rows start at 90, 34 pixels below the list's top edge, so the row before the computed one can
// still show in that gap and drawing starts there. Scroll 200 gives row 3 at 88, then row 2 at 22.
void CTrophiesScene::FirstRow(int32_t scroll, int32_t* row, int32_t* y) {
    *row = scroll / kRowHeight;
    *y = 56 + 34 - scroll % kRowHeight;
    if (*row > 0) {
        --*row;
        *y -= kRowHeight;
    }
}

// Needs maxScroll_ above 0, which callers check. The product comes before the division, or the
// integer quotient would be 0 until the very end: scroll 2381 gives 108 + 372 * 2381 / 4762 = 294.
void CTrophiesScene::PlaceKnob() {
    const int32_t height = knobRect_.Height();
    knobRect_.top = trackRect_.top + (lowestKnobTop_ - trackRect_.top) * scroll_ / maxScroll_;
    knobRect_.bottom = knobRect_.top + height;
}

void CTrophiesScene::Draw() {
    CImageBank* images = GetImageBank();
    mwkScreen* screen = GetScreen();
    images->DrawImage(eImage_TrophiesUIBG, 0, 0, 1.0f, 100);
    int32_t n = 0, y = 0;
    FirstRow(scroll_, &n, &y);
    // The first and last rows may overhang the list, so they are clipped to it.
    screen->SetClipRect(listRect_.left, listRect_.top, listRect_.right, listRect_.bottom);
    for (; n < eAchievementCount && y < listRect_.bottom; ++n, y += kRowHeight)
        DrawAchievementRow(listRect_.left, y, n, false, 1.0f);
    screen->ResetClipRect();

    if (maxScroll_ > 0) {
        const int32_t end = HeightOf(eImage_TrophyScrollknobTop);
        images->DrawImage(eImage_TrophyScrollknobTop, knobRect_.left, knobRect_.top, 1.0f, 100);
        const int32_t midHeight = knobRect_.Height() - 2 * end;
        mwkImage* mid = images->GetImage(eImage_TrophyScrollknobMid);
        if (midHeight > 0 && mid) {
            const mwkRect part(0, 0, mid->GetWidth(), midHeight);
            screen->DrawImagePart(mid, knobRect_.left, knobRect_.top + end, &part);
        }
        images->DrawImage(eImage_TrophyScrollknobBtm, knobRect_.left, knobRect_.bottom - end, 1.0f,
                          100);
    }
    images->DrawImage(eImage_TrophyUiTop, 0, 0, 1.0f, 100);
    images->DrawImage(eImage_TrophyUiBtm, 0, 545, 1.0f, 100);
}

bool CTrophiesScene::OnMouse(int32_t kind, int32_t x, int32_t y) {
    (void)x;
    if (kind == eMouseDown && maxScroll_ > 0) {
        if (knobRect_.Contains(x, y)) {
            knobDrag_ = true;
            knobLastY_ = y;
        } else {
            listDrag_ = true;
            listLastY_ = y;
        }
    } else if (kind == eMouseMove && knobDrag_) {
        const int32_t height = knobRect_.Height();
        // The last y is updated even while the knob is held at an end, so it follows the pointer
        // as soon as that turns back.
        knobRect_.top = std::clamp(knobRect_.top + y - knobLastY_, trackRect_.top, lowestKnobTop_);
        knobRect_.bottom = knobRect_.top + height;
        knobLastY_ = y;
        // PlaceKnob is not called here, as rounding would pull the knob back: top 109 gives scroll
        // 12, which PlaceKnob would turn into top 108.
        scroll_ = (knobRect_.top - trackRect_.top) * maxScroll_ / (lowestKnobTop_ - trackRect_.top);
    } else if (kind == eMouseMove && listDrag_) {
        // Moving the pointer up raises the scroll, so the rows follow the pointer.
        scroll_ = std::clamp(scroll_ + listLastY_ - y, 0, maxScroll_);
        listLastY_ = y;
        PlaceKnob();
    } else if (kind == eMouseUp) {
        knobDrag_ = false;
        listDrag_ = false;
    }
    return false;
}

bool CTrophiesScene::OnKey(int32_t kind, int32_t code, int32_t) {
    if (kind != eKeyDown || code != eKey_Escape) return false;
    // Escape takes the same path as a click on Done.
    OnSystem(eControlClicked, kDoneId);
    return true;
}

bool CTrophiesScene::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked) return false;
    if (value == kDoneId) {
        GetSoundBank().PlaySound(eSound_ButtonSwitch);
        SetSceneActive(this, false);
        SetScene(eSceneIsland);
    } else if (value == kUpId) {
        scroll_ -= kRowHeight;
    } else if (value == kDownId) {
        scroll_ += kRowHeight;
    }
    // The arrows add or subtract a full row unchecked, so the clamp here makes the last step
    // shorter.
    if (maxScroll_ > 0) {
        scroll_ = std::clamp(scroll_, 0, maxScroll_);
        PlaceKnob();
    }
    return true;
}
