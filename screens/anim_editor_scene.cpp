/*
 * Runs the animation editor's shared half: its controls, layout, events and the drawing and hit
 * testing of frames that both modes use. Clicks, keys and the mouse change the current animation,
 * variant or sets, or go on to the active mode's methods. LoadAnimation turns the current table
 * record into frames_, a list of settled body and head cells, and works out the counts, scales and
 * scroll buttons. Those are copies, so it must run again after a change to the frames or the
 * number of animations. Edits go straight into the animation table, and Save passes them to the
 * files.
 */
#include "screens/anim_editor_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/mwk_button.h"
#include "engine/mwk_check_box.h"
#include "engine/mwk_events.h"
#include "engine/mwk_image.h"
#include "engine/mwk_random.h"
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
#include "screens/message_dialog.h"
#include "villagers/villager_manager.h"

namespace {

constexpr mwkColor kLabelColour(69, 34, 0, 255);
constexpr mwkColor kNoBackground(0, 0, 0, 0);
constexpr mwkColor kBlack(0, 0, 0, 255);
constexpr mwkColor kWhite(255, 255, 255, 255);
constexpr int32_t kTabWidth = 170, kTabHeight = 24;
// Wider body cells are treated as 54 pixels wide, which holds a doubled frame box to 108 pixels.
constexpr int32_t kMaxCellWidth = 54;
constexpr int32_t kPreviewX = 11, kPreviewBottom = 240, kHeadViewBottom = 260;
constexpr int32_t kBoxGap = 2;
constexpr int32_t kHandleSize = 11;
// While editing, the name may fill its array except for the closing zero.
constexpr int32_t kNameLimitEdit = kAnimationNameSize - 1, kNameLimitAlign = 20;
// The body cell with rules of its own: LoadAnimation gives it head 9 and draws at single size, and
// Update changes its head at random among 8 to 10.
constexpr int32_t kPortraitBody = 49;
constexpr int32_t kNameX = 200, kNameY = 30; // the name field's right edge
// The edit panel's value labels, in one row above the palettes: their right edges.
constexpr int32_t kModeLabelX = 490, kSpeedLabelX = 730, kEditLabelY = 66;

// In the order of the play mode values 0 to 2, which index this table.
const char* const kModeNames[] = {"One Shot", "Looped", "Bounce"};

mwkHeldFrames Arrow(ImageId id) {
    return HeldButtonFrames(id);
}

// With an owner the button becomes the panel's child and the panel deletes it. Without one the
// caller has to add it to the scene and delete it.
mwkButton* MakeButton(mwkScene* reportTo, CAnimationEditorPanel* owner, int32_t id, ImageId image,
                      int32_t x, int32_t y, const char* caption, mwkFont* font) {
    auto* button = new mwkButton(id, Arrow(image), x, y, reportTo, false);
    if (caption)
        button->SetCaption(caption, kColorCaption, kColorCaptionHover, kColorCaptionPressed, font);
    if (owner) owner->AddChild(button);
    return button;
}

// x is the text's left edge or its right edge, depending on the alignment. Ownership follows the
// same rule as for MakeButton.
mwkTextField* MakeLabel(mwkScene* parent, CAnimationEditorPanel* owner, int32_t x, int32_t y,
                        const char* text, int32_t alignment, mwkFont* font) {
    auto* label = new mwkTextField(parent, x, y, text, alignment, font);
    label->SetColors(kLabelColour, kNoBackground);
    label->FitToText(x, y);
    if (owner) owner->AddChild(label);
    return label;
}

// An up and a down arrow 6 pixels right of a value label's anchor, the up one raised above the
// label's line and the down one below it, side by side so that the pairs of labels 40 pixels
// apart stay clear of each other.
void MakeArrowPair(mwkScene* reportTo, CAnimationEditorPanel* owner, int32_t upId, int32_t downId,
                   int32_t anchorX, int32_t y, mwkButton** up = nullptr,
                   mwkButton** down = nullptr) {
    mwkButton* u =
        MakeButton(reportTo, owner, upId, eImage_Arrowup, anchorX + 6, y - 10, nullptr, nullptr);
    // The second arrow's place depends on the width of the first one's picture, so the up arrow
    // has to be made first.
    mwkButton* d = MakeButton(reportTo, owner, downId, eImage_Arrowdown,
                              anchorX + 6 + u->GetWidth() + 2, y + 2, nullptr, nullptr);
    if (up) *up = u;
    if (down) *down = d;
}

} // namespace

// The order matters: BuildControls places buttons by the palettes and the head view, which need
// the layout, and LoadAnimation writes into the labels and the name field, which need the
// controls.
CAnimationEditorScene::CAnimationEditorScene() {
    font_ = GetTextManager() ? GetTextManager()->GetFont(eFontFirst) : nullptr;
    PlacePreviewAndStrip();
    BuildControls();
    LoadAnimation(false);
}

CAnimationEditorScene::~CAnimationEditorScene() {
    // The scene's own widgets; the panels delete theirs.
    mwkControl* owned[] = {doneButton_,  saveButton_, previousButton_, nextButton_,
                           nameCaption_, nameField_,  scrollLeft_,     scrollRight_};
    // The scroll buttons are null while all boxes fit, hence the test. Each control leaves the
    // scene before it is deleted, so the scene keeps no pointer to it.
    for (mwkControl* control : owned) {
        if (!control) continue;
        RemoveChild(control);
        delete control;
    }
}

