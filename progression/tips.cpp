/*
 * Remembers which tips have been shown, keeps a short queue of waiting ones by owner, and shows
 * them one at a time. QueueTip fills a slot; ShowQueuedTips frees it and passes the tip to
 * ShowTip, which runs the tip's own action, marks it shown and hands it to the current pop-up
 * runner. When a tutorial tip closes, the current instruction is worked out again and the next may
 * be queued. All of this shares one manager, whose record part is saved while its queue and busy
 * flag are not.
 */
#include "progression/tips.h"

#include <cstring>

#include "engine/mwk_dump.h"
#include "game/game_state.h"
#include "game/save_payload.h"
#include "game/sound_bank.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/tip_ids.h"
#include "progression/buildings.h"
#include "progression/tips_layout.h"
#include "villagers/villager_manager.h"
#include "world/camera.h"
#include "world/items.h"

namespace {

constexpr int32_t kQueueSlots = 10;
constexpr int32_t kLoveShack = 4;

// An owner of -1 marks a free slot. The tip number of a freed slot is left as it was and means
// nothing.
struct QueueSlot {
    int32_t owner = -1;
    int32_t tip = 0;
};

struct TipManager : TipsRecord {
    QueueSlot queue[kQueueSlots];
    bool busy = false;
};

TipManager gTips;

TipManager& Tips() {
    return gTips;
}

CTipPopupRunner gDefaultRunner;
// Never null: SetTipPopupRunner puts the default back when given null.
CTipPopupRunner* gRunner = &gDefaultRunner;

bool IsTip(int tip) {
    return tip >= eFirstTip && tip <= eLastTip;
}

// Does no range check, so callers must know that the tip is within eFirstTip..eLastTip.
TipRecord& Record(int tip) {
    return Tips().records[tip - eFirstTip];
}

// Sets everything but the shown flag, so a tip can be given a new place later without being
// forgotten as shown.
void DefineTip(int tip, int32_t options, int32_t kind, int32_t x, int32_t y, bool world,
               int32_t cameraX = 0, int32_t cameraY = 0) {
    TipRecord& r = Record(tip);
    r.options = options;
    r.arrowKind = kind;
    r.arrowX = x;
    r.arrowY = y;
    r.arrowInWorld = world ? 1 : 0;
    r.cameraX = cameraX;
    r.cameraY = cameraY;
}

// Bit 0 of the options makes ShowTip clear the selection. Arrows placed in the world come with a
// camera position; the others leave it at (0, 0), which ShowTip takes as no camera move.
void DefineTutorial() {
    DefineTip(eTTipStandAloneWelcome, 0, 1, 400, 207, false);
    DefineTip(eTTipInstruct1, 0, 3, 460, 395, false);
    DefineTip(eTTipInfo4, 0, 3, 420, 500, false);
    DefineTip(eTTipInstruct7, 1, 1, 150, 1420, true, 0, 1140);
    DefineTip(eTTipInstruct9, 1, 1, 1000, 950, true, 665, 763);
    DefineTip(eTTipInstruct11, 1, 1, 1177, 975, true, 665, 763);
    DefineTip(eTTipInstruct13, 1, 1, 1066, 1035, true, 665, 763);
    DefineTip(eTTipInstruct15, 1, 3, 1220, 960, true, 674, 740);
    DefineTip(eTTipInstruct17, 1, 3, 264, 994, true, 0, 740);
    DefineTip(eTTipInstruct21, 1, 3, 187, 500, false);
    DefineTip(eTTipInstruct25, 1, 4, 1465, 618, true, 947, 422);
    DefineTip(eTTipInstruct27, 1, 3, 120, 495, false);
    DefineTip(eTTipInstruct29, 1, 4, 1082, 1624, true, 715, 1388);
    DefineTip(eTTipInstruct31, 1, 2, 719, 524, false);
    DefineTip(eTTipInstruct33, 1, 3, 1522, 1516, true, 1059, 1267);
    DefineTip(eTTipInstruct35, 1, 3, 180, 536, false);
}

static_assert(kTipsBlockSize == payload::kTipsSize);

// Tutorial tips come in pairs, an instruction and the info tip numbered one higher. The current
// instruction is the first one shown whose info is not: with 1, 2 and 3 shown but not 4, it is 3.
// If there is none it is -1.
void RecomputeCurrentInstruction() {
    TipManager& m = Tips();
    m.currentInstruction = -1;
    for (int info = eTTipInfo2; info <= eTTipInfo40; info += 2) {
        if (!Record(info).shown && Record(info - 1).shown) {
            m.currentInstruction = info - 1;
            return;
        }
    }
}

// Frees the queue slot and shows its tip; the pop-up's answer.
int ShowSlot(QueueSlot& slot, mwkScene* parent) {
    // The tip is copied and the slot freed before the pop-up opens, because the live screen below
    // may queue another tip into that slot.
    const int tip = slot.tip;
    slot.owner = -1;
    return ShowTip(tip, parent);
}

// The first of villager slots 0..2 that can be the patient of the healing lesson.
CVillager* FindPatient() {
    for (int32_t i = 0; i < 3; ++i) {
        CVillager* v = GetVillagerManager().GetVillager(i);
        if (v && v->IsLiving() && !v->physiology.IsPregnant()) return v;
    }
    return nullptr;
}

} // namespace

