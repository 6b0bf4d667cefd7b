// The editor's "Align Animations" mode: attach points moved by dragging or nudging a head or a
// body, for one frame or (through the preview) for all; the head view, the guides, copying
// the points to every set and hiding the heads.
#include <algorithm>

#include "engine/mwk_events.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "screens/anim_editor_scene.h"

namespace {
constexpr mwkColor kBlack(0, 0, 0, 255);
constexpr mwkColor kWhite(255, 255, 255, 255);
constexpr mwkColor kGreen(0, 255, 0, 255);
// The body cell for which StepHeadViewCell keeps the head view on cells 8 to 10 instead of 0 to 7.
constexpr int32_t kPortraitBody = 49;
} // namespace

// A press first drops the old selection, then tries the two guide handles, the head view and the
// boxes in that order, so just one of them takes it. selectedFrame_ is left alone when nothing is
// hit; the cleared flags are what end the selection.
bool CAnimationEditorScene::AlignMouse(int32_t kind, mwkPoint p) {
    switch (kind) {
    case eMouseDown:
        headViewPoint_ = headPoint_ = bodyPoint_ = PointFlags();
        guideDrag_ = 0;
        pressPoint_ = mousePoint_ = guideMouse_ = p;
        if (hGuide_.Contains(p.x, p.y)) {
            guideDrag_ = 1;
            return true;
        }
        if (vGuide_.Contains(p.x, p.y)) {
            guideDrag_ = 2;
            return true;
        }
        if (headView_.Contains(p.x, p.y)) {
            headViewPoint_ = {1, 1};
            return true;
        }
        return HitBoxes(p);
    case eMouseMove:
        mousePoint_ = p;
        if (guideDrag_ == 1) {
            // The handle is 11 pixels wide and its line runs through pixel 5, so limits of 5
            // pixels before each edge keep the line itself within the preview's edges.
            const int32_t top = std::clamp(hGuide_.top + (p.y - guideMouse_.y), previewBox_.top - 5,
                                           previewBox_.bottom - 5);
            hGuide_.Offset(0, top - hGuide_.top);
        } else if (guideDrag_ == 2) {
            const int32_t left = std::clamp(vGuide_.left + (p.x - guideMouse_.x),
                                            previewBox_.left - 5, previewBox_.right - 5);
            vGuide_.Offset(left - vGuide_.left, 0);
        }
        // Guide moves are added up from one mouse event to the next, unlike the part drags, which
        // are measured from pressPoint_ when the button is released.
        guideMouse_ = p;
        return guideDrag_ != 0 || headViewPoint_.dragging || headPoint_.dragging ||
               bodyPoint_.dragging;
    case eMouseUp: {
        mousePoint_ = p;
        if (guideDrag_) {
            guideDrag_ = 0;
            return true;
        }
        if (headViewPoint_.dragging) {
            headViewPoint_.dragging = 0;
            // The view shows ordinary heads at three times their size, so a drag of 12 pixels
            // changes the point by 4. Nothing is stored until the button comes up.
            if (AttachPointBlock* block = GetAnimationTable().GetHeadBlock(headViewCell_, variant_))
                block->b[headSet_] = block->b[headSet_] + (p - pressPoint_) / 3;
            return true;
        }
        return DropAttachPoint(p);
    }
    default:
        return false;
    }
}

// An arrow nudges by one sheet pixel whatever the drawing scale. The head view goes before a head,
// and a head before a body. An arrow key counts as handled even with nothing selected.
bool CAnimationEditorScene::AlignKey(int32_t code) {
    mwkPoint d;
    switch (code) {
    case eKey_Left:
        d = {-1, 0};
        break;
    case eKey_Right:
        d = {1, 0};
        break;
    case eKey_Up:
        d = {0, -1};
        break;
    case eKey_Down:
        d = {0, 1};
        break;
    default:
        return false;
    }
    if (headViewPoint_.selected) {
        if (AttachPointBlock* block = GetAnimationTable().GetHeadBlock(headViewCell_, variant_))
            block->b[headSet_] = block->b[headSet_] + d;
    } else if (headPoint_.selected) {
        MovePoints(d, true);
    } else if (bodyPoint_.selected) {
        MovePoints(d, false);
    }
    return true;
}

