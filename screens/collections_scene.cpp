/*
 * Shows the 48 collection pieces at fixed places, with a count for each collection and a line
 * describing the piece under the mouse. One table drives both hit testing and drawing: Update
 * finds the hovered row, stores its item in hovered_ and writes a description to the shared status
 * line, then Draw paints the pieces and copies that status line into the scene's own label. The
 * collection counts are refreshed only when the scene becomes active. The Done button and the
 * closing keys leave by the same path, back to the island.
 */
#include "screens/collections_scene.h"

#include <cstdio>

#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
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
#include "ids/item_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "progression/tips.h"
#include "screens/scene_label.h"
#include "world/items.h"

namespace {

constexpr int32_t kFish = eImage_CollectingFishscalesCollectionscreen;
constexpr int32_t kLab = eImage_CollectingLabCollectionscreen;
constexpr int32_t kMural = eImage_CollectingMausoleumCollectionscreen;
constexpr int32_t kFlute = eImage_CollectingFlutetopsCollectionscreen;

// Row order carries meaning. Each collection fills twelve rows in a run, row % 12 is the frame in
// its picture, and each four rows within a collection form one rarity group. Items run on from 70,
// so row 17 is item 87, frame 5 of the lab picture. Moving a row changes its frame, its rarity and
// its description.
constexpr CollectionPiecePlace kPlaces[CCollectionsScene::kPieces] = {
    {kFish, 128, 194, 70},   {kFish, 126, 172, 71},   {kFish, 147, 209, 72},
    {kFish, 164, 213, 73},   {kFish, 154, 188, 74},   {kFish, 152, 169, 75},
    {kFish, 192, 218, 76},   {kFish, 187, 199, 77},   {kFish, 180, 177, 78},
    {kFish, 174, 155, 79},   {kFish, 212, 171, 80},   {kFish, 195, 147, 81},
    {kLab, 674, 459, 82},    {kLab, 671, 387, 83},    {kLab, 480, 454, 84},
    {kLab, 421, 458, 85},    {kLab, 470, 384, 86},    {kLab, 604, 388, 87},
    {kLab, 538, 459, 88},    {kLab, 422, 382, 89},    {kLab, 557, 392, 90},
    {kLab, 724, 455, 91},    {kLab, 734, 390, 92},    {kLab, 612, 457, 93},
    {kMural, 568, 90, 94},   {kMural, 506, 166, 95},  {kMural, 628, 157, 96},
    {kMural, 631, 195, 97},  {kMural, 505, 245, 98},  {kMural, 509, 217, 99},
    {kMural, 509, 131, 100}, {kMural, 541, 111, 101}, {kMural, 583, 99, 102},
    {kMural, 626, 114, 103}, {kMural, 631, 239, 104}, {kMural, 520, 205, 105},
    {kFlute, 6, 425, 106},   {kFlute, 69, 407, 107},  {kFlute, 122, 405, 108},
    {kFlute, 187, 380, 109}, {kFlute, 260, 371, 110}, {kFlute, 321, 400, 111},
    {kFlute, 35, 344, 112},  {kFlute, 99, 340, 113},  {kFlute, 156, 327, 114},
    {kFlute, 222, 337, 115}, {kFlute, 299, 344, 116}, {kFlute, 363, 356, 117},
};

constexpr mwkColor kTitleColour(69, 34, 0, 255);
constexpr mwkColor kCream(244, 233, 201, 255);
constexpr mwkColor kWhite(255, 255, 255, 255);
// Paired by index with counts_, and each entry is the item in the first row of its collection in
// kPlaces; change them together.
constexpr int32_t kFirstOf[4] = {70, 82, 94, 106}; // the count labels' order

} // namespace

CCollectionsScene::CCollectionsScene() {
    mwkFont* arial = GetTextManager()->GetFont(eFontFirst);
    MakeLabel(this, 400, 4, GetText(eCollectionsSceneLabel), eAlignCentre, nullptr, kTitleColour);
    description_ = MakeLabel(this, 448, 572, "-", eAlignCentre, arial, kWhite);
    // No member keeps this button, so the child list is what the destructor's DeleteChildren
    // reaches it through.
    auto* done =
        new mwkButton(kDoneId, HeldButtonFrames(eImage_BtnCollectionsDone), 40, 553, this, false);
    done->SetCaption(GetText(eSayDone), kColorCaption, kColorCaptionHover, kColorCaptionPressed,
                     nullptr);
    done->SetCaptionOffset(0, 3);
    AddChild(done);
    // Labels by screen place; the counts keep the order fish, lab, mausoleum, flutes.
    MakeLabel(this, 226, 57, GetText(eCollectionsFishScalesLabel), eAlignRight, nullptr, kCream);
    counts_[0] = MakeLabel(this, 234, 62, "-", eAlignLeft, arial, kCream);
    MakeLabel(this, 238, 310, GetText(eCollectionsFlutesLabel), eAlignRight, nullptr, kCream);
    counts_[3] = MakeLabel(this, 245, 315, "-", eAlignLeft, arial, kCream);
    MakeLabel(this, 621, 57, GetText(eCollectionsMausoleumLabel), eAlignRight, nullptr, kCream);
    counts_[2] = MakeLabel(this, 629, 62, "-", eAlignLeft, arial, kCream);
    MakeLabel(this, 635, 310, GetText(eCollectionsLabPiecesLabel), eAlignRight, nullptr, kCream);
    counts_[1] = MakeLabel(this, 641, 315, "-", eAlignLeft, arial, kCream);
}

