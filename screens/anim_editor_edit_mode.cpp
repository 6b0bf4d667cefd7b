// The editor's "Edit Animations" mode: pictures dragged from three palettes onto the frame
// boxes insert, replace or append frames; D deletes the highlighted frame; play mode, speed and
// the palettes' pages step with their arrows.
#include <algorithm>
#include <cstring>

#include "engine/mwk_events.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "screens/anim_editor_scene.h"

namespace {
constexpr mwkColor kBlack(0, 0, 0, 255);
constexpr mwkColor kWhite(255, 255, 255, 255);
constexpr mwkColor kRed(255, 0, 0, 255);
// Cells in the two body palettes. Together they offer body cells 0 to 48: item 16 of the second
// palette is cell 32 + 16 = 48, so the portrait body 49 can't be dragged in.
constexpr int32_t kPaletteCells[2] = {32, 17};
constexpr int32_t kFirstActionCell = 32;
constexpr int32_t kPaletteHeads = 11;
// About 3.2 frames a second: the speed a new animation gets with its first frame.
constexpr float kFirstFrameSpeed = 0.107142858f;
// The frame boxes begin at y 270, so a dragged picture takes the doubled size of the frames about
// where it reaches them.
constexpr int32_t kDoubleSizeBelow = 271;

// Two nested outlines make a frame two pixels thick, lying within the box.
void FrameRect(mwkScreen* screen, const mwkRect& r, mwkColor colour) {
    screen->DrawRect(&r, colour);
    const mwkRect inner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    screen->DrawRect(&inner, colour);
}
} // namespace

// A drag from a palette lives in dragPalette_ (1 to 3, 0 for none) and dragItem_. The press sets
// them, each move looks for the box beneath the cursor, and the release hands both to ApplyDrop.
// Drags of a head or body already in a frame go through HitBoxes and DropAttachPoint instead.
bool CAnimationEditorScene::EditMouse(int32_t kind, mwkPoint p) {
    switch (kind) {
    case eMouseDown: {
        headViewPoint_ = headPoint_ = bodyPoint_ = PointFlags();
        dragPalette_ = 0;
        dragItem_ = -1;
        overBox_ = -1;
        pressPoint_ = mousePoint_ = p;
        bool taken = false;
        for (int32_t palette = 1; palette <= 3 && !taken; ++palette) {
            const mwkRect r = GetPaletteRect(palette);
            if (!r.Contains(p.x, p.y)) continue;
            int32_t item = -1;
            if (palette < 3) {
                // The column pressed counts from the page's first cell. On the last page of the
                // second palette, which starts at 16, column 0 gives 16 and column 1 gives 17,
                // which is past the end and picks nothing.
                item = paletteFirst_[palette - 1] + (p.x - r.left) / std::max(1, cellSize_.x);
                if (item >= kPaletteCells[palette - 1]) item = -1;
            } else {
                // Heads lie in rows of four, so column 2 of row 1 is head 6. The twelfth place is
                // empty.
                item = (p.x - r.left) / std::max(1, headCellSize_.x) +
                       ((p.y - r.top) / std::max(1, headCellSize_.y)) * 4;
                if (item >= kPaletteHeads) item = -1;
            }
            if (item < 0) continue;
            dragPalette_ = palette;
            dragItem_ = item;
            taken = true;
        }
        return HitBoxes(p) || taken;
    }
    case eMouseMove: {
        mousePoint_ = p;
        if (!dragPalette_) return headPoint_.dragging || bodyPoint_.dragging;
        // The search starts anew on each move, and a later box overrides an earlier one. A point
        // near the right edge of box i therefore becomes an insertion before box i + 1, if that
        // box is shown.
        overBox_ = -1;
        const int32_t w = previewBox_.Width();
        for (int32_t i = 0; i < ShownCount(); ++i) {
            const mwkRect box = GetBoxRect(i);
            // The gap before box i steps by the box width alone.
            const int32_t edge = GetBoxRect(0).left + i * w;
            const mwkRect gap(edge - w / 8, box.top, edge + w / 8, box.bottom);
            if (gap.Contains(p.x, p.y)) {
                overBox_ = i;
                dropInserts_ = true;
            } else if (box.Contains(p.x, p.y)) {
                overBox_ = i;
                dropInserts_ = false;
            }
        }
        return true;
    }
    case eMouseUp: {
        mousePoint_ = p;
        if (dragPalette_) {
            // The box found by the last move decides; a release away from the boxes drops the
            // picture without a change. The part not being dragged is passed as -1, so ApplyDrop
            // leaves it as it is. Item 5 of the second palette becomes body 37.
            if (overBox_ >= 0) {
                const int32_t body = dragPalette_ == 1   ? dragItem_
                                     : dragPalette_ == 2 ? dragItem_ + kFirstActionCell
                                                         : -1;
                const int32_t head = dragPalette_ == 3 ? dragItem_ : -1;
                ApplyDrop(scroll_ + overBox_, body, head, dropInserts_);
            }
            dragPalette_ = 0;
            dragItem_ = -1;
            overBox_ = -1;
            return true;
        }
        return DropAttachPoint(p);
    }
    default:
        return false;
    }
}

