/*
 * Builds the table once in the constructor, then reuses the same text fields for whichever ten
 * records start at first_. Arrow clicks and knob drags both end in ScrollTo, which clamps the row,
 * switches the arrows and calls FillRows; FillRows writes the texts and derives the knob's offset
 * from first_. Drawing and the knob's hit test read that offset, so the bar follows the table. The
 * arrows exist only when there are more than ten records, so callers check scrollable_ before they
 * scroll.
 */
#include "screens/roster_of_the_dead_dialog.h"

#include <algorithm>
#include <cstdio>

#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "game/game_constants.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "ids/image_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "screens/gravestone_dialog.h"
#include "villagers/memorials.h"

namespace {

constexpr int32_t kAreaWidth = 722;
constexpr int32_t kAreaHeight = 418;
constexpr int32_t kRowTop = 98;
constexpr int32_t kRowHeight = 26;
constexpr int32_t kArrowX = 683;
constexpr int32_t kKnobEdge = 5; // rows of the knob's top drawn once
constexpr int32_t kTrainedValue = 20;

constexpr mwkColor kBlack(0, 0, 0, 255);

struct ColumnSpan {
    int32_t left, right;
};
constexpr ColumnSpan kSpans[CRosterOfTheDeadDialog::kColumns] = {
    {20, 62}, {63, 273}, {274, 316}, {317, 485}, {486, 682}};

int32_t HeightOf(mwkImage* image) {
    return image ? image->GetHeight() : 0;
}

int32_t WidthOf(mwkImage* image) {
    return image ? image->GetWidth() : 0;
}

// The chief's title wins over mastery of everything, and both win over the best single skill.
const char* JobText(const MemorialRecord& m) {
    if (m.chief) return GetText(eSayChief);
    if (m.allMastered) return GetText(eSayElder);
    static constexpr TextId kJobs[5] = {eSayFarmer, eSayParent, eSayDoctor, eSayScientist,
                                        eSayBuilder};
    // The range check lets bestSkill index kJobs. A best value of 19 still reads as untrained; 20
    // earns the job's name.
    if (m.bestSkill < 0 || m.bestSkill > 4 || m.bestSkillValue < kTrainedValue)
        return GetText(eSayUntrained);
    return GetText(kJobs[m.bestSkill]);
}

// Dialog buttons click with sound 97.
mwkButton* MakeButton(mwkScene* parent, int32_t id, ImageId picture, int32_t x, int32_t y) {
    auto* button = new mwkButton(id, HeldButtonFrames(picture), x, y, parent, false);
    button->SetSounds(GetSoundBank().GetSoundFx(eSound_Bongo5), nullptr);
    return button;
}

} // namespace