// The tutorial's records are defined before anything can ask for them.
const struct TipsInitialiser {
    // gTips is defined earlier in the same source, so it is already constructed when this runs.
    TipsInitialiser() { ResetTips(); }
} gTipsInitialiser;

void ResetTips() {
    TipManager& m = Tips();
    TipManager fresh;
    // The game-over tip outlives a reset.
    for (int32_t i = 0; i < kQueueSlots; ++i)
        if (m.queue[i].tip == eTipYouLose) fresh.queue[i] = m.queue[i];
    m = fresh;
    DefineTutorial();
}

void ResetTipsForFreshProcess() {
    // The queue is emptied first because ResetTips alone would carry a waiting game-over tip over.
    for (QueueSlot& slot : Tips().queue)
        slot = QueueSlot();
    ResetTips();
}

std::string DumpTips() {
    const TipManager& m = Tips();
    mwkDump d;
    for (int i = 0; i < eTipCount; ++i)
        d.Saved("tip" + std::to_string(eFirstTip + i), kTipRecordLayout, m.records[i]);
    for (const QueueSlot& slot : m.queue)
        d.Field("queued", slot.owner).Field("queuedTip", slot.tip);
    d.Field("busy", m.busy).Field("currentInstruction", m.currentInstruction);
    return d.Text();
}

bool CheckTips(const uint8_t* block) {
    return kTipsLayout.CheckBytes(block);
}

bool LoadTips(const uint8_t* block) {
    ResetTips();
    TipManager& m = Tips();
    // Decoded into a local record, so a refused block cannot overwrite the manager as a whole.
    TipsRecord read;
    kTipsLayout.Decode(block, read);
    if (!kTipsLayout.Check(read)) {
        // The records before the first refused one stay taken.
        for (int i = 0; i < eTipCount && kTipRecordLayout.Check(read.records[i]); ++i)
            m.records[i] = read.records[i];
        return false;
    }
    // Assigns only the saved part; the queue and the busy flag keep their values from the reset.
    static_cast<TipsRecord&>(m) = read;
    QueueNextInstructionTip();
    return true;
}

bool SaveTips(uint8_t* block) {
    kTipsLayout.Encode(Tips(), block);
    return true;
}

int QueueTip(int tip, int owner, bool force) {
    TipManager& m = Tips();
    if (!force && IsTipShown(tip)) return 0;
    // Applies even when forced: force passes over the shown flag but never puts the same tip in
    // the queue twice for one owner. With all ten slots taken the tip is dropped, and the answer
    // is 0 in every case.
    for (const QueueSlot& slot : m.queue)
        if (slot.owner == owner && slot.tip == tip) return 0;
    for (QueueSlot& slot : m.queue) {
        if (slot.owner == -1) {
            slot.owner = owner;
            slot.tip = tip;
            return 0;
        }
    }
    return 0;
}

bool IsTipShown(int tip) {
    return IsTip(tip) && Record(tip).shown != 0;
}

void MarkTipShown(int tip) {
    if (IsTip(tip)) Record(tip).shown = 1;
}

void SkipTutorialTips(bool all) {
    ResetTips();
    const int last = all ? int{eLastTip} : int{eTipFirstAdult};
    for (int tip = eFirstTip; tip <= last; ++tip)
        MarkTipShown(tip);
    // A partial skip leaves the welcome to be shown, while the tips after it up to eTipFirstAdult
    // stay marked.
    if (!all) Record(eTTipStandAloneWelcome).shown = 0;
}

// Answers the tip shown, or -1 when none was. The owner's first tip goes first; if there is none,
// or its pop-up answers other than 0, a tip queued for the current scene gets its turn.
int ShowQueuedTips(int owner, mwkScene* parent) {
    TipManager& m = Tips();
    if (m.busy) return -1;
    for (QueueSlot& slot : m.queue) {
        if (slot.owner != owner) continue;
        const int tip = slot.tip;
        const int result = ShowSlot(slot, parent);
        if (result == 0) return tip;
        break;
    }
    // Read after the first pop-up, so a scene change made while it was open is taken into account.
    const int scene = GetGameState()->sceneId;
    for (QueueSlot& slot : m.queue) {
        if (slot.owner != scene) continue;
        const int tip = slot.tip;
        ShowSlot(slot, parent);
        return tip;
    }
    return -1;
}

