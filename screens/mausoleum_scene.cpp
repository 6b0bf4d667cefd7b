/*
 * Lays the memorials out as a scrolling wall and finds the grave under the mouse. Activation
 * counts the dead and derives the wall's height, the scroll range and the knob's length; from then
 * on Scroll moves scrollOffset_ and the knob together. Draw and GraveAtPoint both start from
 * RowsInView, so a press finds the grave that is drawn there. Hover text travels through the
 * status line: OnMouse sets or clears it, and Draw copies it into the label.
 */
#include "screens/mausoleum_scene.h"

#include <algorithm>
#include <cstring>

#include "engine/mwk_button.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "game/game_constants.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/status_line.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "screens/gravestone_dialog.h"
#include "villagers/animations.h"
#include "villagers/memorials.h"

namespace {

constexpr int32_t kDoneId = 0;
constexpr int32_t kUpId = 1;
constexpr int32_t kDownId = 2;

constexpr int32_t kViewLeft = 13;
constexpr int32_t kTrackX = 764;
constexpr int32_t kWallMargin = 85;   // added below the last row
constexpr int32_t kGraveToFeet = 108; // from the picture's top to the grave's point
constexpr int32_t kHoverOffGraves = 550;
constexpr int32_t kFigureBodyCell = 48;
constexpr int32_t kFigureHead = 5;
constexpr int32_t kElderHeadColumns = 8;
constexpr int32_t kElderHeadAge = 1100;

constexpr mwkColor kTitleColour(98, 231, 245, 255);
constexpr mwkColor kNameShadow(19, 81, 104, 255);
constexpr mwkColor kNoBackground(0, 0, 0, 0);
constexpr mwkColor kWhite(255, 255, 255, 255);

mwkImage* Picture(ImageId id) {
    return GetImageBank()->GetImage(id);
}

int32_t WidthOf(ImageId id) {
    mwkImage* image = Picture(id);
    return image ? image->GetWidth() : 0;
}

int32_t HeightOf(ImageId id) {
    mwkImage* image = Picture(id);
    return image ? image->GetHeight() : 0;
}

int32_t Percent(float scale) {
    return static_cast<int32_t>(scale * 100.0f);
}

// A look read from a saved game names a sheet row.
int32_t LookRow(int32_t look) {
    return std::clamp(look, 0, kVillagerLooks - 1);
}

// The arrows' pictures are one-row sheets; the sheet getter answers strips as well.
mwkButton* MakeButton(mwkScene* parent, int32_t id, ImageId picture, int32_t x, int32_t y) {
    return new mwkButton(id, HeldButtonFrames(picture), x, y, parent, false);
}

// The first grave of the top row drawn, that row's top and how many rows are drawn.
struct VisibleRows {
    int32_t first;
    int32_t top;
    int32_t rows;
};

// Needs a row height of at least 1. With rows of 140 and an offset of 330, two whole rows are
// passed: first is 10, and top is 31 - 50 + 20 = 1. That is above the view, so up to six rows are
// walked instead of five.
VisibleRows RowsInView(int32_t offset, int32_t rowHeight) {
    VisibleRows v;
    v.first = (offset / rowHeight) * CMausoleumScene::kColumns;
    v.top = CMausoleumScene::kViewTop - offset % rowHeight + 20;
    v.rows = v.top < CMausoleumScene::kViewTop ? 6 : 5;
    return v;
}

} // namespace

CMausoleumScene::CMausoleumScene() {
    auto* title = new mwkTextField(this, 400, 4, GetText(eString_Mausoleum), eAlignCentre, nullptr);
    title->SetColors(kTitleColour, kNoBackground);
    AddChild(title);

    hoverLabel_ = new mwkTextField(this, 458, 572, "                              ", eAlignCentre,
                                   GetTextManager()->GetFont(eFontFirst));
    hoverLabel_->SetColors(kWhite, kNoBackground);
    AddChild(hoverLabel_);

    mwkButton* done = MakeButton(this, kDoneId, eImage_BtnDone, 44, 550);
    done->SetCaption(GetText(eSayDone), kColorCaption, kColorCaptionHover, kColorCaptionPressed,
                     nullptr);
    AddChild(done);

    graveWidth_ = WidthOf(eImage_Graves);
    // A row is ten pixels less than the picture, so neighbouring rows overlap by that much and the
    // lower one is drawn on top.
    graveHeight_ = HeightOf(eImage_Graves);
    // Without the pictures the sizes stay usable: nothing divides by them or runs backwards.
    rowHeight_ = std::max(1, graveHeight_ - 10);
    const int32_t knobTop = HeightOf(eImage_MausoleumKnobTop);
    // Room for both end pieces, so the middle piece in Draw is never given a negative height.
    minKnobLength_ = std::max(1, 2 * knobTop);
    viewRect_ = mwkRect(kViewLeft, kViewTop, kViewLeft + kColumns * graveWidth_, kViewBottom);
    const int32_t k = WidthOf(eImage_MausoleumKnobTop);
    trackRect_ = mwkRect(kTrackX - k / 2, kTrackTop, kTrackX + k / 2, kTrackBottom);
    knobRect_ = mwkRect(trackRect_.left, kTrackTop, trackRect_.right, kTrackTop + minKnobLength_);
}

