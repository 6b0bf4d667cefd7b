// The villagers' portraits on the information screens and dialogs, drawn straight onto the
// screen: the large one of the detail screen, the small one of the selection and the events,
// and the parents' pictures.
#include "engine/mwk_image.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "villagers/animations.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"

namespace {

constexpr int32_t kPortraitBodyCell = 49; // the big body of the large portrait
constexpr int32_t kSmallPortraitBodyCell = 48;
constexpr int32_t kBigHeadCell = 8;
constexpr int32_t kBabyMarkerFrame = 3;

int32_t Percent(float scale) {
    return static_cast<int32_t>(scale * 100.0f);
}

// The portrait's head turns now and then.
void MaybeTurnHead(CVillager& v) {
    // The roll is made on each draw call, so how often the head turns follows how often a portrait
    // is drawn, about 2 calls in 100. The pick is stored in the villager, so it holds between
    // turns and both portrait sizes share it.
    if (Random(1000) <= 20) v.portraitHeadVariant = CAnimationTable::PickHeadForFacing(1, false);
}

// The head is drawn larger than a child's body: 0.8 at birth, just under 1 at 279.
float ChildHeadScale(int32_t age) {
    // Grows in a straight line with age: age 0 gives 80 / 100 = 0.8, age 140 gives 90 / 100 = 0.9.
    return (static_cast<float>(age) / 14.0f + 80.0f) / 100.0f;
}

} // namespace

// The point `at` is where the body's anchor lands, not a top left corner. The head hangs from the
// neck point of the placed body, and the baby markers come last, so each piece covers the ones
// before it.
void CVillager::DrawPortrait(mwkPoint at) {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    MaybeTurnHead(*this);
    const CAnimationTable& table = GetAnimationTable();
    const int32_t variant = identity.IsMale() ? 0 : 1;
    const float bodyScale = GetAgeScale();
    const float headScale = identity.IsChild() ? ChildHeadScale(identity.age) : 1.0f;

    mwkFrameStrip* bodySheet = nullptr;
    int32_t bodyColumn = 0;
    // The same call also fills in the sheet and the column to draw from. The sheet can stay null;
    // the body is then skipped, but the neck is still worked out, so the head keeps its place.
    const mwkPoint anchor = table.GetBodyAnchorPoint(kPortraitBodyCell, 0, variant, identity.outfit,
                                                     bodyScale, &bodySheet, &bodyColumn);
    // Taking the anchor off puts it exactly on `at`: with at (100, 200) and an anchor of (20, 60)
    // the cell is drawn from (80, 140).
    const mwkPoint bodyAt = at - anchor;
    if (bodySheet)
        screen->DrawCellScaled(bodySheet, bodyAt.x, bodyAt.y, identity.outfit, bodyColumn,
                               Percent(bodyScale), false);
    const mwkPoint neck = bodyAt + table.GetBodyAttachPoint(kPortraitBodyCell, 0, variant,
                                                            identity.outfit, bodyScale);

    // A C++ remainder keeps the sign, so 3 is added and the remainder taken again to stay within
    // 0..2. A variant of 7 gives head 9, and -1 gives 2 and so head 10.
    const int32_t head = ((portraitHeadVariant % 3) + 3) % 3 + kBigHeadCell;
    mwkFrameStrip* headSheet = nullptr;
    int32_t headColumn = 0;
    const mwkPoint headAnchor = table.GetHeadAttachPoint(head, variant, identity.headLook,
                                                         headScale, &headSheet, &headColumn);
    if (headSheet) {
        // The old heads fill the right half of the sheet, half the columns further on than the
        // young ones.
        if (identity.IsOldLooking()) headColumn += headSheet->GetColumns() / 2;
        const mwkPoint headAt = neck - headAnchor;
        screen->DrawCellScaled(headSheet, headAt.x, headAt.y, identity.headLook, headColumn,
                               Percent(headScale), false);
    }

    mwkFrameStrip* carrying = GetVillagerManager().carriedItems;
    if (!physiology.IsPregnant() || !carrying) return;
    // The feet offset from the villager's position is doubled to match the markers' 200 per cent.
    // An offset of (10, 40) puts the marker at `at` plus (-30, -44).
    const mwkPoint marker = at - (GetFeetPos() - mwkPoint(x, y)) * 2 + mwkPoint(-10, 36);
    screen->DrawFrameScaled(carrying, marker.x, marker.y, kBabyMarkerFrame, 200, false);
    // Both tests hold for three babies, so the markers add up: one at the base, one 8 pixels
    // higher and one 13 pixels higher.
    if (physiology.babyCount >= 2)
        screen->DrawFrameScaled(carrying, marker.x, marker.y - 8, kBabyMarkerFrame, 200, false);
    if (physiology.babyCount >= 3)
        screen->DrawFrameScaled(carrying, marker.x, marker.y - 13, kBabyMarkerFrame, 200, false);
}