// The texts given to the name and value fields here are placeholders; LoadAnimation puts in the
// real ones once there is a record.
void CAnimationEditorScene::BuildControls() {
    CAnimationEditorPanel* edit = &editPanel_;
    CAnimationEditorPanel* align = &alignPanel_;

    doneButton_ = MakeButton(this, nullptr, eIdDone, eImage_MainWideButton2, 5, 563,
                             GetText(eSayDone), font_);
    saveButton_ =
        MakeButton(this, nullptr, eIdSave, eImage_MainWideButton2, 145, 563, "Save", font_);
    AddChild(doneButton_);
    AddChild(saveButton_);

    nameCaption_ = MakeLabel(this, nullptr, 11, kNameY, "Current Animation:", eAlignLeft, font_);
    AddChild(nameCaption_);
    nameField_ =
        new mwkTextField(this, eIdName, kNameX + 120, kNameY, "WalkNE", font_, eAlignRight, false);
    nameField_->SetColors(kLabelColour, kNoBackground);
    // The field covers x 200 to 320, and its arrows start 6 pixels to the right of that.
    nameField_->SetRect(mwkRect(kNameX, kNameY, kNameX + 120, kNameY + 22));
    // The name can't be typed over until SwitchMode enters the edit mode.
    nameField_->SetEditable(false, kNameLimitAlign);
    AddChild(nameField_);
    MakeArrowPair(this, nullptr, eIdPreviousAnimation, eIdNextAnimation, kNameX + 120, kNameY,
                  &previousButton_, &nextButton_);
    AddChild(previousButton_);
    AddChild(nextButton_);

    // Edit panel.
    MakeButton(this, edit, eIdNew, eImage_MainWideButton2, 500, 563, "New", font_);
    MakeButton(this, edit, eIdDelete, eImage_MainWideButton2, 640, 563, "Delete", font_);
    MakeLabel(this, edit, 350, kEditLabelY, "Effect:", eAlignLeft, font_);
    modeLabel_ = MakeLabel(this, edit, kModeLabelX, kEditLabelY, "Looped", eAlignRight, font_);
    MakeArrowPair(this, edit, eIdModeDown, eIdModeUp, kModeLabelX, kEditLabelY);
    speedLabel_ =
        MakeLabel(this, edit, kSpeedLabelX, kEditLabelY, "Speed: 0.0", eAlignRight, font_);
    MakeArrowPair(this, edit, eIdSpeedDown, eIdSpeedUp, kSpeedLabelX, kEditLabelY);
    // The palettes' pages: up and down in the gap right of each body palette.
    const int32_t pages[2][2] = {{eIdPalette1Back, eIdPalette1Forward},
                                 {eIdPalette2Back, eIdPalette2Forward}};
    for (int32_t palette = 1; palette <= 2; ++palette) {
        const mwkRect r = GetPaletteRect(palette);
        MakeButton(this, edit, pages[palette - 1][0], eImage_Arrowup, r.right + 6, r.top, nullptr,
                   nullptr);
        mwkButton* down = MakeButton(this, edit, pages[palette - 1][1], eImage_Arrowdown,
                                     r.right + 6, r.top, nullptr, nullptr);
        // The down arrow is moved to end level with the palette's bottom once its height can be
        // asked for.
        down->MoveTo(r.right + 6, r.bottom - down->GetHeight());
    }

    // Align panel.
    MakeLabel(this, align, 320, 110, "Current Head Set:", eAlignLeft, font_);
    headSetLabel_ = MakeLabel(this, align, 560, 110, "1 of 30", eAlignRight, font_);
    MakeArrowPair(this, align, eIdHeadSetDown, eIdHeadSetUp, 560, 110);
    MakeLabel(this, align, 320, 150, "Current Body Set:", eAlignLeft, font_);
    bodySetLabel_ = MakeLabel(this, align, 560, 150, "1 of 30", eAlignRight, font_);
    MakeArrowPair(this, align, eIdBodySetDown, eIdBodySetUp, 560, 150);
    const mwkHeldFrames radio = HeldSheetFrames(eImage_Radiobuttonstrip);
    maleBox_ = new mwkCheckBox(eIdMale, radio, 320, 190, this, "Male", kLabelColour, font_);
    femaleBox_ = new mwkCheckBox(eIdFemale, radio, 440, 190, this, "Female", kLabelColour, font_);
    // Each box names the other as the next, which closes a group of two.
    maleBox_->SetNextInGroup(femaleBox_);
    femaleBox_->SetNextInGroup(maleBox_);
    maleBox_->SetChecked(true);
    align->AddChild(maleBox_);
    align->AddChild(femaleBox_);
    mwkButton* right =
        MakeButton(this, align, eIdHeadViewNext, eImage_Rightarrow, 0, 0, nullptr, nullptr);
    mwkButton* left =
        MakeButton(this, align, eIdHeadViewPrevious, eImage_Leftarrow, 0, 0, nullptr, nullptr);
    // The two arrows meet above the middle of the head view. They are made at 0, 0 and moved
    // afterwards because their places depend on their pictures' sizes.
    const int32_t centre = (headView_.left + headView_.right) / 2;
    const int32_t top = headView_.top - right->GetHeight() - 2;
    left->MoveTo(centre - left->GetWidth(), top);
    right->MoveTo(centre, top);
}

// The ids of the villager sheets must run on without a gap from eImage_FemaleHeads, since the
// difference is the slot in sheets_. Users of the result test for null and skip the drawing.
mwkFrameStrip* CAnimationEditorScene::Sheet(int32_t imageId) {
    // Only the villager sheets are drawn; a picture id from a file may be anything. Each is
    // taken from the bank once, and asked for by its id on every draw.
    const int32_t k = imageId - eImage_FemaleHeads;
    if (k < 0 || k >= kSheetCount) return nullptr;
    if (!sheets_[k].IsTaken()) sheets_[k].Take(static_cast<ImageId>(imageId));
    return sheets_[k].Get();
}

// Looked up on each call, as the table can grow or shrink between events. LoadAnimation clamps
// current_ before it asks; the other callers test for null.
AnimationRecord* CAnimationEditorScene::Record() {
    return GetAnimationTable().GetRecord(current_);
}

mwkRect CAnimationEditorScene::GetTabRect(int32_t mode) const {
    const int32_t left = mode == eModeEdit ? kTabWidth : 0;
    return mwkRect(left, 0, left + kTabWidth, kTabHeight);
}

// i is a place on the screen; the frame shown there is scroll_ + i. With boxes 108 wide, box 2
// starts at 11 + 2 * 110 = 231, and every box starts at y 270.
mwkRect CAnimationEditorScene::GetBoxRect(int32_t i) const {
    const int32_t w = previewBox_.Width(), h = previewBox_.Height();
    const int32_t left = kPreviewX + i * (w + kBoxGap);
    const int32_t top = previewBox_.bottom + 30;
    return mwkRect(left, top, left + w, top + h);
}