CMausoleumScene::~CMausoleumScene() {
    DeleteChildren();
}

CMausoleumScene* GetMausoleumScene() {
    return CMausoleumScene::GetInstance();
}

// The count is taken here and held until the next activation; drawing and hit tests compare
// indices with it. The status text is cleared on leaving too, so a eulogy does not linger there.
void CMausoleumScene::OnActiveChanged(bool active) {
    GetStatusLine().ClearStatusText();
    if (!active) return;
    dead_ = GetMemorialList().CountMemorials();
    // Rounds up: 16 dead need (16 + 4) / 5 = 4 rows, while 0 to 15 get the minimum of 3. With rows
    // of 140, four make 645 pixels and a range of 76; three make 505 and a range of -64, which
    // means no scrolling.
    const int32_t rows = std::max(kMinRows, (dead_ + kColumns - 1) / kColumns);
    contentHeight_ = rows * rowHeight_ + kWallMargin;
    scrollRange_ = contentHeight_ - (kViewBottom - kViewTop);
    knobRect_.top = kTrackTop;
    if (scrollRange_ > 0) {
        const int32_t trackHeight = kTrackBottom - kTrackTop;
        // While the range is small the knob is shorter than the track by exactly that range, so it
        // moves one pixel for each pixel of wall: range 76 gives length 300 and travel from 110 to
        // 186. Longer walls get the shortest knob and a scaled travel.
        const int32_t length = scrollRange_ < trackHeight - minKnobLength_
                                   ? trackHeight - scrollRange_
                                   : minKnobLength_;
        knobRect_.bottom = kTrackTop + length;
        knobTravelEnd_ = kTrackBottom - length;
        // Added after the travel end is fixed, so the knob grows by two pixels without changing
        // its travel.
        knobRect_.bottom += 2;
        // The arrows stay children once added, so a later activation must not add a second pair.
        if (!FindChild(kUpId)) {
            AddChild(MakeButton(this, kUpId, eImage_BtnArrowUp, 738, 84));
            AddChild(MakeButton(this, kDownId, eImage_BtnArrowDwn, 737, 471));
        }
    }
    knobDragging_ = false;
    gridDragging_ = false;
    scrollOffset_ = 0;
}

void CMausoleumScene::Update() {
    GetStatusLine().ExpireStatusText();
}

void CMausoleumScene::Scroll(int32_t pixels) {
    // A wall that fits has nowhere to go, and the knob's place divides by the range.
    if (scrollRange_ <= 0) return;
    scrollOffset_ = std::clamp(scrollOffset_ + pixels, 0, scrollRange_);
    const int32_t height = knobRect_.Height();
    // Multiplies before dividing to keep the fraction: with a travel end of 446, a range of 1000
    // and an offset of 500, 336 * 500 / 1000 = 168 and the top is 278. Dividing first would give
    // 0.
    knobRect_.top = kTrackTop + (knobTravelEnd_ - kTrackTop) * scrollOffset_ / scrollRange_;
    knobRect_.bottom = knobRect_.top + height;
}

