/*
 * Counts the steps done for each puzzle id and passes resets, draws, villager actions and saves on
 * to the puzzle's object where one is registered. A villager action goes to the object or, without
 * one, straight to AdvancePuzzle, which does the completion work once the count reaches the steps
 * needed. Progress, steps and object pointers are arrays indexed by the same id, and a table
 * supplies steps and save sizes until an object registers. Saving writes a head and then the
 * blocks in id order; loading first checks the whole block, then walks it in that order. The free
 * functions at the end forward to the one manager.
 */
#include "progression/puzzles.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/mwk_dump.h"
#include "game/save_payload.h"

#include "game/game_clock.h"
#include "game/image_bank.h"
#include "ids/trophy_ids.h"
#include "progression/cooking_pot.h"
#include "progression/puzzles_layout.h"
#include "progression/trophies.h"

namespace {

// What each puzzle's object gives when it registers: the steps it needs and the bytes it saves.
// An id keeps these until its object exists, so the block's layout and its size word are the
// game's from the start. The grand feast has no object: its one step is the manager's own.
struct PuzzleLayout {
    int32_t steps;
    int32_t saveSize;
};
// Rows stand in id order. Once an object registers, its own steps and GetSaveSize take over, so a
// size that differs from its row changes the total and CheckPuzzles then refuses blocks saved with
// the old one.
constexpr PuzzleLayout kLayout[ePuzzleCount] = {
    {1, 4},     // cutting tools
    {1, 8},     // stream
    {1, 1},     // boiling water
    {1, 4},     // soap
    {1, 12},    // butterflies
    {5, 1},     // frog rescue
    {1, 8},     // fruit wells
    {1, 4},     // making cloth
    {1, 1},     // nursery school
    {5, 1},     // mossy rocks
    {1, 0},     // grand feast
    {1, 12},    // fishing
    {1, 4},     // branch pruned
    {1, 1},     // honor tree
    {1, 1},     // purify tree
    {3, 1},     // decorate tree
    {3, 104},   // cooking pot
    {3, 1},     // ingredient table
    {3, 20},    // fire
    {2000, 28}, // hut 1
    {2000, 28}, // hut 2
    {2000, 28}, // hut 3
    {2000, 28}, // clothing hut
    {2000, 28}, // love shack
    {2000, 28}, // nursery hut
    {2000, 28}, // hospital
};

// Where each id's bytes are kept while it has no object.
struct KeptOffsets {
    // Running sums of the save sizes: the first ids need 4, 8 and 1 bytes, so their blocks start
    // at 0, 4 and 12 and the fourth at 13. The extra last entry is the total.
    int32_t at[ePuzzleCount + 1] = {};
    constexpr KeptOffsets() {
        for (int32_t id = 0; id < ePuzzleCount; ++id)
            at[id + 1] = at[id] + kLayout[id].saveSize;
    }
};
constexpr KeptOffsets kKept;
// The total is also the size of kept_, so a changed row stops the build here instead of letting
// the copies below run past that array.
static_assert(kKept.at[ePuzzleCount] == kPuzzleObjectsSize);
static_assert(kPuzzleProgressSize == ePuzzleCount * kPuzzleProgressRecordSize);

constexpr bool IsId(int32_t id) {
    return id >= 0 && id < ePuzzleCount;
}

// Progress read from a saved block can be any 32-bit number, so differences are taken in 64 bits
// and held to the int32_t range here: 1 step needed less a progress of -2147483648 gives
// 2147483649, which becomes 2147483647.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

// steps_ has no initial value of its own. Filling it from the table lets an id without an object
// be advanced and completed like the others.
CPuzzleManager::CPuzzleManager() {
    for (int32_t id = 0; id < ePuzzleCount; ++id)
        steps_[id] = kLayout[id].steps;
}

// Only stores the pointer and the steps, because an object may register from its own constructor,
// before it is fully built; calling its virtual methods here would be too early. Progress and kept
// bytes already held for the id stay as they are.
void CPuzzleManager::RegisterPuzzle(CPuzzle* object, int32_t id, int32_t steps) {
    if (!IsId(id)) return;
    objects_[id] = object;
    steps_[id] = steps;
}

CPuzzle* CPuzzleManager::GetPuzzle(int32_t id) const {
    return IsId(id) ? objects_[id] : nullptr;
}

// Each entry is cleared before its object's Reset, so an object that asks for its own progress
// there finds 0, while ids further on still hold their old counts.
void CPuzzleManager::ResetAllPuzzles() {
    for (int32_t id = 0; id < ePuzzleCount; ++id) {
        progress_[id] = PuzzleProgress{};
        if (objects_[id]) objects_[id]->Reset();
    }
    std::memset(kept_, 0, sizeof(kept_));
}

void CPuzzleManager::ResetPuzzle(int32_t id) {
    if (!IsId(id)) return;
    progress_[id].progress = 0;
    // Only one of the two holds the id's saved state: the object if it exists, else its slice of
    // kept_.
    if (objects_[id])
        objects_[id]->Reset();
    else
        std::memset(kept_ + kKept.at[id], 0, kLayout[id].saveSize);
}

void CPuzzleManager::LoadPuzzleGraphics() {
    for (CPuzzle* object : objects_)
        if (object) object->LoadGraphics();
}

void CPuzzleManager::ReleasePuzzleGraphics() {
    for (CPuzzle* object : objects_)
        if (object) object->ReleaseGraphics();
}

void CPuzzleManager::ResetForFreshProcess() {
    ResetAllPuzzles();
    ReleasePuzzleGraphics();
}

void CPuzzleManager::RefreshAllPuzzles() {
    for (CPuzzle* object : objects_)
        if (object) object->Refresh();
}

void CPuzzleManager::UpdateAllPuzzles() {
    for (CPuzzle* object : objects_)
        if (object) object->Update();
}

void CPuzzleManager::QueueAllPuzzleDraws() {
    for (CPuzzle* object : objects_)
        if (object) object->QueueDraws();
}

void CPuzzleManager::DrawPuzzle(int32_t word) {
    // The low 16 bits can name ids up to 65535; GetPuzzle answers null for those outside the
    // table, and the entry is then dropped.
    if (CPuzzle* object = GetPuzzle(PuzzleIdOfDrawWord(word))) object->DrawEntry(word);
}

void CPuzzleManager::RefreshPuzzle(int32_t id) {
    if (CPuzzle* object = GetPuzzle(id)) object->Refresh();
}

// With an object, the manager adds no step itself: whether the action counts is left to the
// object. An id out of range also reaches AdvancePuzzle, which ignores it.
void CPuzzleManager::PuzzleVillagerAction(int32_t id, CVillager& villager, int32_t argument) {
    if (CPuzzle* object = GetPuzzle(id))
        object->VillagerAction(villager, argument);
    else
        AdvancePuzzle(id);
}

// The pot does not go through ResetPuzzle, so this call does not itself zero the pot's step count.
void CPuzzleManager::ResetPuzzleAction(int32_t id) {
    if (id == ePuzzleCookingPot)
        GetCookingPot().Empty();
    else
        ResetPuzzle(id);
}

void CPuzzleManager::PuzzleVillagerCheck(int32_t id, CVillager& villager, int32_t argument) {
    if (CPuzzle* object = GetPuzzle(id)) object->VillagerCheck(villager, argument);
}

void CPuzzleManager::AdvancePuzzle(int32_t id) {
    // A finished puzzle takes no more steps, so the completion work below runs only on the step
    // that reaches the target. With 3 steps needed, the third call does it and a fourth returns
    // here. If the count is lowered again by an undo or a reset, reaching the target runs it
    // again.
    if (!IsId(id) || IsPuzzleComplete(id)) return;
    PuzzleProgress& p = progress_[id];
    ++p.progress; // below the steps needed, so it cannot overflow
    if (p.progress < steps_[id]) return;
    p.completionTime = GetGameTime();
    switch (id) {
    case ePuzzleHut1:
    case ePuzzleHut2:
    case ePuzzleHut3:
        AddAchievementProgress(eAchievementRoomGrow, 1);
        break;
    case ePuzzleClothingHut:
        AddAchievementProgress(eAchievementNotFeelHowLook, 1);
        break;
    case ePuzzleHospital:
        AddAchievementProgress(eAchievementSwineFlu, 1);
        break;
    default:
        break;
    }
    // Comes last, so OnComplete already finds the puzzle complete and its completion time set.
    if (objects_[id]) objects_[id]->OnComplete();
}

// There is no floor at 0: undoing an untouched puzzle leaves -1, and one more step is then needed
// to finish it. The completion time is not cleared.
void CPuzzleManager::UndoPuzzleStep(int32_t id) {
    if (!IsId(id)) return;
    progress_[id].progress = Saturate(int64_t{progress_[id].progress} - 1);
}

// Completion is worked out from the count each time and not stored, so changing either progress or
// the steps needed changes the answer at once.
bool CPuzzleManager::IsPuzzleComplete(int32_t id) const {
    return IsId(id) && progress_[id].progress >= steps_[id];
}

int32_t CPuzzleManager::GetPuzzlePercent(int32_t id) const {
    if (!IsId(id) || progress_[id].progress == 0) return 0;
    // Steps counted as done at the start are left out of the measure. With 2000 needed, 500 at the
    // start and 1250 done, 750 of 1500 are left, which gives 50.
    const int64_t start = objects_[id] ? objects_[id]->GetStepsAtStart() : 0;
    const int64_t left = int64_t{steps_[id]} - progress_[id].progress;
    const int64_t span = steps_[id] - start;
    // A loaded block may hold any progress: the percent stays within 0..100 and never divides
    // by zero.
    int64_t p = span == 0 ? 100 : std::clamp<int64_t>(100 - left * 100 / span, 0, 100);
    // The division drops the fraction of what is left, so the percent rounds up: with 1999 of 2000
    // done, 100 / 2000 is 0 and the result would be 100. It is held at 99 while a step remains.
    if (p == 100 && left > 0) p = 99;
    return static_cast<int32_t>(p);
}

int32_t CPuzzleManager::GetPuzzleStepsNeeded(int32_t id) const {
    return IsId(id) ? steps_[id] : 0;
}

int32_t CPuzzleManager::GetPuzzleStepsLeft(int32_t id) const {
    return IsId(id) ? Saturate(int64_t{steps_[id]} - progress_[id].progress) : 0;
}

// Sets the count directly: 500 left of 2000 stores 1500. Passing 0 makes the puzzle complete
// without the completion time, achievements or OnComplete that AdvancePuzzle gives.
void CPuzzleManager::SetPuzzleStepsLeft(int32_t id, int32_t stepsLeft) {
    if (IsId(id)) progress_[id].progress = Saturate(int64_t{steps_[id]} - stepsLeft);
}

int32_t CPuzzleManager::GetPuzzleCompletionTime(int32_t id) const {
    return IsId(id) ? progress_[id].completionTime : 0;
}

// The id is not checked here, unlike in the other getters, so the caller must keep it in range.
// The reference shows later changes to the entry.
const PuzzleProgress& CPuzzleManager::GetProgress(int32_t id) const {
    return progress_[id];
}

// Relies on the main puzzles having the lowest ids, from 0 up to ePuzzleMainCount.
int32_t CPuzzleManager::CountCompleteMainPuzzles() const {
    int32_t n = 0;
    for (int32_t id = 0; id < ePuzzleMainCount; ++id)
        n += IsPuzzleComplete(id) ? 1 : 0;
    return n;
}

int32_t CPuzzleManager::CountCompletePuzzles() const {
    int32_t n = 0;
    for (int32_t id = 0; id < ePuzzleCount; ++id)
        n += IsPuzzleComplete(id) ? 1 : 0;
    return n;
}

// The 4 bytes of the size word itself are not counted: 208 for progress and 384 for the table's
// blocks make 592, while the block written is 596 bytes long.
int32_t CPuzzleManager::GetPuzzleSaveSize() const {
    int64_t size = kPuzzleProgressSize;
    for (int32_t id = 0; id < ePuzzleCount; ++id)
        size += objects_[id] ? objects_[id]->GetSaveSize() : kLayout[id].saveSize;
    return Saturate(size);
}

std::string CPuzzleManager::Dump() const {
    mwkDump d;
    for (int32_t id = 0; id < ePuzzleCount; ++id) {
        d.Field("progress", progress_[id].progress);
        d.Field("completionTime", progress_[id].completionTime).Field("steps", steps_[id]);
    }
    for (int32_t id = 0; id < ePuzzleCount; ++id)
        if (objects_[id]) d.Part("object" + std::to_string(id), objects_[id]->Dump());
    d.Bytes("kept", kept_, sizeof(kept_));
    // The buffer starts as zeros, so bytes the save does not reach come out the same in every
    // dump.
    std::vector<uint8_t> saved(payload::kPuzzlesSize);
    d.Field("savedFits", SavePuzzles(saved.data(), payload::kPuzzlesSize));
    d.Bytes("saved", saved.data(), saved.size());
    return d.Text();
}

bool CPuzzleManager::SavePuzzles(uint8_t* out, int32_t room) const {
    // The head is encoded without a room of its own to test, so its full length must be there
    // first.
    if (room < kPuzzleObjectsOffset) return false;
    PuzzleBlockHead head;
    head.size = GetPuzzleSaveSize();
    std::copy(std::begin(progress_), std::end(progress_), head.progress);
    kPuzzleBlockHeadLayout.Encode(head, out);
    int32_t at = kPuzzleObjectsOffset;
    for (int32_t id = 0; id < ePuzzleCount; ++id) {
        if (at >= room) return false;
        int32_t n = 0;
        if (objects_[id]) {
            // The object is told only what room is left, so it can decline to write when its bytes
            // do not fit.
            n = objects_[id]->Save(out + at, room - at);
        } else if (kLayout[id].saveSize <= room - at) {
            n = kLayout[id].saveSize;
            std::memcpy(out + at, kept_ + kKept.at[id], n);
        }
        // A negative count moves nothing and an overlarge one stops at the end of the room, so the
        // next write position stays inside the buffer.
        at += std::clamp(n, 0, room - at);
    }
    return true;
}

bool CPuzzleManager::CheckPuzzles(const uint8_t* data) const {
    // The whole block the size word covers, size word included, must lie within the 4096.
    const int32_t size = GetPuzzleSaveSize();
    PuzzleBlockHead head;
    kPuzzleBlockHeadLayout.Decode(data, head);
    if (size > kPuzzleBlockSize - 4 || head.size != size) return false;
    // Each object's own bytes, so that a refused block fails the load before anything is taken.
    int32_t at = kPuzzleObjectsOffset;
    // This walk moves by GetSaveSize, while LoadPuzzles moves by what Load returns. Both look at
    // the same bytes for an object only if every Load before it returns its full size.
    for (int32_t id = 0; id < ePuzzleCount; ++id) {
        if (objects_[id] && !objects_[id]->Check(data + at)) return false;
        at += objects_[id] ? objects_[id]->GetSaveSize() : kLayout[id].saveSize;
    }
    return true;
}

bool CPuzzleManager::LoadPuzzles(const uint8_t* data) {
    if (!CheckPuzzles(data)) return false;
    PuzzleBlockHead head;
    kPuzzleBlockHeadLayout.Decode(data, head);
    // Progress is taken before the objects' bytes, so an object's Load can already ask for the
    // loaded counts. Refresh is not called from here.
    std::copy(std::begin(head.progress), std::end(head.progress), progress_);
    int32_t at = kPuzzleObjectsOffset;
    for (int32_t id = 0; id < ePuzzleCount; ++id) {
        if (CPuzzle* object = objects_[id]) {
            const int32_t n = object->Load(data + at);
            // An object cannot have used more than its own block.
            if (n < 0 || n > object->GetSaveSize()) return false;
            at += n;
        } else {
            // Held unread, so that SavePuzzles can write the same bytes back for an id that has no
            // object.
            std::memcpy(kept_ + kKept.at[id], data + at, kLayout[id].saveSize);
            at += kLayout[id].saveSize;
        }
    }
    return true;
}

CPuzzleManager& GetPuzzleManager() {
    static CPuzzleManager manager;
    return manager;
}

// From here on each function only forwards to the one manager, so its range checks and return
// values apply unchanged.
void RegisterPuzzle(CPuzzle* object, int32_t id, int32_t steps) {
    GetPuzzleManager().RegisterPuzzle(object, id, steps);
}
void ResetAllPuzzles() {
    GetPuzzleManager().ResetAllPuzzles();
}
void ResetPuzzle(int32_t puzzleId) {
    GetPuzzleManager().ResetPuzzle(puzzleId);
}
void LoadPuzzleGraphics() {
    GetPuzzleManager().LoadPuzzleGraphics();
}
void ReleasePuzzleGraphics() {
    GetPuzzleManager().ReleasePuzzleGraphics();
}
void RefreshAllPuzzles() {
    GetPuzzleManager().RefreshAllPuzzles();
}
void UpdateAllPuzzles() {
    GetPuzzleManager().UpdateAllPuzzles();
}
void QueueAllPuzzleDraws() {
    GetPuzzleManager().QueueAllPuzzleDraws();
}
void DrawPuzzle(int32_t word) {
    GetPuzzleManager().DrawPuzzle(word);
}
void RefreshPuzzle(int32_t puzzleId) {
    GetPuzzleManager().RefreshPuzzle(puzzleId);
}
void PuzzleVillagerAction(int32_t puzzleId, CVillager& villager, int32_t argument) {
    GetPuzzleManager().PuzzleVillagerAction(puzzleId, villager, argument);
}
void ResetPuzzleAction(int32_t puzzleId) {
    GetPuzzleManager().ResetPuzzleAction(puzzleId);
}
void PuzzleVillagerCheck(int32_t puzzleId, CVillager& villager, int32_t argument) {
    GetPuzzleManager().PuzzleVillagerCheck(puzzleId, villager, argument);
}
void AdvancePuzzle(int32_t puzzleId) {
    GetPuzzleManager().AdvancePuzzle(puzzleId);
}
void UndoPuzzleStep(int32_t puzzleId) {
    GetPuzzleManager().UndoPuzzleStep(puzzleId);
}
bool IsPuzzleComplete(int32_t puzzleId) {
    return GetPuzzleManager().IsPuzzleComplete(puzzleId);
}
int32_t GetPuzzlePercent(int32_t puzzleId) {
    return GetPuzzleManager().GetPuzzlePercent(puzzleId);
}
int32_t GetPuzzleStepsLeft(int32_t puzzleId) {
    return GetPuzzleManager().GetPuzzleStepsLeft(puzzleId);
}
void SetPuzzleStepsLeft(int32_t puzzleId, int32_t stepsLeft) {
    GetPuzzleManager().SetPuzzleStepsLeft(puzzleId, stepsLeft);
}
int32_t GetPuzzleCompletionTime(int32_t puzzleId) {
    return GetPuzzleManager().GetPuzzleCompletionTime(puzzleId);
}
int32_t CountCompleteMainPuzzles() {
    return GetPuzzleManager().CountCompleteMainPuzzles();
}
int32_t CountCompletePuzzles() {
    return GetPuzzleManager().CountCompletePuzzles();
}
int32_t GetPuzzleSaveSize() {
    return GetPuzzleManager().GetPuzzleSaveSize();
}
bool LoadPuzzles(const uint8_t* block) {
    return GetPuzzleManager().LoadPuzzles(block);
}
bool SavePuzzles(uint8_t* block, int size) {
    return GetPuzzleManager().SavePuzzles(block, size);
}
bool CheckPuzzles(const uint8_t* block) {
    return GetPuzzleManager().CheckPuzzles(block);
}