CCollectionsScene::~CCollectionsScene() {
    DeleteChildren();
}

CCollectionsScene* GetCollectionsScene() {
    return CCollectionsScene::GetInstance();
}

// The row is used as an index without a check, so it must be 0 to 47.
const CollectionPiecePlace& CCollectionsScene::Place(int32_t row) {
    return kPlaces[row];
}

// The labels hold "-" until the first activation. Leaving the scene changes nothing here.
void CCollectionsScene::OnActiveChanged(bool active) {
    if (!active) return;
    for (int32_t c = 0; c < 4; ++c) {
        char text[64];
        // The format puts no spaces round the middle word, so any spacing has to come from the
        // text itself.
        std::snprintf(text, sizeof text, "%d%s12", CountOwnedPieces(kFirstOf[c], true, true, true),
                      GetText(eCollectionsOf));
        counts_[c]->SetText(text);
    }
    // Draw shows the status line in this scene, so a message left from elsewhere would otherwise
    // appear as a description.
    GetStatusLine().ClearStatusText();
}

void CCollectionsScene::Update() {
    CStatusLine& status = GetStatusLine();
    status.ExpireStatusText();
    QueueTip(eTTipInfo28, eSceneCollections, false);
    ShowQueuedTips(eSceneCollections, this);
    // Reset before the early return and the search, so a piece does not stay hovered after the
    // mouse has left it.
    hovered_ = -1;
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    mwkPoint mouse;
    screen->GetMousePos(&mouse);
    CImageBank* images = GetImageBank();
    for (int32_t i = 0; i < kPieces; ++i) {
        const CollectionPiecePlace& p = kPlaces[i];
        mwkFrameStrip* sheet = images->GetImageSheet(static_cast<ImageId>(p.picture));
        if (!sheet) continue;
        mwkRect box;
        sheet->GetFrameRect(0, &box);
        // Moves the frame's rectangle so that its top left corner lies on the piece's place,
        // wherever the frame sits in the sheet. Frame 0 supplies the size for all twelve frames.
        box.Offset(p.x - box.left, p.y - box.top);
        if (!box.Contains(mouse.x, mouse.y)) continue;
        // The rectangles of neighbouring pieces can overlap, so a transparent pixel passes the
        // search on to later rows. The first row with an opaque pixel under the mouse wins.
        if (!sheet->IsFrameOpaqueAt(i % 12, mouse.x - box.left, mouse.y - box.top)) continue;
        hovered_ = p.item;
        const int32_t k = i % 12;
        // Exactly one of the three flags is true, chosen by the group of four. Row 17 has k = 5,
        // so the second is set, and its text is eSayCommonFishScales + 4. The twelve group texts
        // must therefore have consecutive ids in table order.
        const int32_t count = CountOwnedPieces(p.item, k < 4, k >= 4 && k <= 7, k > 7);
        char text[CStatusLine::kTextSize];
        std::snprintf(text, sizeof text, "%d%s", count, GetText(eSayCommonFishScales + i / 4));
        status.SetStatusTextRaw(text);
        break;
    }
}

void CCollectionsScene::Draw() {
    CImageBank* images = GetImageBank();
    images->DrawImage(eImage_CollectionsUIBG, 0, 0, 1.0f, 100);
    mwkScreen* screen = GetScreen();
    for (int32_t i = 0; i < kPieces; ++i) {
        const CollectionPiecePlace& p = kPlaces[i];
        const ImageId picture = static_cast<ImageId>(p.picture);
        // An owned piece is drawn in full. A missing one appears only while hovered, as a faint
        // hint at 0.5, and otherwise its place stays empty.
        if (GetOwnedCount(p.item) > 0) {
            images->DrawImageFrame(picture, i % 12, p.x, p.y, 1.0f, 100);
        } else if (p.item == hovered_ && screen) {
            if (mwkFrameStrip* sheet = images->GetImageSheet(picture))
                screen->DrawFrameTinted(sheet, p.x, p.y, i % 12, mwkColor(255, 255, 255, 255),
                                        0.5f);
        }
    }
    description_->SetText(GetStatusLine().GetStatusText());
}

// Hovering is polled in Update, so mouse events need no handling here.
bool CCollectionsScene::OnMouse(int32_t, int32_t, int32_t) {
    return false;
}

bool CCollectionsScene::OnKey(int32_t kind, int32_t code, int32_t) {
    if (kind != eKeyDown || (code != eKey_Escape && code != eKey_F1)) return false;
    // Goes through the Done button's handler, so the keys give the same sound and scene change.
    OnSystem(eControlClicked, kDoneId);
    return true;
}

bool CCollectionsScene::OnSystem(int32_t kind, int32_t value) {
    if (kind == eControlClicked && value == kDoneId) {
        GetSoundBank().PlaySound(eSound_Bongo8);
        SetSceneActive(this, false);
        SetScene(eSceneIsland);
    }
    return false;
}