void CMausoleumScene::Draw() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    CImageBank* images = GetImageBank();
    images->DrawImage(eImage_MausoleumUiBg, 0, 0, 1.0f, 100);

    // Rows at the edges can lie partly outside the view; the clip cuts them, and must be lifted
    // before the panels and the knob are drawn.
    screen->SetClipRect(viewRect_.left, viewRect_.top, viewRect_.right, viewRect_.bottom);
    VisibleRows v = RowsInView(scrollOffset_, rowHeight_);
    for (int32_t row = 0; row < v.rows && v.top < kViewBottom; ++row) {
        for (int32_t column = 0; column < kColumns; ++column)
            DrawGrave(v.first + column, mwkPoint(ColumnCentre(column), v.top + kGraveToFeet));
        v.first += kColumns;
        v.top += rowHeight_;
    }
    screen->ResetClipRect();

    images->DrawImage(eImage_MausoleumUiTop, 0, 0, 1.0f, 100);
    images->DrawImage(eImage_MausoleumUiBtm, 0, 545, 1.0f, 100);

    if (scrollRange_ > 0) {
        const int32_t topHeight = HeightOf(eImage_MausoleumKnobTop);
        images->DrawImage(eImage_MausoleumKnobTop, knobRect_.left, knobRect_.top, 1.0f, 100);
        const int32_t midHeight = knobRect_.Height() - 2 * topHeight;
        mwkImage* mid = Picture(eImage_MausoleumKnobMid);
        if (midHeight > 0 && mid) {
            const mwkRect part(0, 0, mid->GetWidth(), midHeight);
            screen->DrawImagePart(mid, knobRect_.left, knobRect_.top + topHeight, &part);
        }
        images->DrawImage(eImage_MausoleumKnobBtm, knobRect_.left, knobRect_.bottom - topHeight,
                          1.0f, 100);
    }

    hoverLabel_->SetText(GetStatusLine().GetStatusText());
}

void CMausoleumScene::DrawGrave(int32_t index, mwkPoint at) {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    CImageBank* images = GetImageBank();
    const int32_t left = at.x - graveWidth_ / 2;
    const int32_t top = at.y - kGraveToFeet;
    images->DrawImage(eImage_Graves, left, top, 1.0f, 100);
    if (index >= dead_) return;
    const MemorialRecord* m = GetMemorialList().GetMemorial(index);
    if (!m) return;

    mwkFont* font = screen->GetDefaultFont();
    screen->DrawTextCentered(m->name, at.x - 1, at.y + 9, kNameShadow, font);
    screen->DrawTextCentered(m->name, at.x + 2, at.y + 12, kNameShadow, font);
    screen->DrawTextCentered(m->name, at.x, at.y + 10, kTitleColour, font);

    // The villager as it stood: a child keeps its size and its large head.
    const int32_t age = m->ageAtDeath;
    // Body and head grow at different rates: age 0 gives 0.5 and 0.8, age 280 gives 0.9 and 1.0.
    const float bodyScale = m->wasChild ? static_cast<float>(age) / 700.0f + 0.5f : 1.0f;
    const float headScale = m->wasChild ? (static_cast<float>(age) / 14.0f + 80.0f) / 100.0f : 1.0f;
    const int32_t variant = m->male ? 0 : 1;
    const int32_t outfit = LookRow(m->outfit);
    const int32_t headLook = LookRow(m->headLook);
    const CAnimationTable& table = GetAnimationTable();
    const mwkPoint feet(at.x + 4, at.y - 4);

    mwkFrameStrip* bodySheet = nullptr;
    int32_t bodyColumn = 0;
    // The figure is built from the ground up: feet minus the body's anchor gives the body's
    // corner, the neck is found from that corner, and the head hangs on the neck. A part without a
    // sheet is not drawn.
    const mwkPoint bodyAt = feet - table.GetBodyAnchorPoint(kFigureBodyCell, 0, variant, outfit,
                                                            bodyScale, &bodySheet, &bodyColumn);
    if (bodySheet)
        screen->DrawCellScaled(bodySheet, bodyAt.x, bodyAt.y, outfit, bodyColumn,
                               Percent(bodyScale), false);
    const mwkPoint neck =
        bodyAt + table.GetBodyAttachPoint(kFigureBodyCell, 0, variant, outfit, bodyScale);
    mwkFrameStrip* headSheet = nullptr;
    const mwkPoint headAt =
        neck - table.GetHeadAttachPoint(kFigureHead, variant, headLook, headScale, &headSheet);
    if (headSheet) {
        const int32_t column = kFigureHead + (age >= kElderHeadAge ? kElderHeadColumns : 0);
        screen->DrawCellScaled(headSheet, headAt.x, headAt.y, headLook, column, Percent(headScale),
                               false);
    }

    // Goes on last, to lie over the figure; bare graves returned earlier and get no tint.
    images->DrawImage(eImage_MausoleumTint, left + 56, top + 45, 0.4f, 100);
}