CRosterOfTheDeadDialog::CRosterOfTheDeadDialog() : mwkFadePanelDialog(true) {
    CreateDialogFrame(HeldSheetFrames(eImage_GreenDlgTileGrid), kAreaWidth, kAreaHeight);
    // Taken from the panel itself, since whole tiles need not add up to the area asked for: a
    // panel 20 wider than the area gives ox = 10.
    const int32_t w = panelRect_.Width();
    const int32_t h = panelRect_.Height();
    // The frame is whole tiles; the table keeps its size in the middle of it.
    const int32_t ox = (w - kAreaWidth) / 2;
    const int32_t oy = (h - kAreaHeight) / 2;

    mwkButton* done = MakeButton(this, kDoneId, eImage_PopupButton1, 0, 0);
    done->MoveTo(w / 2 - done->GetWidth() / 2, h - done->GetHeight() - 20);
    done->SetCaption(GetText(eSayDone), kColorCaption, kColorCaptionHover, kColorCaptionPressed,
                     nullptr);
    AddChild(done);

    AddChild(new mwkTextField(this, ox + 361, oy + 20, GetText(eStringRosterOfTheDead),
                              eAlignCentre, nullptr));
    const struct {
        int32_t x;
        TextId text;
    } heads[] = {{168, eSayName}, {295, eSayAge}, {401, eSayJob}, {584, eStringCauseOfDeath}};
    for (const auto& head : heads)
        AddChild(new mwkTextField(this, ox + head.x, oy + 72, GetText(head.text), eAlignCentre,
                                  nullptr));

    for (int32_t r = 0; r < kRows; ++r) {
        const mwkColor background(255, 255, 255, r % 2 == 0 ? 32 : 40);
        const int32_t top = oy + kRowTop + kRowHeight * r;
        for (int32_t c = 0; c < kColumns; ++c) {
            auto* cell = new mwkTextField(this, ox + kSpans[c].left, top, "", eAlignRight, nullptr);
            // The rectangle gives the cell its column's full width and row's full height. Ten rows
            // of 26 from 98 end at 358, the line the down arrow's bottom also stands on.
            cell->SetRect(
                mwkRect(ox + kSpans[c].left, top, ox + kSpans[c].right, top + kRowHeight));
            cell->SetColors(kBlack, background);
            cells_[c][r] = cell;
            AddChild(cell);
        }
    }

    count_ = GetMemorialList().CountMemorials();
    scrollable_ = count_ > kRows;
    if (scrollable_) {
        up_ = MakeButton(this, kUpId, eImage_UpArrowButton, ox + kArrowX, oy + kRowTop);
        up_->SetEnabled(false);
        AddChild(up_);
        // The up arrow's height also places the down arrow and the track, so both arrow pictures
        // are taken to be equally tall.
        const int32_t arrowHeight = up_->GetImage() ? up_->GetImage()->GetFrameHeight() : 0;
        down_ =
            MakeButton(this, kDownId, eImage_DownArrowButton, ox + kArrowX, oy + 358 - arrowHeight);
        AddChild(down_);

        track_.Take(eImage_VerticalScrollTrack);
        knob_.Take(eImage_VerticalScrollKnob);
        // Child controls are placed relative to the panel, but the track and knob are drawn
        // straight on the screen and so need the panel's corner added.
        trackX_ = panelRect_.left + ox + kArrowX;
        trackY_ = panelRect_.top + oy + kRowTop + arrowHeight;
        knobX_ = trackX_ + (WidthOf(track_) - WidthOf(knob_)) / 2;
        // Without the pictures the bar still has a size to move in.
        trackHeight_ = std::max(1, HeightOf(track_));
        knobLength_ = std::max(1, HeightOf(knob_));
        largestFirst_ = count_ - kRows;
        // With fewer hidden rows than pixels of travel, the knob grows until one pixel is one row.
        // A track of 200, a knob of 40 and 15 records give largestFirst_ = 5, so the knob becomes
        // 195 long.
        if (largestFirst_ < trackHeight_ - knobLength_) knobLength_ = trackHeight_ - largestFirst_;
    }
    FillRows();
}

CRosterOfTheDeadDialog::~CRosterOfTheDeadDialog() {
    // A dialog destroyed in the middle of a drag must not leave the mouse captured by it.
    if (dragging_) ReleaseMouseCapture();
}

int32_t CRosterOfTheDeadDialog::Travel() const {
    return std::max(1, trackHeight_ - knobLength_);
}

mwkRect CRosterOfTheDeadDialog::GetKnobRect() const {
    const int32_t top = trackY_ + knobOffset_;
    return mwkRect(knobX_, top, knobX_ + WidthOf(knob_), top + knobLength_);
}

void CRosterOfTheDeadDialog::FillRows() {
    CMemorialList& list = GetMemorialList();
    char text[32];
    for (int32_t r = 0; r < kRows; ++r) {
        const MemorialRecord* m = list.GetMemorial(first_ + r);
        // Rows past the end of a short list keep the empty text from the constructor.
        if (!m) continue;
        std::snprintf(text, sizeof text, "%d", first_ + r + 1);
        cells_[eNumber][r]->SetText(text);
        cells_[eName][r]->SetText(m->name);
        // Twenty units of ageAtDeath make one of the age shown, and the rest is dropped: 1210
        // prints as 60.
        std::snprintf(text, sizeof text, "%d", m->ageAtDeath / 20);
        cells_[eAge][r]->SetText(text);
        cells_[eJob][r]->SetText(JobText(*m));
        cells_[eCause][r]->SetText(CauseOfDeathText(m->causeOfDeath));
    }
    if (!scrollable_) return;
    const int32_t travel = Travel();
    // Equal range and travel need no division. Otherwise the offset is a truncated share: row 30
    // of 90 with a travel of 160 gives 53.
    if (largestFirst_ == travel)
        knobOffset_ = first_;
    else
        knobOffset_ = static_cast<int32_t>(static_cast<double>(travel) *
                                           (static_cast<double>(first_) / largestFirst_));
}

