// Villager animations and their files: the global table of animations (anims.dat) and of the
// attach points that put a head on a body and a body on the ground (animpts.dat), and the
// player that steps an animation inside every villager.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/mwk_types.h"

class mwkFrameStrip;

constexpr int32_t kMaxAnimations = 124;
constexpr int32_t kBuiltinAnimationCount = 24;
constexpr int32_t kMaxAnimationFrames = 16;
constexpr int32_t kAnimationNameSize = 32;    // 31 characters and the terminator
constexpr int32_t kAnimationRecordSize = 236; // also the record of anims.dat
constexpr int32_t kVillagerLooks = 30;        // outfits and head looks: rows of every sheet
constexpr int32_t kBodyCellCount = 50;        // 0..31 walking, 32..48 actions, 49 portrait
constexpr int32_t kHeadCellCount = 11;        // 0..7 heads, 8..10 portrait heads
constexpr int32_t kAttachBlockSize = 488;
constexpr int32_t kBodyAttachTableSize = 97800;   // 50 entries of 1956 bytes
constexpr int32_t kHeadAttachTableSize = 10736;   // 22 blocks
constexpr int32_t kAttachPointsFileSize = 108544; // both sizes and both tables

// The animations the game plays by index; a loaded anims.dat keeps them first, in this order.
enum BuiltinAnimation : int32_t {
    eAnimWalkNE = 0,
    eAnimWalkSE = 1,
    eAnimWalkSW = 2,
    eAnimWalkNW = 3,
    eAnimBend = 4,
    eAnimCheer = 5,
    eAnimClimb = 6,
    eAnimDance = 7,
    eAnimDive = 8,
    eAnimEmbrace = 9,
    eAnimExorcist = 10,
    eAnimJoyTwirlCW = 11,
    eAnimJump = 12,
    eAnimTwirlCCW = 13,
    eAnimTwirlCW = 14,
    eAnimDisco = 15,
    eAnimDoTheMonkey = 16,
    eAnimRevel = 17,
    eAnimLieDown = 18,
    eAnimScrub = 19,
    eAnimShakeHead = 20,
    eAnimSwimOnBack = 21,
    eAnimWork = 22,
    eAnimPushups = 23,
};

enum AnimationMode : int32_t {
    eAnimOneShot = 0, // the last frame is held
    eAnimLooped = 1,
    eAnimBounce = 2, // 0 1 2 3 3 2 1 0 0 1 ...
};

// Special frame values: a body of -1 keeps the body cell, -2 picks a walking cell; a head of -1
// keeps the head while it suits the facing, -2 picks one for the facing now and then, -3 the
// same with the alternative head 7; a facing of -1 keeps it, -2 picks one now and then.
struct AnimationFrame {
    int32_t body = 0;
    int32_t head = 0;
    int32_t facing = 0;
};

struct AnimationRecord {
    char name[kAnimationNameSize] = {};
    AnimationFrame frames[kMaxAnimationFrames] = {};
    int32_t frameCount = 0;
    float speed = 0.0f; // frames per update; 0: the caller gives the speed
    int32_t mode = eAnimOneShot;

    // Name (at most 31 characters), mode and speed; no frames.
    void BeginAnimation(const char* text, int32_t playMode, float frameSpeed);
    // False when the 16 frames are used.
    bool AddAnimationFrame(int32_t bodyCell, int32_t headCell, int32_t facingValue);
};

// Point B is the anchor: the pixel of the cell placed on the target. Point A of a body block is
// its neck, where the head's anchor goes; point A of a head block is carried but not used.
struct AttachPointBlock {
    int32_t sheet = 0; // picture id
    int32_t column = 0;
    mwkPoint a[kVillagerLooks];
    mwkPoint b[kVillagerLooks];
};

// Variant 0 is male, 1 female. The game draws with block 0; block 1 is a second picture layer
// that only the animation editor shows (block count 3).
struct BodyAttachEntry {
    int32_t blockCount = 0;
    AttachPointBlock blocks[2][2]; // [variant][block]
};

class CAnimationTable {
public:
    CAnimationTable(); // the built-in animations

    // Count 24, both attach tables cleared, the built-in records.
    void InitBuiltinAnimations();

    int32_t GetCount() const { return count_; }
    // Null outside 0..count-1.
    AnimationRecord* GetRecord(int32_t index);
    const AnimationRecord* GetRecord(int32_t index) const;
    // 0 outside 0..count-1.
    int32_t GetAnimationFrameCount(int32_t index) const;
    float GetAnimationSpeed(int32_t index) const;
    // The first record of that name, or -1.
    int32_t FindAnimation(const char* name) const;
    // A record begun with the name, mode and speed after the last one; its index, or -1 when
    // the table is full.
    int32_t AppendAnimation(const char* name, int32_t playMode, float frameSpeed);
    // Removes a record past the built-in ones, the later ones moving down by one. False for a
    // built-in record or an index outside the table.
    bool RemoveAnimation(int32_t index);

