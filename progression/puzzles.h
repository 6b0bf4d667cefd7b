// The puzzle framework: every long-term goal that villagers advance by their work (the sixteen
// main puzzles, the cooking pot, the ingredient table, the fire and the seven buildings) is a
// counter of steps kept by the one puzzle manager, with an optional puzzle object that draws it,
// reacts to villagers and keeps its own state in the saved game.
#pragma once

#include <cstdint>
#include <string>

#include "engine/mwk_types.h"
#include "ids/puzzle_ids.h"

class CVillager;

// Places the puzzles share: the fire pit and the fruit wells' holes.
constexpr mwkPoint kFirePuzzlePoint(1069, 1016);
constexpr mwkPoint kPuzzlePoint(350, 1853);

// The saved block: a size word, the 26 progress entries, then each object's own bytes.
constexpr int32_t kPuzzleBlockSize = 4096;
constexpr int32_t kPuzzleProgressSize = ePuzzleCount * 8; // 208
constexpr int32_t kPuzzleObjectsOffset = 4 + kPuzzleProgressSize;
constexpr int32_t kPuzzleObjectsSize = 384; // the game's 25 objects' blocks, in id order

// A draw-queue word of kind 6: the puzzle id in the low 16 bits, the rest the puzzle's own.
constexpr int32_t PuzzleIdOfDrawWord(int32_t word) {
    return word & 0xFFFF;
}

struct PuzzleProgress {
    int32_t progress = 0;       // steps done
    int32_t completionTime = 0; // game seconds of the last step, 0 while open
};

// The base of every puzzle object; the object's own fields follow it. Every slot that has
// nothing to do for a puzzle keeps the base's empty body.
class CPuzzle {
public:
    virtual ~CPuzzle() = default;
    // The object's own state to its new-game values.
    virtual void Reset() = 0;
    virtual void LoadGraphics() {}
    virtual void ReleaseGraphics() {}
    // Reads the object's bytes (GetSaveSize of them at most): the number used, negative for
    // data it cannot take.
    virtual int32_t Load(const uint8_t* data) = 0;
    // The number written, 0 when room is below GetSaveSize.
    virtual int32_t Save(uint8_t* out, int32_t room) = 0;
    virtual int32_t GetSaveSize() const = 0;
    // The load's test of the object's bytes without taking them: false for data Load refuses.
    virtual bool Check(const uint8_t* /*data*/) const { return true; }
    // Decorations, effects and map zones derived anew from the state.
    virtual void Refresh() {}
    // One kind-6 entry this object queued, with its whole word.
    virtual void DrawEntry(int32_t /*word*/) {}
    virtual void QueueDraws() {}
    virtual void Update() {}
    virtual void VillagerAction(CVillager& /*villager*/, int32_t /*argument*/) {}
    // Once, when the last step is done.
    virtual void OnComplete() {}
    virtual void VillagerCheck(CVillager& /*villager*/, int32_t /*argument*/) {}
    // Steps that count as done before the work the percent measures began.
    virtual int32_t GetStepsAtStart() const { return 0; }
    // Every field of the object's own, saved or not, a line each; a held picture by its id.
    virtual std::string Dump() const { return {}; }
};

// A puzzle object keeps what one tribe's game changes in a base struct of its own, every field
// with its new-game value; what the object is (its pictures, its place in a row) stays in the
// class. A reset first undoes what that state holds in other parts of the game (emitters,
// effects, map zones), then gives the base a fresh value whole: a field added to it cannot
// outlive the tribe that set it.
template <class TribeState> void RenewTribeState(TribeState& state) {
    state = TribeState{};
}

// The progress of all 26 puzzles and the table of their objects. An id without an object keeps
// the steps it needs and the room of its block in the saved game, so its progress counts and
// the bytes saved for it are kept as they are until its object exists.
class CPuzzleManager {
public:
    CPuzzleManager();
    CPuzzleManager(const CPuzzleManager&) = delete;
    CPuzzleManager& operator=(const CPuzzleManager&) = delete;

    // The object (never unregistered) and its steps needed under id 0..25.
    void RegisterPuzzle(CPuzzle* object, int32_t id, int32_t steps);
    CPuzzle* GetPuzzle(int32_t id) const; // null without an object (or outside 0..25)