// The result can be dead_ or more, for a grave with nobody in it, so callers compare it with dead_
// before a lookup. In a wall scrolled by 330 with rows of 140, column 2 of the second row walked
// is 15 + 2 = 17.
int32_t CMausoleumScene::GraveAtPoint(int32_t x, int32_t y) {
    if (y > kHoverOffGraves) return kOffGraves;
    mwkImage* picture = Picture(eImage_Graves);
    VisibleRows v = RowsInView(scrollOffset_, rowHeight_);
    for (int32_t row = 0; row < v.rows && v.top < kViewBottom; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            const int32_t left = ColumnCentre(column) - graveWidth_ / 2;
            mwkRect r(left, v.top, left + graveWidth_, v.top + graveHeight_);
            r.left = std::max(r.left, viewRect_.left);
            r.top = std::max(r.top, viewRect_.top);
            r.right = std::min(r.right, viewRect_.right);
            r.bottom = std::min(r.bottom, viewRect_.bottom);
            if (r.left >= r.right || r.top >= r.bottom || !r.Contains(x, y)) continue;
            // The pixel is counted from the unclipped corner, or a half-hidden grave would be
            // tested in the wrong place. A clear pixel ends the search with kNoGrave, even where
            // the next row overlaps.
            const bool onGrave = picture && picture->IsOpaqueAt(x - left, y - v.top);
            return onGrave ? v.first + column : kNoGrave;
        }
        v.first += kColumns;
        v.top += rowHeight_;
    }
    return kOffGraves;
}

bool CMausoleumScene::OnMouse(int32_t kind, int32_t x, int32_t y) {
    const bool inView = viewRect_.Contains(x, y);
    switch (kind) {
    case eMouseMove: {
        // Drags come before the view test, so they go on when the mouse leaves the wall, and
        // before the hover lookup, so the text fits the moved wall.
        if (knobDragging_) {
            Scroll(y - knobLastY_);
            knobLastY_ = y;
        } else if (gridDragging_) {
            // Reversed against the knob: pulling the wall up from y 300 to 290 scrolls by +10.
            Scroll(gridLastY_ - y);
            gridLastY_ = y;
        }
        CStatusLine& status = GetStatusLine();
        if (!inView) {
            status.ClearStatusText();
            break;
        }
        const int32_t grave = GraveAtPoint(x, y);
        const MemorialRecord* m =
            grave >= 0 && grave < dead_ ? GetMemorialList().GetMemorial(grave) : nullptr;
        if (grave < 0)
            status.ClearStatusText();
        else if (m)
            status.SetStatusTextRaw(m->eulogy);
        else
            status.SetStatusText(eString_GraveIsEmpty, -1);
        break;
    }
    case eMouseDown:
        if (inView) {
            const int32_t grave = GraveAtPoint(x, y);
            MemorialRecord* m =
                grave >= 0 && grave < dead_ ? GetMemorialList().GetMemorial(grave) : nullptr;
            if (m) {
                CGravestoneDialog dialog(m, 0);
                dialog.RunModal(this, false);
            } else if (grave < 0 && scrollRange_ > 0) {
                // A press beside the graves takes hold of the wall; one on an empty grave does
                // nothing, since its index is not negative.
                gridDragging_ = true;
                gridLastY_ = y;
            }
        } else if (scrollRange_ > 0 && knobRect_.Contains(x, y)) {
            knobDragging_ = true;
            knobLastY_ = y;
        }
        break;
    case eMouseUp:
        knobDragging_ = false;
        gridDragging_ = false;
        break;
    default:
        break;
    }
    return false;
}

bool CMausoleumScene::OnKey(int32_t kind, int32_t code, int32_t) {
    if (kind != eKeyDown || (code != eKey_Escape && code != eKey_F1)) return false;
    // Takes the same way out as the Done button, sound included. OnSystem answers false, so the
    // key is reported as used here.
    OnSystem(eControlClicked, kDoneId);
    return true;
}

bool CMausoleumScene::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked) return false;
    switch (value) {
    case kDoneId:
        GetSoundBank().PlaySound(eSound_Bongo8);
        SetSceneActive(this, false);
        SetScene(eSceneIsland);
        break;
    case kUpId:
        Scroll(-rowHeight_);
        break;
    case kDownId:
        Scroll(rowHeight_);
        break;
    default:
        break;
    }
    return false;
}