// Palettes are numbered from 1: two rows of eight body cells, then the heads as four by three to
// their right. They lie over the preview's place, which the edit mode doesn't draw. With cells of
// 54 by 72, palette 1 spans x 11 to 443 from y 106, palette 2 starts at y 188 and the heads start
// at x 483.
mwkRect CAnimationEditorScene::GetPaletteRect(int32_t palette) const {
    const int32_t top = previewBox_.top + 10;
    const int32_t w8 = 8 * cellSize_.x;
    switch (palette) {
    case 1:
        return mwkRect(kPreviewX, top, kPreviewX + w8, top + cellSize_.y);
    case 2:
        return mwkRect(kPreviewX, top + cellSize_.y + 10, kPreviewX + w8,
                       top + 2 * cellSize_.y + 10);
    default: {
        const int32_t left = kPreviewX + w8 + 40;
        return mwkRect(left, top, left + 4 * headCellSize_.x, top + 3 * headCellSize_.y);
    }
    }
}

// How many boxes are on the screen, counting the edit mode's empty one. With 6 places, 9 boxes and
// scroll 3 it is 6; with 2 boxes it is 2.
int32_t CAnimationEditorScene::ShownCount() const {
    return std::max(0, std::min(visibleBoxes_, boxCount_ - scroll_));
}

// Ends every selection and drag but leaves selectedFrame_, which callers reset themselves when
// another animation is shown.
void CAnimationEditorScene::ClearInteraction() {
    headViewPoint_ = headPoint_ = bodyPoint_ = PointFlags();
    guideDrag_ = 0;
    dragPalette_ = 0;
    dragItem_ = -1;
    overBox_ = -1;
    dropInserts_ = false;
}

void CAnimationEditorScene::OnActiveChanged(bool active) {
    if (!active) {
        SetSceneActive(GetPanel(mode_), false);
        return;
    }
    ClearInteraction();
    // With a villager selected on the island, the editor opens in align mode on that villager's
    // clothes, head, sex and current animation. Otherwise it comes back as it was left.
    if (CVillager* v = GetVillagerManager().GetSelectedVillager()) {
        if (mode_ == eModeEdit) nameField_->SetEditable(false, kNameLimitAlign);
        mode_ = eModeAlign;
        bodySet_ = std::clamp(v->identity.GetOutfit(), 0, kSets - 1);
        headSet_ = std::clamp(v->identity.GetHeadLook(), 0, kSets - 1);
        variant_ = v->identity.IsMale() ? 0 : 1;
        maleBox_->SetChecked(variant_ == 0);
        femaleBox_->SetChecked(variant_ == 1);
        int32_t index = std::max(0, v->animation.GetAnimationIndex());
        // The walks' table indices equal the facing, so a walking villager's facing picks the
        // matching walk.
        if (index == eAnimWalkNE && v->facing >= 0 && v->facing <= 3) index = v->facing;
        current_ = index;
    }
    SetSceneActive(GetPanel(mode_), true);
    counter_ = 0;
    LoadAnimation(false);
}

// Sets count from 0 inside and from 1 on the labels. The labels are fitted again after each new
// text, as a right-aligned text of another width starts elsewhere. The coordinates must match
// those in BuildControls.
void CAnimationEditorScene::RefreshLabels() {
    char text[40];
    std::snprintf(text, sizeof text, "%d of %d", headSet_ + 1, kSets);
    headSetLabel_->SetText(text);
    std::snprintf(text, sizeof text, "%d of %d", bodySet_ + 1, kSets);
    bodySetLabel_->SetText(text);
    modeLabel_->SetText(kModeNames[std::clamp(playMode_, 0, 2)]);
    std::snprintf(text, sizeof text, "Speed: %2.1f fps", static_cast<double>(speedFps_));
    speedLabel_->SetText(text);
    modeLabel_->FitToText(kModeLabelX, kEditLabelY);
    speedLabel_->FitToText(kSpeedLabelX, kEditLabelY);
    headSetLabel_->FitToText(560, 110);
    bodySetLabel_->FitToText(560, 150);
}

// Everything is measured from the current variant's sheets, or from 54 by 72 and 40 by 36 when a
// sheet is missing. Cells of 54 by 72 give a preview from 11, 96 to 119, 240 and a head view from
// 129, 152 to 291, 260.
void CAnimationEditorScene::PlacePreviewAndStrip() {
    mwkFrameStrip* walk = Sheet(variant_ == 0 ? eImage_MaleBodies : eImage_FemaleBodies);
    mwkFrameStrip* heads = Sheet(variant_ == 0 ? eImage_MaleHeads : eImage_FemaleHeads);
    cellSize_ =
        walk ? mwkPoint(std::min(walk->GetFrameWidth(), kMaxCellWidth), walk->GetFrameHeight())
             : mwkPoint(kMaxCellWidth, 72);
    headCellSize_ =
        heads ? mwkPoint(heads->GetFrameWidth(), heads->GetFrameHeight()) : mwkPoint(40, 36);
    const int32_t w = 2 * cellSize_.x, h = 2 * cellSize_.y;
    previewBox_ = mwkRect(kPreviewX, kPreviewBottom - h, kPreviewX + w, kPreviewBottom);
    headView_ = mwkRect(previewBox_.right + 10, kHeadViewBottom - h * 3 / 4,
                        previewBox_.right + 10 + w * 3 / 2, kHeadViewBottom);
    // This method runs on every load, so the guides are placed just the first time; otherwise each
    // step to another animation would undo where they were dragged.
    if (!guidesPlaced_) {
        guidesPlaced_ = true;
        const int32_t midY = (previewBox_.top + previewBox_.bottom) / 2;
        const int32_t midX = (previewBox_.left + previewBox_.right) / 2;
        hGuide_ = mwkRect(0, midY - 5, kHandleSize, midY - 5 + kHandleSize);
        vGuide_ = mwkRect(midX - 5, previewBox_.top - kHandleSize - 1, midX - 5 + kHandleSize,
                          previewBox_.top - 1);
    }
    const int32_t screenWidth = screen_ ? screen_->GetWidth() : 800;
    // One place is kept free for the reference box. On a screen 800 wide with boxes of 108, 789 /
    // 110 is 7, so 6 boxes are shown.
    visibleBoxes_ = std::max(1, (screenWidth - 11) / (w + kBoxGap) - 1);
    visibleBoxes_ = std::min(visibleBoxes_, kMaxBoxes);
}