// Target is a frame index, not a box position. Below the frame count it inserts or replaces; at or
// past the count it appends.
void CAnimationEditorScene::ApplyDrop(int32_t target, int32_t body, int32_t head, bool insert) {
    AnimationRecord* record = Record();
    if (!record || target < 0) return;
    int32_t& count = record->frameCount;
    count = std::clamp(count, 0, kMaxAnimationFrames);
    if (insert && target < count) {
        if (count < kMaxAnimationFrames) ++count;
        // Shifting from the end leaves the old target frame in its place as well. Inserting at 1
        // turns A B C into A B B C, and the first B then gets the new body or head while keeping
        // its other part and its facing. In a full record the last frame falls off.
        for (int32_t k = count - 1; k > target; --k)
            record->frames[k] = record->frames[k - 1];
    }
    if (target < count) {
        if (body != -1) record->frames[target].body = body;
        if (head != -1) record->frames[target].head = head;
    } else {
        // An animation without frames has speed 0, from NewAnimation or DeleteFrame, and would
        // stand still without this.
        if (count == 0) record->speed = kFirstFrameSpeed;
        int32_t facing;
        if (body == -1) {
            facing = CAnimationTable::FacingOfHeadCell(head);
            body = 0;
        } else {
            facing = CAnimationTable::FacingOfBodyCell(body);
        }
        // With a body alone the head is stored as -2, and LoadAnimation later finds one to suit
        // the facing. With a head alone the facing comes from that head and the body is cell 0.
        record->AddAnimationFrame(body, head == -1 ? -2 : head, facing);
    }
    LoadAnimation(true);
}

// Closes the hole by moving the later frames down: deleting frame 1 of 4 moves 2 and 3 to 1 and 2
// and resets slot 3. The selection is dropped before the reload, because its index would now mean
// another frame.
void CAnimationEditorScene::DeleteFrame() {
    if (!Ask("Delete highlighted frame?", true)) return;
    AnimationRecord* record = Record();
    if (!record) return;
    record->frameCount = std::clamp(record->frameCount, 0, kMaxAnimationFrames);
    const int32_t k = selectedFrame_;
    if (k < 0 || k >= record->frameCount) return;
    std::copy(record->frames + k + 1, record->frames + record->frameCount, record->frames + k);
    --record->frameCount;
    record->frames[record->frameCount] = AnimationFrame();
    if (record->frameCount == 0) record->speed = 0.0f;
    headPoint_ = bodyPoint_ = PointFlags();
    selectedFrame_ = -1;
    LoadAnimation(true);
    // LoadAnimation has just recounted the boxes. With 6 visible, scroll 2 and 7 boxes left, the
    // row would end in a hole, so it scrolls back to 1.
    if (scroll_ > 0 && boxCount_ < scroll_ + visibleBoxes_) --scroll_;
}

void CAnimationEditorScene::StepPlayMode(int32_t step) {
    // Adding 3 keeps the remainder from going negative: stepping back from 0 gives 2.
    playMode_ = (playMode_ + step + 3) % 3;
    if (AnimationRecord* record = Record()) {
        record->mode = playMode_;
        // The record counts speed in thirtieths of the frames per second, so 15 is stored as 0.5.
        // Since both mode and speed are written here, StepSpeed calls this with step 0 to store a
        // new speed and restart the preview.
        record->speed = speedFps_ / 30.0f;
    }
    preview_.PlayAnimation(current_, false, 0.0f);
    RefreshLabels();
}

// Steps by half a frame per second and wraps: below 0 comes 15, above 15 comes 0.
void CAnimationEditorScene::StepSpeed(int32_t step) {
    if (step < 0)
        speedFps_ = speedFps_ >= 0.5f ? speedFps_ - 0.5f : 15.0f;
    else
        speedFps_ = speedFps_ <= 14.5f ? speedFps_ + 0.5f : 0.0f;
    StepPlayMode(0);
}