// Builds the same figure as DrawPortrait with a free scale on top of the age scale. The shadow is
// optional and must be drawn first to lie under the body.
void CVillager::DrawPortraitAt(int32_t px, int32_t py, float scale, bool withShadow) {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    MaybeTurnHead(*this);
    const CAnimationTable& table = GetAnimationTable();
    const int32_t variant = identity.IsMale() ? 0 : 1;
    const float bodyScale = GetAgeScale() * scale;
    // Dividing by 100 / scale applies both the child's head size and the portrait's scale: age 140
    // at scale 0.5 gives 90 / 200 = 0.45.
    const float headScale =
        identity.IsChild() ? (static_cast<float>(identity.age) / 14.0f + 80.0f) / (100.0f / scale)
                           : scale;
    const mwkPoint at(px, py);

    mwkImage* shadow = GetVillagerManager().shadow;
    if (withShadow && shadow) {
        // The offset shrinks with the body so that the shadow stays under it: at a body scale of
        // 0.5 it is (17, 16).
        const mwkPoint shadowAt = at - mwkPoint(34, 32) * bodyScale;
        screen->DrawImageScaled(shadow, shadowAt.x, shadowAt.y, Percent(bodyScale), false);
    }

    mwkFrameStrip* bodySheet = nullptr;
    int32_t bodyColumn = 0;
    const mwkPoint bodyAt =
        at - table.GetBodyAnchorPoint(kSmallPortraitBodyCell, 0, variant, identity.outfit,
                                      bodyScale, &bodySheet, &bodyColumn);
    if (bodySheet)
        screen->DrawCellScaled(bodySheet, bodyAt.x, bodyAt.y, identity.outfit, bodyColumn,
                               Percent(bodyScale), false);
    const mwkPoint neck = bodyAt + table.GetBodyAttachPoint(kSmallPortraitBodyCell, 0, variant,
                                                            identity.outfit, bodyScale);

    // The stored variant serves both as the cell for the attach point and as the sheet column; the
    // old heads lie 8 columns further on.
    const int32_t head = portraitHeadVariant;
    mwkFrameStrip* headSheet = nullptr;
    const mwkPoint headAt =
        neck - table.GetHeadAttachPoint(head, variant, identity.headLook, headScale, &headSheet);
    if (headSheet)
        screen->DrawCellScaled(headSheet, headAt.x, headAt.y, identity.headLook,
                               head + (identity.IsOldLooking() ? 8 : 0), Percent(headScale), false);

    mwkFrameStrip* carrying = GetVillagerManager().carriedItems;
    const int32_t percent = Percent(bodyScale);
    // A scale that rounds to 0 per cent has no size to place the markers by.
    if (!physiology.IsPregnant() || !carrying || percent <= 0) return;
    const mwkPoint marker = at - (GetFeetPos() - mwkPoint(x, y)) * 100 / percent + mwkPoint(-5, 18);
    screen->DrawFrameScaled(carrying, marker.x, marker.y, kBabyMarkerFrame, 100, false);
    if (physiology.babyCount >= 2)
        screen->DrawFrameScaled(carrying, marker.x, marker.y - 8, kBabyMarkerFrame, 100, false);
    if (physiology.babyCount >= 3)
        screen->DrawFrameScaled(carrying, marker.x, marker.y - 13, kBabyMarkerFrame, 100, false);
}

// Draws nothing unless both parents' names are filled in, so a villager with only one known parent
// shows neither.
void CVillager::DrawParentPortraits() const {
    mwkScreen* screen = GetScreen();
    if (!screen || !identity.fatherName[0] || !identity.motherName[0]) return;
    CVillagerManager& m = GetVillagerManager();
    struct Piece {
        mwkFrameStrip* sheet;
        int32_t x, y, look, column;
    };
    // Each body stands before its head because the pieces are drawn in this order and the head
    // must cover the neck.
    const Piece pieces[] = {
        {m.maleBodies, 69, 146, identity.fatherOutfit, 11},
        {m.maleHeads, 69, 136, identity.fatherHeadLook, 1},
        {m.femaleBodies, 149, 146, identity.motherOutfit, 11},
        {m.femaleHeads, 149, 136, identity.motherHeadLook, 2},
    };
    // Frames are numbered row by row, one row for each look: look 3 in a sheet of 16 columns with
    // column 11 is frame 59.
    for (const Piece& piece : pieces)
        if (piece.sheet)
            screen->DrawFrameAlpha(piece.sheet, piece.x, piece.y,
                                   piece.look * piece.sheet->GetColumns() + piece.column, 0.8f);
}