// The pop-up keeps the screen below live, so that screen may ask for tips again: the busy flag
// holds a second tip back until the first is closed. Any other dialog opened meanwhile nests
// in its own modal loop and returns to the pop-up's.
int ShowTip(int tip, mwkScene* parent) {
    TipManager& m = Tips();
    if (m.busy) return -1;
    m.busy = true;
    int32_t sound = eSound_ChimesLow2;
    if (tip >= eFirstTip && tip <= eTipYouLose)
        sound = eSound_Tap;
    else if (tip >= eFirstCompletionTip && tip <= eLastTip + 1)
        sound = eSound_Angel;
    GetSoundBank().PlaySound(sound);

    // Must run before the camera and arrow are read below, since it rewrites them for the love
    // shack tips. An answer of false skips the pop-up, but the tip is still marked shown and the
    // tutorial moves on.
    const bool shows = RunTipAction(tip);
    int result = 0;
    if (IsTip(tip)) {
        TipRecord& r = Record(tip);
        r.shown = 1;
        if (r.options & 1) GetVillagerManager().ClearSelection();
        if (r.cameraX != 0 || r.cameraY != 0) SetCameraPosition(r.cameraX, r.cameraY);
    }
    if (shows) result = gRunner->RunTipPopup(tip, GetTipArrow(tip), parent);
    // Has to come before the queueing, which does nothing while an instruction is current. Closing
    // instruction 3 makes it current and queues nothing; closing info 4 clears it, and instruction
    // 5 can follow.
    RecomputeCurrentInstruction();
    if (tip >= eTTipInfo2 && tip <= eTTipInstruct39) QueueNextInstructionTip();
    m.busy = false;
    return result;
}

bool RunTipAction(int tip) {
    switch (tip) {
    case eTTipInstruct15:
    case eTTipInstruct37: {
        const mwkPoint shack = GetBuilding(kLoveShack).GetPosition();
        // Both tips point at the shack, so both follow its real position: a shack at (1000, 800)
        // gives an arrow at (1200, 900) and a camera at (800, 600).
        for (int t : {eTTipInstruct15, eTTipInstruct37})
            DefineTip(t, 1, 3, shack.x + 200, shack.y + 100, true, shack.x - 200, shack.y - 200);
        return true;
    }
    case eTTipInstruct25:
        PlaceFirstCollectible();
        return true;
    case eTTipInstruct29: {
        CVillager* v = FindPatient();
        // With nobody fit to be the patient, the instruction and its info are both marked shown;
        // otherwise the tutorial would wait on a lesson that cannot take place.
        if (!v) {
            MarkTipShown(eTTipInstruct29);
            MarkTipShown(eTTipInfo30);
            return false;
        }
        v->physiology.SetSick(1);
        GetVillagerManager().SelectVillager(v);
        // Old actions are dropped before the villager is moved, so that an earlier walk does not
        // carry on from the new place.
        v->ClearActions();
        v->x = 1200;
        v->y = 1534;
        v->actions.QueuePosture(10, 9);
        v->BeginActions();
        return true;
    }
    case eTipPuzzleClothingHutBuilt:
        GetVillagerManager().AllCelebrate(4);
        return true;
    default:
        return true;
    }
}

void QueueNextInstructionTip() {
    // An instruction whose info tip has not been shown holds back the next one.
    if (Tips().currentInstruction != -1) return;
    for (int info = eTTipInfo2; info <= eTTipInfo40; info += 2) {
        if (!IsTipShown(info)) {
            QueueTip(info - 1, eSceneIsland, true);
            return;
        }
    }
}

void ReplayTutorialInstruction() {
    const int current = Tips().currentInstruction;
    if (current == -1 || !IsTip(current)) return;
    // The flag is cleared so that the unforced QueueTip below accepts the tip again.
    Record(current).shown = 0;
    QueueTip(current, eSceneIsland, false);
}

bool IsTipShowing() {
    return Tips().busy;
}

// Within the instruction range the odd numbers are instructions and the even ones their info tips.
bool IsInstructionTip(int tip) {
    return tip >= eFirstInstructionTip && tip <= eLastInstructionTip && tip % 2 == 1;
}

bool HasQueuedInfoTip(int owner) {
    // Anything that is not an instruction counts here, including tips from outside the tutorial.
    for (const QueueSlot& slot : Tips().queue)
        if (slot.owner == owner && !IsInstructionTip(slot.tip)) return true;
    return false;
}

int GetCurrentInstructionTip() {
    return Tips().currentInstruction;
}

TipArrow GetTipArrow(int tip) {
    TipArrow arrow;
    // A number outside the tips gets a default arrow instead of reading past the records.
    if (!IsTip(tip)) return arrow;
    const TipRecord& r = Record(tip);
    arrow.kind = r.arrowKind;
    arrow.x = r.arrowX;
    arrow.y = r.arrowY;
    arrow.inWorld = r.arrowInWorld != 0;
    return arrow;
}

// The runner is only pointed to and never deleted here, so it must outlive its use; passing null
// brings the default back.
void SetTipPopupRunner(CTipPopupRunner* runner) {
    gRunner = runner ? runner : &gDefaultRunner;
}