// Takes the points of the current set and variant and writes them to every set of both variants.
// It covers the body cells used by the current animation, but heads 0 to 7 whatever the animation.
// A body cell used by two frames is simply written twice with the same values.
void CAnimationEditorScene::CopyToAllSets() {
    if (!Ask("Copy To All Sets?", true)) return;
    CAnimationTable& table = GetAnimationTable();
    for (int32_t k = 0; k < frameCount_; ++k) {
        const AttachPointBlock* from = table.GetBodyBlock(frames_[k].body, 0, variant_);
        if (!from) continue;
        // The values are copied out first because the fill below also runs over the block they
        // come from.
        const mwkPoint a = from->a[bodySet_], b = from->b[bodySet_];
        for (int32_t variant = 0; variant < 2; ++variant) {
            AttachPointBlock* to = table.GetBodyBlock(frames_[k].body, 0, variant);
            std::fill(std::begin(to->a), std::end(to->a), a);
            std::fill(std::begin(to->b), std::end(to->b), b);
        }
    }
    for (int32_t head = 0; head < 8; ++head) {
        const AttachPointBlock* from = table.GetHeadBlock(head, variant_);
        const mwkPoint a = from->a[headSet_], b = from->b[headSet_];
        for (int32_t variant = 0; variant < 2; ++variant) {
            AttachPointBlock* to = table.GetHeadBlock(head, variant);
            std::fill(std::begin(to->a), std::end(to->a), a);
            std::fill(std::begin(to->b), std::end(to->b), b);
        }
    }
}

// Heads form two rings, chosen by the body the preview shows at this moment. With the portrait
// body, 10 steps on to 8 and 8 steps back to 10. With other bodies, 7 steps on to 0, and 0 steps
// back through the last cell, which the range test turns into 7.
void CAnimationEditorScene::StepHeadViewCell(int32_t step) {
    int32_t cell = headViewCell_ + step;
    if (cell > kHeadCellCount - 1) cell = 0;
    if (cell < 0) cell = kHeadCellCount - 1;
    if (previewBody_ == kPortraitBody) {
        if (cell < 8) cell = step > 0 ? 8 : 10;
    } else if (cell >= 8) {
        cell = step > 0 ? 0 : 7;
    }
    headViewCell_ = cell;
}

void CAnimationEditorScene::DrawAlignView() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    const CAnimationTable& table = GetAnimationTable();

    screen->FillRect(&headView_, kWhite);
    // One and a half times the scale of the frame boxes: 1.5 for drawScale_ 1 and 3 for drawScale_
    // 2.
    const float viewScale = drawScale_ == 1.0f ? 1.5f : 3.0f;
    if (const AttachPointBlock* block = table.GetHeadBlock(headViewCell_, variant_)) {
        if (mwkFrameStrip* sheet = Sheet(block->sheet)) {
            const float alpha = headViewPoint_.selected ? BlinkAlpha() : 1.0f;
            screen->SetClipRect(headView_.left, headView_.top, headView_.right, headView_.bottom);
            screen->DrawCellScaledAlpha(sheet, headView_.left, headView_.top, headSet_,
                                        block->column, alpha,
                                        static_cast<int32_t>(viewScale * 100.0f), false);
            screen->ResetClipRect();
        }
        // The cross marks the head's attach point, scaled like the picture and measured from the
        // view's corner. It is drawn after the clip is lifted, so its arms may reach past the
        // view.
        const mwkPoint neck =
            mwkPoint(headView_.left, headView_.top) +
            table.GetHeadAttachPoint(headViewCell_, variant_, headSet_, viewScale);
        screen->DrawLine(neck.x - 20, neck.y, neck.x + 20, neck.y, kGreen);
        screen->DrawLine(neck.x, neck.y - 20, neck.x, neck.y + 20, kGreen);
    }

    // An animation without frames has nothing to play, so the preview and the reference box are
    // left out.
    if (frameCount_ > 0) {
        DrawBox(-1, true);
        DrawGuides(previewBox_);
    }
    screen->FillRect(&hGuide_, kBlack);
    screen->FillRect(&vGuide_, kBlack);

    const int32_t shown = ShownCount();
    for (int32_t i = 0; i < shown; ++i) {
        DrawBox(i, true);
        DrawGuides(GetBoxRect(i));
        DrawBoxNumber(i);
    }
    if (frameCount_ > 0) DrawReferenceBox(shown - 1);
    screen->DrawText("C - Copy to all sets   H - show/hide heads", 11, 533, kBlack, font_);
}