// Needs boxCount_ and visibleBoxes_ to be up to date, and makes no buttons when all boxes fit. A
// scroll click changes scroll_ alone and doesn't come here, so the clicked button isn't deleted
// during its own click.
void CAnimationEditorScene::RemakeScrollButtons() {
    for (mwkButton** b : {&scrollLeft_, &scrollRight_}) {
        if (!*b) continue;
        RemoveChild(*b);
        delete *b;
        *b = nullptr;
    }
    if (boxCount_ <= visibleBoxes_) return;
    const mwkRect last = GetBoxRect(visibleBoxes_ - 1);
    scrollRight_ =
        new mwkButton(eIdScrollRight, Arrow(eImage_Rightarrow), 0, last.bottom + 52, this, false);
    scrollRight_->MoveTo(last.right - scrollRight_->GetWidth(), last.bottom + 52);
    scrollLeft_ =
        new mwkButton(eIdScrollLeft, Arrow(eImage_Leftarrow), 0, last.bottom + 52, this, false);
    scrollLeft_->MoveTo(last.right - scrollRight_->GetWidth() - scrollLeft_->GetWidth(),
                        last.bottom + 52);
    AddChild(scrollLeft_);
    AddChild(scrollRight_);
}

// Rebuilds all that is shown from the current record. keepScroll is for edits within the same
// animation; a change of animation, mode or variant starts again at the first frame.
void CAnimationEditorScene::LoadAnimation(bool keepScroll) {
    CAnimationTable& table = GetAnimationTable();
    // Every index is checked against the table as it is now (a delete shortens it).
    if (table.GetCount() <= 0) return;
    current_ = std::clamp(current_, 0, table.GetCount() - 1);
    AnimationRecord* record = Record();

    preview_.PlayAnimationByName(record->name, false, 0.0f);
    char name[kAnimationNameSize];
    // The copy is closed with a zero by force, since the record's bytes come from a file and may
    // fill the whole array.
    std::memcpy(name, record->name, sizeof name);
    name[kAnimationNameSize - 1] = '\0';
    nameField_->SetText(name);
    playMode_ = std::clamp(record->mode, 0, 2);
    // A speed from a file may be anything; the label shows it within 0..1000 frames a second.
    const float fps = std::isfinite(record->speed) ? record->speed * 30.0f : 0.0f;
    // Adding a quarter before cutting to whole halves rounds to the nearest half: 3.2 gives 6.9,
    // then 6, then 3.0. The clamp comes before the conversion because a float too large for an
    // int32_t has no defined result.
    speedFps_ =
        static_cast<float>(static_cast<int32_t>(std::clamp((fps + 0.25f) / 0.5f, 0.0f, 2000.0f))) *
        0.5f;
    RefreshLabels();

    PlacePreviewAndStrip();
    // The divisor that DropAttachPoint uses to turn screen pixels into sheet pixels. It goes by
    // the animation's name, while drawScale_ below goes by the first frame's body.
    frameScale_ = std::strcmp(name, "Detail") == 0 ? 1.0f : 2.0f;

    frameCount_ = std::clamp(record->frameCount, 0, kMaxAnimationFrames);
    if (current_ > eAnimWalkNW) {
        for (int32_t k = 0; k < frameCount_; ++k) {
            const AnimationFrame& f = record->frames[k];
            // Negative values are orders, not cells: body -1 stands for cell 0 and -2 for a random
            // body facing 1, a missing facing becomes 1, and a negative head is chosen to suit the
            // facing. The random body is drawn once per load, so it holds still until the next
            // one.
            int32_t body = f.body == -1 ? 0 : f.body;
            int32_t facing = f.facing;
            if (body == -2) {
                body = CAnimationTable::RandomBodyCell();
                facing = 1;
            }
            if (facing < 0) facing = 1;
            int32_t head = f.head;
            if (body == kPortraitBody)
                head = 9;
            else if (head < 0)
                head = CAnimationTable::ResolveHeadForFacing(head, facing);
            // The stored cells are already turned to their facing, so PartsOfBox can use them as
            // they are.
            frames_[k] = {CAnimationTable::TurnBodyCellToFacing(body, facing), head};
        }
    } else {
        // The walks keep their own bodies but show a parade of heads. Each frame takes the next
        // head after the last one that suits the facing, which for a walk equals current_. Head 7
        // is passed over, and eight tries go once round the ring, so the search ends even if none
        // suits.
        preview_.SetAnimationSpeed(0.6f);
        int32_t head = 0;
        for (int32_t k = 0; k < frameCount_; ++k) {
            for (int32_t tries = 0; tries < 8; ++tries) {
                head = (head + 1) % 8;
                if (head != 7 && CAnimationTable::HeadSuitsFacing(head, current_)) break;
            }
            frames_[k] = {record->frames[k].body, head};
        }
    }
    drawScale_ = frameCount_ > 0 && frames_[0].body == kPortraitBody ? 1.0f : 2.0f;

    boxCount_ = frameCount_;
    // The edit mode adds one empty box at the end to drop an appended frame on, unless the
    // animation is full.
    if (mode_ == eModeEdit && frameCount_ < kMaxAnimationFrames) ++boxCount_;
    if (!keepScroll) scroll_ = 0;
    // A kept scroll may point past the end after a deletion.
    scroll_ = std::clamp(scroll_, 0, std::max(0, boxCount_ - 1));
    RemakeScrollButtons();
    headViewCell_ = frameCount_ > 0 ? std::clamp(frames_[0].head, 0, kHeadCellCount - 1) : 0;
}