    // Ids outside 0..25 are ignored (answering no, 0 or nothing).
    void ResetAllPuzzles();       // progress and completion times 0, every object reset
    void ResetPuzzle(int32_t id); // progress 0 (the completion time stays), the object reset
    void LoadPuzzleGraphics();
    void ReleasePuzzleGraphics();
    // As a fresh process has it: every puzzle reset with no pictures; the objects stay
    // registered.
    void ResetForFreshProcess();
    void RefreshAllPuzzles();
    void UpdateAllPuzzles();
    void QueueAllPuzzleDraws();
    void DrawPuzzle(int32_t word);
    void RefreshPuzzle(int32_t id);

    // The villagers' puzzle actions 29, 30 and 32 (31 is RefreshPuzzle).
    void PuzzleVillagerAction(int32_t id, CVillager& villager, int32_t argument);
    void ResetPuzzleAction(int32_t id);
    void PuzzleVillagerCheck(int32_t id, CVillager& villager, int32_t argument);

    // One step; the completion time, the buildings' trophies and OnComplete on the last.
    void AdvancePuzzle(int32_t id);
    void UndoPuzzleStep(int32_t id);
    bool IsPuzzleComplete(int32_t id) const;
    // 0 before any step, 100 only when complete.
    int32_t GetPuzzlePercent(int32_t id) const;
    int32_t GetPuzzleStepsNeeded(int32_t id) const;
    int32_t GetPuzzleStepsLeft(int32_t id) const;
    void SetPuzzleStepsLeft(int32_t id, int32_t stepsLeft);
    int32_t GetPuzzleCompletionTime(int32_t id) const;
    const PuzzleProgress& GetProgress(int32_t id) const; // id 0..25
    int32_t CountCompleteMainPuzzles() const;
    int32_t CountCompletePuzzles() const;

    // The size word: the progress entries and every id's own bytes (592 for the game's set).
    int32_t GetPuzzleSaveSize() const;
    // False when the offset reached runs out of room (what was written stays). Nothing past
    // the used bytes is written.
    bool SavePuzzles(uint8_t* out, int32_t room) const;
    // Refused, with nothing changed, unless the size word is GetPuzzleSaveSize and the block
    // fits in 4096 bytes; reads nothing past the bytes the size word covers. A refusal by an
    // object leaves what was read before it.
    bool LoadPuzzles(const uint8_t* data);
    bool CheckPuzzles(const uint8_t* data) const;
    // The progress, the steps, every object's saved bytes and each object's own dump.
    std::string Dump() const;

private:
    PuzzleProgress progress_[ePuzzleCount];
    CPuzzle* objects_[ePuzzleCount] = {};
    int32_t steps_[ePuzzleCount];
    uint8_t kept_[kPuzzleObjectsSize] = {}; // the blocks of ids without objects
};

// The one manager, made on first use (so objects may register from their constructors at any
// point of static initialisation).
CPuzzleManager& GetPuzzleManager();

// The manager's operations on the one manager.
void RegisterPuzzle(CPuzzle* object, int32_t id, int32_t steps);
void ResetAllPuzzles();
void ResetPuzzle(int32_t puzzleId);
void LoadPuzzleGraphics();
void ReleasePuzzleGraphics();
void RefreshAllPuzzles();
void UpdateAllPuzzles();
void QueueAllPuzzleDraws();
// The draw queue's entry of kind 6: the low 16 bits of the word select the puzzle, which gets
// the whole word.
void DrawPuzzle(int32_t word);
void RefreshPuzzle(int32_t puzzleId);
// Action 29: the object's villager action; an id without an object is advanced by one step.
void PuzzleVillagerAction(int32_t puzzleId, CVillager& villager, int32_t argument);
// Action 30: the cooking pot is emptied, any other puzzle reset.
void ResetPuzzleAction(int32_t puzzleId);
// Action 32: the object's villager check; nothing without an object.
void PuzzleVillagerCheck(int32_t puzzleId, CVillager& villager, int32_t argument);
void AdvancePuzzle(int32_t puzzleId);
void UndoPuzzleStep(int32_t puzzleId);
bool IsPuzzleComplete(int32_t puzzleId);
int32_t GetPuzzlePercent(int32_t puzzleId);
int32_t GetPuzzleStepsLeft(int32_t puzzleId);
void SetPuzzleStepsLeft(int32_t puzzleId, int32_t stepsLeft);
int32_t GetPuzzleCompletionTime(int32_t puzzleId);
int32_t CountCompleteMainPuzzles();
int32_t CountCompletePuzzles();
int32_t GetPuzzleSaveSize();
bool LoadPuzzles(const uint8_t* block); // 4096 bytes
bool SavePuzzles(uint8_t* block, int size);
// The load's test without taking anything: the block's size word must be the puzzles' save size.
bool CheckPuzzles(const uint8_t* block);
