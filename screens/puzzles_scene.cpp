/*
 * Shows sixteen puzzles as a grid of four by four, with a cover over each one not yet solved. One
 * number serves as cell, puzzle, cover frame and index into the descriptions. A mouse move puts a
 * text in the shared status line, which Draw copies into the field at the bottom, and a press
 * opens a message box with the longer text from BoxText.
 */
#include "screens/puzzles_scene.h"

#include <cstdio>

#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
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
#include "progression/puzzles.h"
#include "progression/tips.h"
#include "screens/message_dialog.h"

namespace {

// The cells are unevenly spaced with gaps between them, so each edge is listed instead of
// computed.
constexpr int32_t kColumnLeft[4] = {64, 230, 406, 586};
constexpr int32_t kColumnRight[4] = {218, 393, 569, 740};
constexpr int32_t kRowTop[4] = {57, 181, 305, 427};
constexpr int32_t kRowBottom[4] = {169, 295, 414, 538};
constexpr int32_t kCoverX[4] = {53, 228, 402, 580};
constexpr int32_t kCoverRowY[4] = {54, 179, 303, 425};

// The order is that of the puzzle numbers and must stay so, because the cell number indexes it
// directly.
constexpr TextId kDescription[CPuzzlesScene::kCells] = {
    eTipPuzzleCuttingToolsComplete, eTipPuzzleStreamRestored,      eTipPuzzleBoilingWater,
    eTipPuzzleSoapInvented,         eTipPuzzleButterfliesRestored, eTipPuzzleFrogRescueComplete,
    eTipPuzzleFruitwellsRestored,   eTipPuzzleMakingClothComplete, eTipPuzzleNurserySchoolComplete,
    eTipPuzzleMossyRocks,           eTipPuzzleGrandFeast,          eTipPuzzleFishingComplete,
    eTipPuzzlePruningPuzzle,        eTipPuzzleHonorTreeComplete,   eTipPuzzlePurifyTree,
    eTipPuzzleDecorateTree,
};

constexpr mwkColor kTitleColour(69, 34, 0, 255);
constexpr mwkColor kNoBackground(0, 0, 0, 0);
constexpr mwkColor kWhite(255, 255, 255, 255);

} // namespace

CPuzzlesScene::CPuzzlesScene() {
    // Caption and button need no members, since DeleteChildren disposes of them; the description
    // is kept because Draw changes its text.
    auto* caption =
        new mwkTextField(this, 400, 6, GetText(ePuzzlesSceneLabel), eAlignCentre, nullptr);
    caption->SetColors(kTitleColour, kNoBackground);
    AddChild(caption);
    auto* done = new mwkButton(kDoneId, HeldButtonFrames(eImage_BtnDone), 43, 552, this, false);
    done->SetCaption(GetText(eSayDone), kColorCaption, kColorCaptionHover, kColorCaptionPressed,
                     nullptr);
    done->SetCaptionOffset(0, 3);
    AddChild(done);
    description_ = new mwkTextField(this, 458, 572, GetText(eSayTechPointsCln), eAlignCentre,
                                    GetTextManager()->GetFont(eFontFirst));
    description_->SetColors(kWhite, kNoBackground);
    AddChild(description_);
}

CPuzzlesScene::~CPuzzlesScene() {
    DeleteChildren();
}

CPuzzlesScene* GetPuzzlesScene() {
    return CPuzzlesScene::GetInstance();
}

mwkRect CPuzzlesScene::CellRect(int32_t cell) {
    // Cells count along the rows: cell 6 is row 1, column 2, with its corners at (406, 181) and
    // (569, 295).
    const int32_t row = cell / 4, column = cell % 4;
    return mwkRect(kColumnLeft[column], kRowTop[row], kColumnRight[column], kRowBottom[row]);
}

int32_t CPuzzlesScene::CellAt(int32_t x, int32_t y) {
    for (int32_t i = 0; i < kCells; ++i)
        if (CellRect(i).Contains(x, y)) return i;
    // A point in a gap belongs to no cell: x 225 lies between the first two columns, which end at
    // 218 and start at 230.
    return -1;
}

// The puzzle number is not checked and must be from 0 to 15. A text longer than the buffer is cut
// off to fit size, ending zero included.
void CPuzzlesScene::BoxText(int32_t puzzle, char* out, int32_t size) {
    if (!IsPuzzleComplete(puzzle)) {
        std::snprintf(out, size, "%s", GetText(eSayPuzzleIncomplete));
        return;
    }
    // Whole hours only: 7200 gives 2, 5400 gives 1 and anything under 3600 gives 0.
    const int32_t hours = GetPuzzleCompletionTime(puzzle) / 3600;
    std::snprintf(out, size, "%s\n\n%s%i %s.", GetText(kDescription[puzzle]), GetText(eCompletedIn),
                  hours, GetText(eHours));
}

void CPuzzlesScene::Update() {
    // Expired status text is dealt with here, before the next Draw copies the line into the
    // description field.
    GetStatusLine().ExpireStatusText();
    QueueTip(eTTipInfo36, eScenePuzzles, false);
    ShowQueuedTips(eScenePuzzles, this);
}

void CPuzzlesScene::Draw() {
    CImageBank* images = GetImageBank();
    images->DrawImage(eImage_PuzzlesBg, 0, 0, 1.0f, 100);
    for (int32_t i = 0; i < kCells; ++i)
        if (!IsPuzzleComplete(i))
            images->DrawImageFrame(eImage_PuzzleCovers, i, kCoverX[i % 4], kCoverRowY[i / 4] - 6,
                                   1.0f, 100);
    description_->SetText(GetStatusLine().GetStatusText());
}

bool CPuzzlesScene::OnMouse(int32_t kind, int32_t x, int32_t y) {
    const int32_t cell = CellAt(x, y);
    if (kind == eMouseMove) {
        TextId text = 0;
        // Off the cells the id stays 0, so the last puzzle's text does not linger in the status
        // line.
        if (cell >= 0) text = IsPuzzleComplete(cell) ? kDescription[cell] : eSayPuzzleIncomplete;
        GetStatusLine().SetStatusText(text, -1);
    } else if (kind == eMouseDown && cell >= 0) {
        char text[1024];
        BoxText(cell, text, sizeof text);
        // The box has OK alone, so its answer is not looked at. The buffer is declared before the
        // box and therefore outlives it.
        CMessageDialog box(text, 0, false);
        box.RunModal(this, false);
    }
    return false;
}

bool CPuzzlesScene::OnKey(int32_t kind, int32_t code, int32_t) {
    if (kind != eKeyDown) return false;
    if (code == eKey_Escape) {
        OnSystem(eControlClicked, kDoneId);
        return true;
    }
    if (code == eKey_F1) {
        // F1 leaves for the island as Done does, but without the sound.
        SetSceneActive(this, false);
        SetScene(eSceneIsland);
    } else if (code == eKey_F3) {
        // The flag flips even when there is no screen to apply it to.
        cursor_ = !cursor_;
        if (mwkScreen* screen = GetScreen()) screen->ShowMouseCursor(cursor_);
    }
    return false;
}

bool CPuzzlesScene::OnSystem(int32_t kind, int32_t value) {
    if (kind == eControlClicked && value == kDoneId) {
        GetSoundBank().PlaySound(eSound_Bongo4);
        SetSceneActive(this, false);
        SetScene(eSceneIsland);
    }
    return false;
}