// A click on the tab already open changes nothing and keeps the selection. mode_ must be set
// before LoadAnimation, which counts the boxes by it.
void CAnimationEditorScene::SwitchMode(int32_t mode) {
    if (mode == mode_) return;
    SetSceneActive(GetPanel(mode_), false);
    SetSceneActive(GetPanel(mode), true);
    mode_ = mode;
    ClearInteraction();
    selectedFrame_ = -1;
    if (mode_ == eModeEdit) {
        nameField_->SetEditable(true, kNameLimitEdit);
        // The walks can be aligned but not edited, so the edit mode moves on to the first
        // animation offered there.
        if (current_ <= eAnimWalkNW) current_ = eAnimBend;
    } else {
        nameField_->SetEditable(false, kNameLimitAlign);
    }
    LoadAnimation(false);
}

// Wraps at both ends. In edit mode the walks at the start are jumped over: forward from the last
// animation leads to eAnimBend, and back from eAnimBend leads to the last.
void CAnimationEditorScene::StepAnimation(int32_t step) {
    const int32_t count = GetAnimationTable().GetCount();
    if (count <= 0) return;
    int32_t next = current_ + step;
    if (step > 0) {
        if (next >= count) next = 0;
        if (mode_ == eModeEdit && next <= eAnimWalkNW)
            next = std::min<int32_t>(eAnimBend, count - 1);
    } else {
        if (next < 0) next = count - 1;
        if (mode_ == eModeEdit && next <= eAnimWalkNW) next = count - 1;
    }
    current_ = next;
    ClearInteraction();
    selectedFrame_ = -1;
    LoadAnimation(false);
}

// Shows a modal box and returns once it is closed; true means the result was 0, which callers take
// as consent. Without a cancel button it serves as a plain notice and the answer is ignored.
bool CAnimationEditorScene::Ask(const char* text, bool withCancel) {
    CMessageDialog box(text, 0, withCancel);
    return box.RunModal(this, false) == 0;
}

void CAnimationEditorScene::NewAnimation() {
    CAnimationTable& table = GetAnimationTable();
    if (table.GetCount() >= kMaxAnimations) {
        Ask("The Animation Table is Full!?", false);
        return;
    }
    char name[kAnimationNameSize];
    // Takes the lowest free number: with Untitled1 and Untitled3 present, the new one is
    // Untitled2. The table is finite, so a free name turns up.
    for (int32_t n = 1;; ++n) {
        std::snprintf(name, sizeof name, "Untitled%d", n);
        if (table.FindAnimation(name) < 0) break;
    }
    // It starts without frames and with speed 0; ApplyDrop sets a speed along with the first
    // frame.
    const int32_t index = table.AppendAnimation(name, eAnimBounce, 0.0f);
    if (index < 0) return;
    current_ = index;
    ClearInteraction();
    selectedFrame_ = -1;
    LoadAnimation(false);
}

void CAnimationEditorScene::DeleteAnimation() {
    CAnimationTable& table = GetAnimationTable();
    // Indices below kBuiltinAnimationCount are named by constants such as eAnimBend, so removing
    // one would shift the meaning of those after it.
    if (current_ < kBuiltinAnimationCount) {
        Ask("Animation slot is hardwired in code - can't delete.", false);
        return;
    }
    if (!table.RemoveAnimation(current_)) return;
    // After a removal current_ already stands for the animation that followed. If the last one was
    // removed, it steps back to the new last.
    if (current_ >= table.GetCount()) current_ = table.GetCount() - 1;
    ClearInteraction();
    selectedFrame_ = -1;
    LoadAnimation(false);
}

void CAnimationEditorScene::Save() {
    saveError_.clear();
    if (SaveAnimations(&saveError_)) return;
    // A failure without a reason still gets a message that says something.
    if (saveError_.empty()) saveError_ = "the files could not be written";
    const std::string text = "The animations were not saved:\n" + saveError_;
    Ask(text.c_str(), false);
}

// Handles two kinds of event: a changed name, written into the record with each change, and
// clicks, told apart by the control's id. Anything else is reported as not handled.
bool CAnimationEditorScene::OnSystem(int32_t kind, int32_t value) {
    if (kind == eTextChanged && value == eIdName) {
        if (AnimationRecord* record = Record()) {
            // The buffer starts as zeros, so copying all of it also wipes the tail of a longer
            // earlier name.
            char text[kAnimationNameSize] = {};
            nameField_->GetText(text, sizeof text);
            std::memcpy(record->name, text, sizeof text);
            record->name[kAnimationNameSize - 1] = '\0';
        }
        return true;
    }
    if (kind != eControlClicked) return false;
    switch (value) {
    case eIdDone:
        GetSoundBank().PlaySound(eSound_Bongo5);
        // Leaving doesn't call Save; the edits stay in the table in memory.
        SetSceneActive(this, false);
        SetScene(eSceneIsland);
        return true;
    case eIdSave:
        Save();
        return true;
    case eIdNextAnimation:
        StepAnimation(+1);
        return true;
    case eIdPreviousAnimation:
        StepAnimation(-1);
        return true;
    case eIdScrollLeft:
        if (scroll_ > 0) --scroll_;
        return true;
    case eIdScrollRight:
        // Stops as soon as the last box is in view.
        if (scroll_ + visibleBoxes_ < boxCount_) ++scroll_;
        return true;
    case eIdHeadSetDown:
        // A change of set needs new labels but no reload: frames_ holds cells, and the set is
        // applied as the sheet's row at each drawing.
        headSet_ = headSet_ == 0 ? kSets - 1 : headSet_ - 1;
        RefreshLabels();
        return true;
    case eIdHeadSetUp:
        headSet_ = headSet_ == kSets - 1 ? 0 : headSet_ + 1;
        RefreshLabels();
        return true;
    case eIdBodySetDown:
        bodySet_ = bodySet_ == 0 ? kSets - 1 : bodySet_ - 1;
        RefreshLabels();
        return true;
    case eIdBodySetUp:
        bodySet_ = bodySet_ == kSets - 1 ? 0 : bodySet_ + 1;
        RefreshLabels();
        return true;
    case eIdMale:
    case eIdFemale:
        variant_ = value == eIdMale ? 0 : 1;
        // The other variant has its own sheets, so the cell sizes and all that is laid out from
        // them may change.
        LoadAnimation(false);
        return true;
    case eIdHeadViewNext:
        StepHeadViewCell(+1);
        return true;
    case eIdHeadViewPrevious:
        StepHeadViewCell(-1);
        return true;
    case eIdModeUp:
        StepPlayMode(+1);
        return true;
    case eIdModeDown:
        StepPlayMode(-1);
        return true;
    case eIdSpeedDown:
        StepSpeed(-1);
        return true;
    case eIdSpeedUp:
        StepSpeed(+1);
        return true;
    case eIdPalette1Forward:
    case eIdPalette1Back:
        StepPalette(0, value == eIdPalette1Forward);
        return true;
    case eIdPalette2Forward:
    case eIdPalette2Back:
        StepPalette(1, value == eIdPalette2Forward);
        return true;
    case eIdNew:
        NewAnimation();
        return true;
    case eIdDelete:
        DeleteAnimation();
        return true;
    default:
        return false;
    }
}