    // Null for a cell, block or variant outside the table.
    AttachPointBlock* GetBodyBlock(int32_t cell, int32_t block, int32_t variant);
    const AttachPointBlock* GetBodyBlock(int32_t cell, int32_t block, int32_t variant) const;
    AttachPointBlock* GetHeadBlock(int32_t head, int32_t variant);
    const AttachPointBlock* GetHeadBlock(int32_t head, int32_t variant) const;
    // 0 for a cell outside the table.
    int32_t GetBodyBlockCount(int32_t cell) const;

    // Point B of the body block, each coordinate x scale + 0.5 truncated, with the block's
    // picture (from the image bank) and column when asked. A cell, block or variant outside the
    // table gives (0, 0) and no picture; a look outside 0..29 counts as the nearest one.
    mwkPoint GetBodyAnchorPoint(int32_t cell, int32_t block, int32_t variant, int32_t look,
                                float scale, mwkFrameStrip** picture = nullptr,
                                int32_t* column = nullptr) const;
    // Point A of the body block (the neck), scaled the same way.
    mwkPoint GetBodyAttachPoint(int32_t cell, int32_t block, int32_t variant, int32_t look,
                                float scale) const;
    // Point B of the head block, scaled the same way, with picture and column.
    mwkPoint GetHeadAttachPoint(int32_t head, int32_t variant, int32_t look, float scale,
                                mwkFrameStrip** picture = nullptr, int32_t* column = nullptr) const;

    // The frame rules for frame number k of an animation (the player's step 4). Nothing for an
    // index outside the table or a record without frames.
    void EvaluateAnimationFrame(int32_t index, int32_t k, bool justStarted, bool reverse,
                                int32_t& body, int32_t& head, int32_t& facing) const;

    // 0..7 and 0..3, uniformly.
    static int32_t RandomBodyCell();
    static int32_t RandomFacing();
    static int32_t PickHeadForFacing(int32_t facing, bool alternative);
    static bool HeadSuitsFacing(int32_t head, int32_t facing);
    // A head below 0 is picked for the facing (with the alternative head for -3); another head
    // is kept.
    static int32_t ResolveHeadForFacing(int32_t head, int32_t facing);
    // The facing a body cell is drawn for: 0..7 -> 0, 8..15 -> 1, 16..23 -> 2, 24..31 -> 3, the
    // action cells by their table, else -1.
    static int32_t FacingOfBodyCell(int32_t cell);
    // 0..6 -> 0, 1, 2, 3, 1, 6, 2; else -1.
    static int32_t FacingOfHeadCell(int32_t cell);
    // A walking cell 0..7 drawn for a facing: cell + 8 x facing. A cell that would fall past
    // the table (a walking cell with facing 6 or 7) stays as it is.
    static int32_t TurnBodyCellToFacing(int32_t cell, int32_t facing);

    // The default attach points, with h the height of one cell of each variant's sheet in the
    // image bank; then every first block's sheet and column from the cell table.
    void SetDefaultAttachPoints();
    void SetBlockSheets();
    // The file's bytes over the records; a damaged file is refused with a log line (nothing
    // changes). False when nothing was taken.
    bool ReadAnimsFile(const std::vector<uint8_t>& bytes);
    bool ReadAttachPointsFile(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> BuildAnimsFile() const;
    std::vector<uint8_t> BuildAttachPointsFile() const;

private:
    AnimationRecord records_[kMaxAnimations];
    int32_t count_ = 0;
    BodyAttachEntry bodies_[kBodyCellCount];
    AttachPointBlock heads_[2][kHeadCellCount]; // [variant][head cell]
};

CAnimationTable& GetAnimationTable();

// Default points, then anims.dat and animpts.dat from the assets folder when they are there.
void LoadAnimations();
// Writes animpts.dat, then anims.dat into the assets folder, each whole through a temporary
// file. False when either could not be written, with the reason in why when asked; the files
// are then left as they were (an animpts.dat already replaced is put back).
bool SaveAnimations(std::string* why = nullptr);

// The walking animation's speed for a velocity: 1 / d with
// d = (75 - (|vx| + |vy|)) / 15 + 7; speed 1.0 where d is 0 (total speeds 180..194).
float WalkingAnimationSpeed(int32_t vx, int32_t vy);

// One per villager: steps an animation of the global table and writes the villager's body
// cell, head cell and facing.
class CAnimationPlayer {
public:
    CAnimationPlayer() = default; // no animation

    // Plays nothing (index -1) when the record has no frames; speed 0 takes the record's own.
    void PlayAnimation(int32_t index, bool reverse, float speed);
    void PlayAnimationByName(const char* name, bool reverse, float speed);
    // The body, head and facing stay as they are.
    void StopAnimation() { index_ = -1; }
    // A negative speed becomes 1.0.
    void SetAnimationSpeed(float speed);
    // Once per villager update; the frame rules run only when the rounded frame changes.
    void AdvanceAnimation(int32_t& body, int32_t& head, int32_t& facing);

    int32_t GetAnimationIndex() const { return index_; }
    float GetSpeed() const { return speed_; }
    std::string Dump() const;

private:
    int32_t index_ = -1;
    float time_ = 0.0f; // frames
    float speed_ = 0.0f;
    uint8_t reverse_ = 0;
    int32_t lastFrame_ = -1;
    uint8_t justStarted_ = 0;
};