// Here palettes count from 0, while GetPaletteRect counts from 1. Pages hold 8 cells. Going back
// from the first page of 17 cells gives (24 / 8) * 8 - 8 = 16, the start of the last page.
void CAnimationEditorScene::StepPalette(int32_t palette, bool forward) {
    const int32_t count = kPaletteCells[palette];
    int32_t& first = paletteFirst_[palette];
    if (forward)
        first = first + 8 < count ? first + 8 : 0;
    else
        first = first > 0 ? first - 8 : ((count + 7) / 8) * 8 - 8;
}

void CAnimationEditorScene::DrawEditView() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    const bool male = variant_ == 0;

    // The palettes.
    mwkFrameStrip* sheets[3] = {Sheet(male ? eImage_MaleBodies : eImage_FemaleBodies),
                                Sheet(male ? eImage_MaleActions : eImage_FemaleActions),
                                Sheet(male ? eImage_MaleHeads : eImage_FemaleHeads)};
    for (int32_t palette = 1; palette <= 3; ++palette) {
        const mwkRect r = GetPaletteRect(palette);
        screen->FillRect(&r, kWhite);
        mwkFrameStrip* sheet = sheets[palette - 1];
        if (!sheet) continue;
        // The step between body cells is capped at 54 pixels, so a wider picture runs past its
        // place; the clip stops it at the palette's edge.
        screen->SetClipRect(r.left, r.top, r.right, r.bottom);
        if (palette < 3) {
            const int32_t first = paletteFirst_[palette - 1];
            for (int32_t c = 0; c < 8 && first + c < kPaletteCells[palette - 1]; ++c)
                screen->DrawCell(sheet, r.left + c * cellSize_.x, r.top, bodySet_, first + c);
        } else {
            for (int32_t h = 0; h < kPaletteHeads; ++h)
                screen->DrawCell(sheet, r.left + (h % 4) * headCellSize_.x,
                                 r.top + (h / 4) * headCellSize_.y, headSet_, h);
        }
        screen->ResetClipRect();
    }

    // The boxes.
    const int32_t shown = ShownCount();
    if (!glow_.IsTaken()) glow_.Take(eImage_Arrowglow); // a plain picture
    mwkImage* glow = glow_.Get();
    for (int32_t i = 0; i < shown; ++i) {
        const mwkRect box = GetBoxRect(i);
        // The extra 20 pixels clear the strip that holds the lower half of the baseline mark.
        // Since the white is laid here, DrawBox is told not to fill, which would wipe out the drop
        // marks and the red frame.
        const mwkRect under(box.left, box.top, box.right, box.bottom + 20);
        screen->FillRect(&under, kWhite);
        if (dragPalette_ && overBox_ == i) {
            if (dropInserts_) {
                if (glow)
                    screen->DrawImage(glow, box.left - glow->GetWidth() / 2,
                                      (box.top + box.bottom - glow->GetHeight()) / 2);
                screen->DrawLine(box.left, box.top, box.left, box.bottom, kRed);
            } else {
                FrameRect(screen, box, kRed);
            }
        }
        // selectedFrame_ can outlive a selection, so one of the flags must be set too. The same
        // test guards the D key.
        if (selectedFrame_ == scroll_ + i && (headPoint_.selected || bodyPoint_.selected)) {
            FrameRect(screen, box, kRed);
            screen->DrawText("D - Delete Frame", 11, 533, kBlack, font_);
        }
        DrawBoxNumber(i);
        DrawBox(i, false, false);
        DrawGuides(box);
    }
    if (frameCount_ > 0) DrawReferenceBox(shown - 1);

    // The dragged picture, under the cursor.
    if (dragPalette_) {
        // The item is a column of its own palette's sheet, so no 32 is added for the second
        // palette here, unlike at the drop.
        mwkFrameStrip* sheet = sheets[dragPalette_ - 1];
        const int32_t row = dragPalette_ == 3 ? headSet_ : bodySet_;
        const int32_t percent = mousePoint_.y < kDoubleSizeBelow ? 100 : 200;
        if (sheet) {
            const int32_t w = sheet->GetFrameWidth() * percent / 100;
            const int32_t h = sheet->GetFrameHeight() * percent / 100;
            screen->DrawCellScaledAlpha(sheet, mousePoint_.x - w / 2, mousePoint_.y - h / 2, row,
                                        dragItem_, 1.0f, percent, false);
        }
    }
}