bool CAnimationEditorScene::OnKey(int32_t kind, int32_t code, int32_t character) {
    // Escape is tested before the name field, so it leaves the editor even while a name is being
    // typed.
    if (kind == eKeyDown && code == eKey_Escape) return OnSystem(eControlClicked, eIdDone);
    // While the name is typed, its letters are the name's.
    if (nameField_->GetElement()->IsEditing()) return false;
    if (mode_ == eModeAlign) {
        // Arrows arrive as key presses and letters as characters, so handing every press to
        // AlignKey takes no letter away from the tests below.
        if (kind == eKeyDown) return AlignKey(code);
        if (kind == eKeyChar && (character == 'C' || character == 'c')) {
            CopyToAllSets();
            return true;
        }
        if (kind == eKeyChar && (character == 'H' || character == 'h')) {
            hideHeads_ = hideHeads_ ? 0 : 1;
            return true;
        }
        return false;
    }
    if (kind == eKeyChar && (character == 'D' || character == 'd')) {
        // D counts as handled even with nothing selected. The flag test matters because
        // selectedFrame_ can still hold the frame of an earlier selection.
        if (selectedFrame_ >= 0 && (headPoint_.selected || bodyPoint_.selected)) DeleteFrame();
        return true;
    }
    return false;
}

bool CAnimationEditorScene::OnMouse(int32_t kind, int32_t x, int32_t y) {
    const mwkPoint p(x, y);
    if (kind == eMouseDown) {
        // The tabs are tried before the mode's own areas, and a press on one doesn't reach the
        // mode.
        for (int32_t mode : {eModeAlign, eModeEdit}) {
            if (!GetTabRect(mode).Contains(x, y)) continue;
            SwitchMode(mode);
            return true;
        }
    }
    return mode_ == eModeEdit ? EditMouse(kind, p) : AlignMouse(kind, p);
}

void CAnimationEditorScene::Update() {
    ++counter_;
    // AdvanceAnimation may put another head into previewHead_. For the portrait body the old head
    // is put back, and about 6 updates in 100 pick a new one from 8 to 10, so its look changes now
    // and then and not with every frame.
    const int32_t heldHead = previewHead_;
    preview_.AdvanceAnimation(previewBody_, previewHead_, previewFacing_);
    if (previewBody_ == kPortraitBody) {
        previewHead_ = heldHead;
        if (Random(100) < 6) previewHead_ = 8 + Random(3);
    }
}

void CAnimationEditorScene::Draw() {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    const mwkRect all(0, 0, screen->GetWidth(), screen->GetHeight());
    screen->FillRectFloat(&all, 0.7f, 0.7f, 0.7f, 1.0f);
    const mwkRect tab = GetTabRect(mode_);
    screen->FillRect(&tab, kWhite);
    // The panel comes after the white of the active tab and before the captions, so the captions
    // lie on top. The frames and palettes are left to DrawOverlay.
    GetPanel(mode_)->Render();
    for (int32_t mode : {eModeAlign, eModeEdit}) {
        const mwkRect r = GetTabRect(mode);
        screen->DrawText(mode == eModeAlign ? "Align Animations" : "Edit Animations", r.left + 4,
                         r.top + 2, kBlack, font_);
        screen->DrawLine(r.right - 1, r.top, r.right - 1, r.bottom, kBlack);
    }
    screen->DrawLine(0, kTabHeight - 1, all.right, kTabHeight - 1, kBlack);
}

void CAnimationEditorScene::DrawOverlay() {
    if (mode_ == eModeEdit)
        DrawEditView();
    else
        DrawAlignView();
}

// ---------------------------------------------------------------------------------------------
// The boxes both modes draw

int32_t CAnimationEditorScene::PreviewBodyCell() const {
    // The preview reports body and facing apart, so the cell is turned here at each use; the cells
    // in frames_ were turned when loaded.
    return CAnimationTable::TurnBodyCellToFacing(previewBody_, previewFacing_);
}

// Chains the parts from the floor up. The body is set so that its anchor meets the middle of the
// box's bottom edge, its attach point gives the neck, and the head is set so that its own attach
// point meets the neck. With feet at 65, 240, an anchor of 50, 140 puts the body at 15, 100; an
// attach point of 52, 40 then gives the neck 67, 140.
CAnimationEditorScene::Parts CAnimationEditorScene::PlaceParts(int32_t body, int32_t head,
                                                               const mwkRect& box,
                                                               float scale) const {
    // Sheet may have to take a picture from the bank, which changes the scene, so it can't be
    // called through the const object.
    auto* self = const_cast<CAnimationEditorScene*>(this);
    const CAnimationTable& table = GetAnimationTable();
    Parts parts;
    const mwkPoint feet((box.left + box.right) / 2, box.bottom);
    if (const AttachPointBlock* block = table.GetBodyBlock(body, 0, variant_)) {
        parts.body = self->Sheet(block->sheet);
        parts.bodyColumn = block->column;
        parts.bodyAt = feet - table.GetBodyAnchorPoint(body, 0, variant_, bodySet_, scale);
        parts.neck = parts.bodyAt + table.GetBodyAttachPoint(body, 0, variant_, bodySet_, scale);
        // Bodies with three blocks have a second picture as a layer, which stands on the same feet
        // by its own anchor.
        if (table.GetBodyBlockCount(body) == 3) {
            if (const AttachPointBlock* layer = table.GetBodyBlock(body, 1, variant_)) {
                parts.layer = self->Sheet(layer->sheet);
                parts.layerColumn = layer->column;
                parts.layerAt = feet - table.GetBodyAnchorPoint(body, 1, variant_, bodySet_, scale);
            }
        }
    } else {
        // Without a body the head is hung from the feet point.
        parts.neck = feet;
    }
    if (const AttachPointBlock* block = table.GetHeadBlock(head, variant_)) {
        parts.head = self->Sheet(block->sheet);
        parts.headColumn = block->column;
        parts.headRow = headSet_;
        parts.headAt = parts.neck - table.GetHeadAttachPoint(head, variant_, headSet_, scale);
    }
    return parts;
}