void CRosterOfTheDeadDialog::ScrollTo(int32_t first) {
    first = std::clamp(first, 0, largestFirst_);
    // Returning here leaves a dragged knob where the mouse put it; only a change of row lets
    // FillRows move it to the row's own offset.
    if (first == first_) return;
    // The old row is tested before the change and the new one after it, so a jump from one end to
    // the other switches both arrows.
    if (first_ == 0) up_->SetEnabled(true);
    if (first_ == largestFirst_) down_->SetEnabled(true);
    first_ = first;
    if (first_ == 0) up_->SetEnabled(false);
    if (first_ == largestFirst_) down_->SetEnabled(false);
    FillRows();
}

void CRosterOfTheDeadDialog::DrawContents() {
    if (!scrollable_) return;
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    if (mwkImage* track = track_.Get()) screen->DrawImage(track, trackX_, trackY_);
    mwkImage* knob = knob_.Get();
    if (!knob) return;
    const int32_t top = trackY_ + knobOffset_;
    const int32_t h = knob->GetHeight();
    screen->DrawImage(knob, knobX_, top);
    if (knobLength_ <= h || h <= kKnobEdge) return;
    // A long knob: its body below the top edge again and again, the last copy ending flush.
    const mwkRect body(0, kKnobEdge, knob->GetWidth(), h);
    // The step is kKnobEdge shorter than the body, so each copy covers the bottom edge of the one
    // before. For a picture 30 high and a knob of 70, copies start at 25 and 45, and the last ends
    // at 70.
    const int32_t step = std::max(1, h - 2 * kKnobEdge);
    const int32_t end = top + knobLength_;
    for (int32_t y = top + kKnobEdge + step;; y += step) {
        if (y + (h - kKnobEdge) >= end) {
            screen->DrawImagePart(knob, knobX_, end - (h - kKnobEdge), &body);
            break;
        }
        screen->DrawImagePart(knob, knobX_, y, &body);
    }
}

bool CRosterOfTheDeadDialog::OnSystem(int32_t kind, int32_t value) {
    if (kind != eControlClicked) return false;
    switch (value) {
    case kDoneId:
        CloseDialog();
        return true;
    case kUpId:
        if (scrollable_) ScrollTo(first_ - 1);
        return false;
    case kDownId:
        if (scrollable_) ScrollTo(first_ + 1);
        return false;
    default:
        return false;
    }
}

bool CRosterOfTheDeadDialog::OnMouse(int32_t kind, int32_t x, int32_t y) {
    if (kind == eMouseDown && scrollable_ && GetKnobRect().Contains(x, y)) {
        dragging_ = true;
        dragStartY_ = y;
        dragStartOffset_ = knobOffset_;
        SetMouseCapture(this);
        return true;
    }
    if (kind == eMouseMove && dragging_) {
        const int32_t travel = Travel();
        // Measured from where the drag began, not from the last move, so rounding to rows does not
        // add up along the way.
        int32_t offset = dragStartOffset_ + (y - dragStartY_);
        int32_t first = 0;
        if (offset > 0) {
            if (offset > travel) {
                offset = travel;
                first = largestFirst_;
            } else {
                // The inverse of the share in FillRows, also truncated: offset 80 of 160 with 90
                // hidden rows gives row 45.
                first = largestFirst_ == travel ? offset : largestFirst_ * offset / travel;
            }
        } else {
            offset = 0;
        }
        knobOffset_ = offset;
        ScrollTo(first);
        return false;
    }
    if (kind == eMouseUp && dragging_) {
        ReleaseMouseCapture();
        dragging_ = false;
    }
    return false;
}