// i is -1 for the preview. A box without a frame, such as the empty one at the end, gives an empty
// Parts.
CAnimationEditorScene::Parts CAnimationEditorScene::PartsOfBox(int32_t i) const {
    if (i < 0) return PlaceParts(PreviewBodyCell(), previewHead_, previewBox_, drawScale_);
    const int32_t frame = scroll_ + i;
    if (frame < 0 || frame >= frameCount_) return Parts();
    return PlaceParts(frames_[frame].body, frames_[frame].head, GetBoxRect(i), drawScale_);
}

mwkPoint CAnimationEditorScene::GetBodyPlace(int32_t i) const {
    return PartsOfBox(i).bodyAt;
}

mwkPoint CAnimationEditorScene::GetHeadPlace(int32_t i) const {
    return PartsOfBox(i).headAt;
}

float CAnimationEditorScene::BlinkAlpha() const {
    // A cycle of ten updates: phases 0 to 5 rise from 0.5 to 1.0 and 6 to 9 stay at 1.0, so phase
    // 3 gives 0.8.
    const uint32_t phase = counter_ % 10;
    return phase < 6 ? static_cast<float>(phase) / 10.0f + 0.5f : 1.0f;
}

void CAnimationEditorScene::DrawGuides(const mwkRect& box) {
    mwkScreen* screen = GetScreen();
    const mwkColor guide(0, 0, 0, 150);
    const int32_t gy = box.top + (hGuide_.top + 5 - previewBox_.top);
    const int32_t gx = box.left + (vGuide_.left + 5 - previewBox_.left);
    screen->DrawLine(box.left, gy, box.right, gy, guide);
    screen->DrawLine(gx, box.top, gx, box.bottom, guide);
}

// Box i (-1 the preview): white unless filled already, the baseline mark, the layer, body and head,
// the neck cross.
void CAnimationEditorScene::DrawBox(int32_t i, bool withCross, bool fill) {
    mwkScreen* screen = GetScreen();
    const mwkRect box = i < 0 ? previewBox_ : GetBoxRect(i);
    if (fill) screen->FillRect(&box, kWhite);
    const int32_t frame = i < 0 ? -1 : scroll_ + i;
    if (i >= 0 && frame >= frameCount_) return; // the empty box to append to
    const int32_t mid = (box.left + box.right) / 2;
    screen->DrawLine(box.left, box.bottom - 1, box.right, box.bottom - 1, kBlack);
    screen->DrawLine(mid, box.bottom - 10, mid, box.bottom + 10, kBlack);
    Parts parts = PartsOfBox(i);
    const int32_t percent = static_cast<int32_t>(drawScale_ * 100.0f);
    // Highlight and drag show in the selected frame's box, or everywhere for the preview.
    const bool mine = selectedFrame_ == frame;
    // selectedFrame_ is -1 when the part was grabbed in the preview. Its drag will change every
    // frame, so every box shows the move.
    const bool dragAll = selectedFrame_ == -1;
    const mwkPoint moved = mousePoint_ - pressPoint_;
    float bodyAlpha = 1.0f, headAlpha = 1.0f;
    if (mine && bodyPoint_.selected) bodyAlpha = BlinkAlpha();
    if (mine && headPoint_.selected) headAlpha = BlinkAlpha();
    if ((mine || dragAll) && bodyPoint_.dragging) {
        // This shifts a local copy for show; the table changes when DropAttachPoint runs. The
        // layer goes along with the body.
        parts.bodyAt = parts.bodyAt + moved;
        parts.layerAt = parts.layerAt + moved;
    }
    if ((mine || dragAll) && headPoint_.dragging) parts.headAt = parts.headAt + moved;

    // Parts may stick out of the box and would run into the next one. Drawing goes from back to
    // front: layer, body, head.
    screen->SetClipRect(box.left, box.top, box.right, box.bottom);
    if (parts.layer)
        screen->DrawCellScaledAlpha(parts.layer, parts.layerAt.x, parts.layerAt.y, bodySet_,
                                    parts.layerColumn, bodyAlpha, percent, false);
    if (parts.body)
        screen->DrawCellScaledAlpha(parts.body, parts.bodyAt.x, parts.bodyAt.y, bodySet_,
                                    parts.bodyColumn, bodyAlpha, percent, false);
    if (parts.head && !(hideHeads_ && mode_ == eModeAlign))
        screen->DrawCellScaledAlpha(parts.head, parts.headAt.x, parts.headAt.y, parts.headRow,
                                    parts.headColumn, headAlpha, percent, false);
    screen->ResetClipRect();
    if (withCross) {
        const mwkColor green(0, 255, 0, 255);
        // The cross stays at the stored neck during a drag, so the head or body is seen moving
        // against it.
        screen->DrawLine(parts.neck.x - 10, parts.neck.y, parts.neck.x + 10, parts.neck.y, green);
        screen->DrawLine(parts.neck.x, parts.neck.y - 10, parts.neck.x, parts.neck.y + 10, green);
    }
}

void CAnimationEditorScene::DrawBoxNumber(int32_t i) {
    const mwkRect box = GetBoxRect(i);
    char text[32];
    const int32_t number = scroll_ + i + 1;
    const int32_t shown = ShownCount();
    // The last box on the screen also tells the total when more follow to the right: with 9 boxes
    // and 6 shown from the start it reads 6 of 9. In edit mode the total includes the empty box.
    if (i == shown - 1 && scroll_ + shown < boxCount_)
        std::snprintf(text, sizeof text, "%d of %d", number, boxCount_);
    else
        std::snprintf(text, sizeof text, "%d", number);
    GetScreen()->DrawTextCentered(text, (box.left + box.right) / 2, box.bottom + 22, kBlack, font_);
}

// Plays the animation beside the frames, on the same floor line, for comparison. It shows no
// blinking, drag or cross and ignores the hidden heads. In edit mode it is the one place where the
// animation runs.
void CAnimationEditorScene::DrawReferenceBox(int32_t lastShown) {
    mwkScreen* screen = GetScreen();
    const mwkRect last = GetBoxRect(std::max(0, lastShown));
    const mwkRect box(last.right + 4, last.top, last.right + 4 + last.Width(), last.bottom);
    screen->FillRect(&box, kWhite);
    Parts parts = PlaceParts(PreviewBodyCell(), previewHead_, box, drawScale_);
    const int32_t percent = static_cast<int32_t>(drawScale_ * 100.0f);
    screen->SetClipRect(box.left, box.top, box.right, box.bottom);
    if (parts.layer)
        screen->DrawCellScaledAlpha(parts.layer, parts.layerAt.x, parts.layerAt.y, bodySet_,
                                    parts.layerColumn, 1.0f, percent, false);
    if (parts.body)
        screen->DrawCellScaledAlpha(parts.body, parts.bodyAt.x, parts.bodyAt.y, bodySet_,
                                    parts.bodyColumn, 1.0f, percent, false);
    if (parts.head)
        screen->DrawCellScaledAlpha(parts.head, parts.headAt.x, parts.headAt.y, parts.headRow,
                                    parts.headColumn, 1.0f, percent, false);
    screen->ResetClipRect();
}

// A press on a shown frame's head or body (boxes first, then the preview) selects that part
// and starts dragging it.
bool CAnimationEditorScene::HitBoxes(mwkPoint p) {
    const int32_t shown = ShownCount();
    for (int32_t i = 0; i <= shown; ++i) {
        // The round after the last shown box stands for the preview, which is -1 both as a box and
        // as a frame.
        const int32_t box = i < shown ? i : -1;
        const int32_t frame = box < 0 ? -1 : scroll_ + box;
        if (box >= 0 && frame >= frameCount_) continue;
        // In edit mode the palettes cover the preview's place, so a press there must not select
        // anything in it.
        if (box < 0 && (frameCount_ == 0 || mode_ == eModeEdit)) continue;
        const mwkRect r = box < 0 ? previewBox_ : GetBoxRect(box);
        if (!r.Contains(p.x, p.y)) continue;
        const Parts parts = PartsOfBox(box);
        const auto opaque = [&](mwkFrameStrip* strip, mwkPoint at, int32_t column, int32_t row) {
            if (!strip) return false;
            // Brings the press back to the cell's own pixels: 30 screen pixels from the corner at
            // scale 2 is pixel 15. Points outside the cell are turned away before its pixels are
            // looked up.
            const int32_t lx = static_cast<int32_t>(static_cast<float>(p.x - at.x) / drawScale_);
            const int32_t ly = static_cast<int32_t>(static_cast<float>(p.y - at.y) / drawScale_);
            if (lx < 0 || ly < 0 || lx >= strip->GetFrameWidth() || ly >= strip->GetFrameHeight())
                return false;
            return strip->IsCellOpaqueAt(column, row, lx, ly);
        };
        const bool headShown = !(hideHeads_ && mode_ == eModeAlign);
        // The head is tested first because it is drawn over the body. Transparent pixels let the
        // press through, and a hidden head can't be grabbed.
        if (headShown && opaque(parts.head, parts.headAt, parts.headColumn, parts.headRow)) {
            headPoint_ = {1, 1};
        } else if (opaque(parts.body, parts.bodyAt, parts.bodyColumn, bodySet_)) {
            bodyPoint_ = {1, 1};
        } else {
            continue;
        }
        // Set only on a hit; a miss leaves the old index, so callers clear the selection flags
        // before they call.
        selectedFrame_ = frame;
        return true;
    }
    return false;
}

bool CAnimationEditorScene::DropAttachPoint(mwkPoint p) {
    if (!headPoint_.dragging && !bodyPoint_.dragging) return false;
    const bool head = headPoint_.dragging != 0;
    // Only the dragging ends; the part stays selected, so the arrows can go on nudging it.
    headPoint_.dragging = bodyPoint_.dragging = 0;
    // At frame scale 2 a drag of 10 pixels moves the point by 5. A click without a move adds zero
    // and changes nothing.
    MovePoints((p - pressPoint_) / static_cast<int32_t>(frameScale_), head);
    return true;
}

// The points under a frame drag or nudge: the selected frame's body cell, or every frame's
// when the preview is selected, each distinct body cell once.
void CAnimationEditorScene::MovePoints(mwkPoint delta, bool head) {
    CAnimationTable& table = GetAnimationTable();
    // Points belong to the body cell, not to the frame. Without this list a cell used by three
    // frames would move three times as far.
    bool done[kBodyCellCount] = {};
    const int32_t first = selectedFrame_ < 0 ? 0 : selectedFrame_;
    const int32_t last = selectedFrame_ < 0 ? frameCount_ - 1 : selectedFrame_;
    for (int32_t k = first; k <= last && k < frameCount_; ++k) {
        const int32_t cell = frames_[k].body;
        AttachPointBlock* block = table.GetBodyBlock(cell, 0, variant_);
        // The null test comes before the cell is used as an index into done.
        if (!block || done[cell]) continue;
        done[cell] = true;
        // A head drag shifts the neck, so the move is added. The body stands at the feet minus its
        // anchor, so the anchor has to shrink for the picture to follow the mouse. Just the
        // current set and variant change, but in every animation that uses the cell.
        if (head)
            block->a[bodySet_] = block->a[bodySet_] + delta;
        else
            block->b[bodySet_] = block->b[bodySet_] - delta;
    }
}
