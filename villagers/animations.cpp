/*
 * Holds the villagers' animation records and the points that join a head to a body, loads and
 * saves them as anims.dat and animpts.dat, and steps a running animation. One shared
 * CAnimationTable gets its built-in records from its constructor; LoadAnimations then sets default
 * points, which need the image sheets, and lays the files over both. A CAnimationPlayer keeps the
 * index, time and speed, and on a new frame number has EvaluateAnimationFrame update the caller's
 * body, head and facing. Those three must carry over between calls, because a frame may keep the
 * old value.
 */
#include "villagers/animations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/mwk_config.h"
#include "engine/mwk_dump.h"
#include "engine/mwk_image.h"
#include "engine/mwk_log.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/image_bank.h"
#include "ids/image_ids.h"
#include "platform/files.h"

namespace {

// A body entry is a four-byte block count and four blocks, two variants by two blocks. The asserts
// tie these sizes to the byte offsets written out below, so a changed count stops the build
// instead of shifting the file layout.
constexpr int32_t kBodyEntrySize = 4 + 4 * kAttachBlockSize;
static_assert(kBodyEntrySize == 1956);
static_assert(kBodyCellCount * kBodyEntrySize == kBodyAttachTableSize);
static_assert(2 * kHeadCellCount * kAttachBlockSize == kHeadAttachTableSize);
static_assert(8 + kBodyAttachTableSize + kHeadAttachTableSize == kAttachPointsFileSize);
static_assert(kAnimationNameSize + kMaxAnimationFrames * 12 + 12 == kAnimationRecordSize);
constexpr int32_t kAnimsHeaderSize = 8;

// Frame values a file may hold: the specials and the cells of the attach tables.
constexpr int32_t kLowestBody = -2, kLowestHead = -3;

// Truncation toward zero that stays defined for any float: NaN gives 0 and the value is held
// within +-limit.
int32_t TruncWithin(float v, float limit) {
    // std::clamp lets NaN through because its comparisons are false, and converting NaN to an
    // integer is undefined, so NaN is caught first.
    if (std::isnan(v)) return 0;
    return static_cast<int32_t>(std::clamp(v, -limit, limit));
}

// Scaled attach points stay within 2^24, so a drawer may add and subtract a few of them.
constexpr float kPointLimit = 16777216.0f;
// Frame numbers stay within 2^30, so |k| and k mod 2n are defined.
constexpr float kFrameLimit = 1073741824.0f;

mwkPoint ScalePoint(mwkPoint p, float scale) {
    return {TruncWithin(static_cast<float>(p.x) * scale + 0.5f, kPointLimit),
            TruncWithin(static_cast<float>(p.y) * scale + 0.5f, kPointLimit)};
}

// A look outside the table takes the nearest valid one, so the point getters can index a block's
// arrays with whatever look the caller has.
int32_t ClampLook(int32_t look) {
    return std::clamp(look, 0, kVillagerLooks - 1);
}

// The cell table: the sheet and column each first block is drawn from.
ImageId BodySheet(int32_t cell, int32_t variant) {
    // Cells 0..31 are walking cells and 32..48 action cells, each with a sheet per variant. From
    // 49 on both variants share one sheet, which is why BodyColumn tells them apart by column
    // there.
    if (cell < 32) return variant == 0 ? eImage_MaleBodies : eImage_FemaleBodies;
    if (cell < 49) return variant == 0 ? eImage_MaleActions : eImage_FemaleActions;
    return eImage_Bigbodies;
}
int32_t BodyColumn(int32_t cell, int32_t variant) {
    if (cell < 32) return cell;
    // Action cells count from the start of their own sheet, so cell 45 is column 13.
    if (cell < 49) return cell - 32;
    return variant;
}
ImageId HeadSheet(int32_t head, int32_t variant) {
    if (head < 8) return variant == 0 ? eImage_MaleHeads : eImage_FemaleHeads;
    return eImage_Bigheads;
}
int32_t HeadColumn(int32_t head, int32_t variant) {
    // Both variants share the big head sheet, three columns each: head 9 is column 1 for variant 0
    // and column 4 for variant 1.
    return head < 8 ? head : head - 8 + 3 * variant;
}

// The neck of each body cell at scale 1, every look.
mwkPoint DefaultNeck(int32_t cell) {
    // The ranges are tested in rising order, so each test only needs its upper bound. The cells
    // named in no case share the default with the walking cells' rough neck height.
    if (cell < 8) return {20, 16};
    if (cell < 16) return {19, 16};
    if (cell < 24) return {20, 15};
    if (cell < 32) return {20, 17};
    if (cell >= 36 && cell <= 39) return {21, 18};
    switch (cell) {
    case 32:
        return {20, 24};
    case 33:
        return {18, 26};
    case 34:
        return {16, 28};
    case 35:
        return {14, 30};
    case 40:
        return {21, 14};
    case 41:
        return {2, 29};
    case 43:
        return {24, 19};
    case 44:
        return {22, 17};
    case 45:
        return {18, 17};
    case 48:
        return {20, 17};
    case 49:
        return {85, 50};
    default: // 42, 46, 47
        return {20, 16};
    }
}

int32_t SheetCellHeight(ImageId id) {
    CImageBank* bank = GetImageBank();
    mwkFrameStrip* sheet = bank ? bank->GetImageSheet(id) : nullptr;
    // A missing bank or sheet counts as height 0, and SetDefaultAttachPoints works its anchors out
    // from that, so the sheets have to be available before the defaults are set.
    return sheet ? sheet->GetFrameHeight() : 0;
}

// Gives every look the same two points and leaves sheet and column alone; SetBlockSheets fills
// those in.
void FillBlock(AttachPointBlock& block, mwkPoint a, mwkPoint b) {
    for (int32_t look = 0; look < kVillagerLooks; ++look) {
        block.a[look] = a;
        block.b[look] = b;
    }
}

// The files' layouts, field by field.
void PutBlock(uint8_t* at, const AttachPointBlock& block) {
    // Sheet and column take the first 8 bytes, then come all the a points from byte 8 and all the
    // b points from byte 248, at 8 bytes a point. The two arrays are not interleaved: look 2 has
    // its a at 24 and its b at 264. GetBlock must use the same offsets.
    mwkPutI32(at, block.sheet);
    mwkPutI32(at + 4, block.column);
    for (int32_t look = 0; look < kVillagerLooks; ++look) {
        mwkPutI32(at + 8 + 8 * look, block.a[look].x);
        mwkPutI32(at + 12 + 8 * look, block.a[look].y);
        mwkPutI32(at + 248 + 8 * look, block.b[look].x);
        mwkPutI32(at + 252 + 8 * look, block.b[look].y);
    }
}
void GetBlock(const uint8_t* at, AttachPointBlock& block) {
    block.sheet = mwkGetI32(at);
    block.column = mwkGetI32(at + 4);
    for (int32_t look = 0; look < kVillagerLooks; ++look) {
        block.a[look] = {mwkGetI32(at + 8 + 8 * look), mwkGetI32(at + 12 + 8 * look)};
        block.b[look] = {mwkGetI32(at + 248 + 8 * look), mwkGetI32(at + 252 + 8 * look)};
    }
}
// Blocks are stored variant by variant, so variant 1 block 0 is the third block and starts at 4 +
// 2 * 488 = 980 within the entry. GetBodyTable walks the same order.
void PutBodyTable(uint8_t* at, const BodyAttachEntry* bodies) {
    for (int32_t cell = 0; cell < kBodyCellCount; ++cell) {
        uint8_t* entry = at + cell * kBodyEntrySize;
        mwkPutI32(entry, bodies[cell].blockCount);
        for (int32_t variant = 0; variant < 2; ++variant)
            for (int32_t block = 0; block < 2; ++block)
                PutBlock(entry + 4 + (variant * 2 + block) * kAttachBlockSize,
                         bodies[cell].blocks[variant][block]);
    }
}
void GetBodyTable(const uint8_t* at, BodyAttachEntry* bodies) {
    for (int32_t cell = 0; cell < kBodyCellCount; ++cell) {
        const uint8_t* entry = at + cell * kBodyEntrySize;
        bodies[cell].blockCount = mwkGetI32(entry);
        for (int32_t variant = 0; variant < 2; ++variant)
            for (int32_t block = 0; block < 2; ++block)
                GetBlock(entry + 4 + (variant * 2 + block) * kAttachBlockSize,
                         bodies[cell].blocks[variant][block]);
    }
}
// All heads of variant 0 come first, then all of variant 1, with no count in front of them as the
// body entries have.
void PutHeadTable(uint8_t* at, const AttachPointBlock (*heads)[kHeadCellCount]) {
    for (int32_t variant = 0; variant < 2; ++variant)
        for (int32_t head = 0; head < kHeadCellCount; ++head)
            PutBlock(at + (variant * kHeadCellCount + head) * kAttachBlockSize,
                     heads[variant][head]);
}
void GetHeadTable(const uint8_t* at, AttachPointBlock (*heads)[kHeadCellCount]) {
    for (int32_t variant = 0; variant < 2; ++variant)
        for (int32_t head = 0; head < kHeadCellCount; ++head)
            GetBlock(at + (variant * kHeadCellCount + head) * kAttachBlockSize,
                     heads[variant][head]);
}

// Every frame slot is written, used or not, so a record has one fixed size. The frames start after
// the 32-byte name at 12 bytes each, and 32 + 16 * 12 puts the frame count at 224.
void EncodeRecord(uint8_t* at, const AnimationRecord& r) {
    std::memcpy(at, r.name, kAnimationNameSize);
    for (int32_t i = 0; i < kMaxAnimationFrames; ++i) {
        mwkPutI32(at + 32 + 12 * i, r.frames[i].body);
        mwkPutI32(at + 36 + 12 * i, r.frames[i].head);
        mwkPutI32(at + 40 + 12 * i, r.frames[i].facing);
    }
    mwkPutI32(at + 224, r.frameCount);
    mwkPutF32(at + 228, r.speed);
    mwkPutI32(at + 232, r.mode);
}
void DecodeRecord(const uint8_t* at, AnimationRecord& r) {
    std::memcpy(r.name, at, kAnimationNameSize);
    // A name from a file may fill all its bytes without a terminator. Ending it here lets it be
    // handled as an ordinary C string.
    r.name[kAnimationNameSize - 1] = '\0';
    for (int32_t i = 0; i < kMaxAnimationFrames; ++i)
        r.frames[i] = {mwkGetI32(at + 32 + 12 * i), mwkGetI32(at + 36 + 12 * i),
                       mwkGetI32(at + 40 + 12 * i)};
    r.frameCount = mwkGetI32(at + 224);
    r.speed = mwkGetF32(at + 228);
    r.mode = mwkGetI32(at + 232);
}

// A record the players can step through: 1..16 frames, every shown cell in the tables. One
// past the built-in records may be empty, as the editor makes them (nothing plays it).
bool CheckRecord(const AnimationRecord& r, int32_t index) {
    // A file may replace the built-in records but not empty one of them. Later records may have no
    // frames, which is what AppendAnimation creates, so a table saved at that point can be read
    // again.
    const int32_t fewest = index < kBuiltinAnimationCount ? 1 : 0;
    if (r.frameCount < fewest || r.frameCount > kMaxAnimationFrames) {
        LogMessage(GetLog(), "anims.dat refused: animation %d has %d frames", index, r.frameCount);
        return false;
    }
    // Only the frames within frameCount are checked. Facing, mode and speed are accepted as they
    // are, because EvaluateAnimationFrame turns a facing outside 0..7 into 2 and an unknown mode
    // into frame 0, and TruncWithin copes with an odd speed.
    for (int32_t i = 0; i < r.frameCount; ++i) {
        const AnimationFrame& f = r.frames[i];
        if (f.body < kLowestBody || f.body >= kBodyCellCount) {
            LogMessage(GetLog(), "anims.dat refused: animation %d frame %d has body cell %d", index,
                       i, f.body);
            return false;
        }
        if (f.head < kLowestHead || f.head >= kHeadCellCount) {
            LogMessage(GetLog(), "anims.dat refused: animation %d frame %d has head cell %d", index,
                       i, f.head);
            return false;
        }
    }
    return true;
}

// Speeds are frames per AdvanceAnimation call, so 1/14 holds a frame for about 14 calls and 3/28
// for about nine.
constexpr float kSlow = 1.0f / 14.0f;
constexpr float kSeventh = 1.0f / 7.0f;
constexpr float kThreeTwentyEighths = 3.0f / 28.0f;
constexpr float kThreeFourteenths = 3.0f / 14.0f;
constexpr float kPointNineSevenths = 0.9f / 7.0f;    // 0.12857142
constexpr float kOnePointNineSevenths = 1.9f / 7.0f; // 0.27142855

// Frames are body cell, head cell and facing. A body of -1 keeps the cell and -2 takes a random
// one from 0..7. A head of -1 keeps the head while it suits the facing, and -2 and -3 pick one for
// the facing. A facing of -1 keeps it and -2 picks at random.
void Build(AnimationRecord& r, const char* name, int32_t mode, float speed,
           std::initializer_list<AnimationFrame> frames) {
    // BeginAnimation resets the count but not the frames, so the record is replaced first.
    // Otherwise frames of an earlier animation would stay in the unused slots and be written to
    // anims.dat.
    r = AnimationRecord();
    r.BeginAnimation(name, mode, speed);
    for (const AnimationFrame& f : frames)
        r.AddAnimationFrame(f.body, f.head, f.facing);
}

// Eight body cells a direction, north-east's 0..7 to north-west's 24..31, with a new head on
// the first and the fifth step. Walking gives the speed from the velocity.
void BuildWalks(AnimationRecord* records) {
    static constexpr const char* kNames[4] = {"Walk NE", "Walk SE", "Walk SW", "Walk NW"};
    static constexpr int32_t kFacings[4] = {-1, 1, 2, 3}; // north-east keeps the facing
    for (int32_t d = 0; d < 4; ++d) {
        // Relies on the four walk ids being consecutive, in the order of kNames.
        AnimationRecord& r = records[eAnimWalkNE + d];
        r = AnimationRecord();
        r.BeginAnimation(kNames[d], eAnimLooped, 0.0f);
        // Direction 2 at step 3 is cell 8 * 2 + 3 = 19, the same grouping that FacingOfBodyCell
        // undoes with cell / 8.
        for (int32_t step = 0; step < 8; ++step)
            r.AddAnimationFrame(8 * d + step, step % 4 == 0 ? -2 : -1, kFacings[d]);
    }
}

// Bending, climbing and lying on the action cells 32..39, 41 and 45.
void BuildWorkPoses(AnimationRecord* records) {
    Build(records[eAnimBend], "Bend", eAnimBounce, kSlow,
          {{32, -2, 3}, {33, -2, 3}, {34, -2, 3}, {35, -2, 3}});
    Build(records[eAnimClimb], "Climb", eAnimBounce, kSlow,
          {{36, -2, 4}, {37, -2, 4}, {38, -2, 4}, {39, -2, 4}});
    // One-shot playback stays on its last frame, so the villager remains on cell 41 after the
    // bending cells have led down to it.
    Build(records[eAnimLieDown], "Lie Down", eAnimOneShot, kSlow,
          {{45, -2, 3}, {32, -2, 3}, {33, -2, 3}, {34, -2, 3}, {35, -2, 3}, {41, 1, 1}});
    Build(records[eAnimScrub], "Scrub", eAnimLooped, kThreeTwentyEighths,
          {{36, 3, 3},
           {37, 3, 3},
           {38, 3, 3},
           {39, 3, 3},
           {45, 3, 3},
           {36, 3, 3},
           {37, 3, 3},
           {45, 2, 2},
           {35, 2, 2},
           {34, 2, 2},
           {33, 2, 2},
           {32, 2, 2}});
    Build(records[eAnimWork], "Work", eAnimBounce, kSlow,
          {{36, -2, 4}, {37, -2, 4}, {38, -2, 4}, {39, -2, 4}});
    Build(records[eAnimPushups], "Pushups", eAnimBounce, kThreeFourteenths,
          {{34, -2, 3}, {35, -2, 3}});
}

// The body holds still while the head turns from facing to facing.
void BuildHeadTurns(AnimationRecord* records) {
    Build(records[eAnimExorcist], "Exorcist", eAnimLooped, kPointNineSevenths,
          {{45, 1, 3}, {45, 4, 3}, {45, 6, 3}, {45, 2, 3}, {45, 3, 3}, {45, 0, 3}});
    // The body value -1 leaves the caller's cell untouched, so these turns work on top of whatever
    // body was showing.
    Build(records[eAnimTwirlCCW], "Twirl CCW", eAnimLooped, kOnePointNineSevenths,
          {{-1, 2, 3}, {-1, 1, 2}, {-1, 0, 1}, {-1, 3, 0}});
    Build(records[eAnimTwirlCW], "Twirl CW", eAnimLooped, kOnePointNineSevenths,
          {{-1, 1, 0}, {-1, 2, 1}, {-1, 3, 2}, {-1, 0, 3}});
    Build(records[eAnimShakeHead], "Shake Head", eAnimBounce, 0.5f,
          {{-1, 1, 1}, {-1, 4, 1}, {-1, 5, 1}, {-1, 6, 1}, {-1, 2, 1}});
}

void BuildDances(AnimationRecord* records) {
    Build(records[eAnimCheer], "Cheer", eAnimLooped, kSlow,
          {{46, 7, 6}, {48, 5, 3}, {46, 7, 6}, {48, 5, 3}, {46, 7, 6}, {48, 5, 3}});
    // A single frame made only of random values: the dance comes from evaluating that frame again
    // each time the frame number moves on.
    Build(records[eAnimDance], "Dance", eAnimLooped, 0.125f, {{-2, -2, -2}});
    Build(records[eAnimJoyTwirlCW], "Joy Twirl CW", eAnimLooped, kSeventh,
          {{0, 0, 0}, {1, 7, 1}, {46, 7, 6}, {1, 7, 2}, {47, 3, 3}});
    // These sixteen frames fill the record. AddAnimationFrame would refuse another one, and Build
    // does not look at its result.
    Build(records[eAnimDisco], "Disco", eAnimLooped, kPointNineSevenths,
          {{44, 1, 2},
           {46, 7, 2},
           {43, 2, 1},
           {0, 2, 1},
           {44, 1, 2},
           {40, 1, 2},
           {43, 2, 1},
           {1, 2, 1},
           {44, 1, 2},
           {46, 1, 2},
           {43, 2, 1},
           {3, 2, 1},
           {44, 1, 2},
           {40, 1, 1},
           {43, 2, 1},
           {0, 2, 1}});
    Build(records[eAnimDoTheMonkey], "Do The Monkey", eAnimLooped, kPointNineSevenths,
          {{36, -2, 4}, {42, 0, 0}, {37, -2, 6}, {38, 3, 4}, {45, 3, 3}, {39, -2, 4}});
    Build(records[eAnimRevel], "Revel", eAnimLooped, kThreeTwentyEighths,
          {{44, 7, 2}, {46, 7, 6}, {46, 7, 6}, {46, 6, 6}, {43, 7, 1}, {46, 7, 6}});
}

// Moves of one or two frames; the dive takes its speed from the caller.
void BuildShortMoves(AnimationRecord* records) {
    // With a record speed of 0 the time does not move, so a caller that passes no speed to
    // PlayAnimation sees the first frame held.
    Build(records[eAnimDive], "Dive", eAnimOneShot, 0.0f, {{-2, -2, -1}, {40, -2, 6}});
    Build(records[eAnimEmbrace], "Embrace", eAnimOneShot, 1.0f, {{0, -2, 0}});
    Build(records[eAnimJump], "Jump", eAnimOneShot, 0.125f, {{-1, -2, 1}, {3, -2, -2}});
    Build(records[eAnimSwimOnBack], "Swim On Back", eAnimLooped, kSlow, {{41, 7, 1}});
}

std::string AssetPath(const char* name) {
    mwkConfig* config = GetConfig();
    const char* path = config ? config->GetAssetPath(name) : nullptr;
    // An empty string stands for no configuration or no path. SaveAnimations tests for it before
    // it touches the disk.
    return path ? std::string(path) : std::string();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Records

void AnimationRecord::BeginAnimation(const char* text, int32_t playMode, float frameSpeed) {
    // Clearing the whole array gives the terminator that strncpy leaves out when it cuts a long
    // name, and makes the bytes after a short name zero in the saved file. A null text leaves the
    // name empty.
    std::memset(name, 0, sizeof(name));
    if (text) std::strncpy(name, text, kAnimationNameSize - 1);
    mode = playMode;
    speed = frameSpeed;
    frameCount = 0;
}

bool AnimationRecord::AddAnimationFrame(int32_t bodyCell, int32_t headCell, int32_t facingValue) {
    // A full record refuses the frame and stays unchanged. The test for a negative count keeps the
    // index inside the array whatever a caller has put into the field.
    if (frameCount < 0 || frameCount >= kMaxAnimationFrames) return false;
    frames[frameCount++] = {bodyCell, headCell, facingValue};
    return true;
}

// ---------------------------------------------------------------------------------------------
// The table

CAnimationTable& GetAnimationTable() {
    // Built on first use, so code that runs early already finds the built-in records. The attach
    // points are not filled until SetDefaultAttachPoints runs.
    static CAnimationTable table;
    return table;
}

CAnimationTable::CAnimationTable() {
    InitBuiltinAnimations();
}

// Also resets both attach tables, so anyone calling this again has to follow it with
// SetDefaultAttachPoints. Records past the built-in ones are only hidden by the count;
// AppendAnimation clears a slot when it takes it.
void CAnimationTable::InitBuiltinAnimations() {
    count_ = kBuiltinAnimationCount;
    for (BodyAttachEntry& entry : bodies_)
        entry = BodyAttachEntry();
    for (auto& variant : heads_)
        for (AttachPointBlock& block : variant)
            block = AttachPointBlock();
    static_assert(kBuiltinAnimationCount <= kMaxAnimations);
    BuildWalks(records_);
    BuildWorkPoses(records_);
    BuildHeadTurns(records_);
    BuildDances(records_);
    BuildShortMoves(records_);
}

AnimationRecord* CAnimationTable::GetRecord(int32_t index) {
    // The bound is the current count, not the array size. A file with fewer animations lowers that
    // count, so even a built-in id can give null here.
    return index >= 0 && index < count_ ? &records_[index] : nullptr;
}
const AnimationRecord* CAnimationTable::GetRecord(int32_t index) const {
    return index >= 0 && index < count_ ? &records_[index] : nullptr;
}

int32_t CAnimationTable::GetAnimationFrameCount(int32_t index) const {
    const AnimationRecord* r = GetRecord(index);
    return r ? r->frameCount : 0;
}

float CAnimationTable::GetAnimationSpeed(int32_t index) const {
    const AnimationRecord* r = GetRecord(index);
    return r ? r->speed : 0.0f;
}

int32_t CAnimationTable::FindAnimation(const char* name) const {
    if (!name) return -1;
    // The comparison covers the whole name field and is case-sensitive. With duplicate names the
    // lowest index wins, so an appended animation cannot hide an earlier one of the same name.
    for (int32_t i = 0; i < count_; ++i)
        if (std::strncmp(records_[i].name, name, kAnimationNameSize) == 0) return i;
    return -1;
}

int32_t CAnimationTable::AppendAnimation(const char* name, int32_t playMode, float frameSpeed) {
    // A full table gives -1. Otherwise the returned index names a record without frames, which
    // PlayAnimation treats as nothing to play until frames are added.
    if (count_ >= kMaxAnimations) return -1;
    AnimationRecord& record = records_[count_];
    record = AnimationRecord();
    record.BeginAnimation(name, playMode, frameSpeed);
    return count_++;
}

bool CAnimationTable::RemoveAnimation(int32_t index) {
    // Built-in records stay where they are because code reaches them by fixed ids.
    if (index < kBuiltinAnimationCount || index >= count_) return false;
    // Later records move down one place, so an index above the removed one, including one held by
    // a running player, now names the following animation.
    std::move(records_ + index + 1, records_ + count_, records_ + index);
    --count_;
    records_[count_] = AnimationRecord();
    return true;
}

const AttachPointBlock* CAnimationTable::GetBodyBlock(int32_t cell, int32_t block,
                                                      int32_t variant) const {
    if (cell < 0 || cell >= kBodyCellCount || block < 0 || block > 1 || variant < 0 || variant > 1)
        return nullptr;
    return &bodies_[cell].blocks[variant][block];
}
AttachPointBlock* CAnimationTable::GetBodyBlock(int32_t cell, int32_t block, int32_t variant) {
    // The cast back from const is valid because the object is not const in this overload; it lets
    // both overloads share one range check. GetHeadBlock does the same.
    return const_cast<AttachPointBlock*>(std::as_const(*this).GetBodyBlock(cell, block, variant));
}

const AttachPointBlock* CAnimationTable::GetHeadBlock(int32_t head, int32_t variant) const {
    if (head < 0 || head >= kHeadCellCount || variant < 0 || variant > 1) return nullptr;
    return &heads_[variant][head];
}
AttachPointBlock* CAnimationTable::GetHeadBlock(int32_t head, int32_t variant) {
    return const_cast<AttachPointBlock*>(std::as_const(*this).GetHeadBlock(head, variant));
}

int32_t CAnimationTable::GetBodyBlockCount(int32_t cell) const {
    // The count is whatever animpts.dat holds. GetBodyBlock refuses blocks above 1 regardless, so
    // a large count leads to null blocks and not to a read past the entry.
    return cell >= 0 && cell < kBodyCellCount ? bodies_[cell].blockCount : 0;
}

// A block's b point is the anchor within its own picture, and a body block's a point is the neck,
// which GetBodyAttachPoint returns. A cell, block or variant out of range gives a null picture,
// column 0 and a default point.
mwkPoint CAnimationTable::GetBodyAnchorPoint(int32_t cell, int32_t block, int32_t variant,
                                             int32_t look, float scale, mwkFrameStrip** picture,
                                             int32_t* column) const {
    const AttachPointBlock* b = GetBodyBlock(cell, block, variant);
    if (picture) {
        CImageBank* bank = GetImageBank();
        *picture = b && bank ? bank->GetImageSheet(b->sheet) : nullptr;
    }
    if (column) *column = b ? b->column : 0;
    return b ? ScalePoint(b->b[ClampLook(look)], scale) : mwkPoint();
}

mwkPoint CAnimationTable::GetBodyAttachPoint(int32_t cell, int32_t block, int32_t variant,
                                             int32_t look, float scale) const {
    const AttachPointBlock* b = GetBodyBlock(cell, block, variant);
    return b ? ScalePoint(b->a[ClampLook(look)], scale) : mwkPoint();
}

mwkPoint CAnimationTable::GetHeadAttachPoint(int32_t head, int32_t variant, int32_t look,
                                             float scale, mwkFrameStrip** picture,
                                             int32_t* column) const {
    const AttachPointBlock* b = GetHeadBlock(head, variant);
    if (picture) {
        CImageBank* bank = GetImageBank();
        *picture = b && bank ? bank->GetImageSheet(b->sheet) : nullptr;
    }
    if (column) *column = b ? b->column : 0;
    // A head is placed by its b point. Its a point is (0, 0) by default and is not used here.
    return b ? ScalePoint(b->b[ClampLook(look)], scale) : mwkPoint();
}

// Turns a running frame number into a frame by play mode and then applies that frame to the
// caller's values. Facing is settled before the head, because the head choice depends on both the
// new facing and whether it changed.
void CAnimationTable::EvaluateAnimationFrame(int32_t index, int32_t k, bool justStarted,
                                             bool reverse, int32_t& body, int32_t& head,
                                             int32_t& facing) const {
    const AnimationRecord* r = GetRecord(index);
    if (!r || r->frameCount < 1) return; // nothing to step through: no modulo by zero
    const int32_t n = std::min(r->frameCount, kMaxAnimationFrames);
    // A negative speed gives negative frame numbers, which step like positive ones. The most
    // negative int32 has no positive counterpart, so it is raised by one before the sign changes.
    const int32_t kk = k < 0 ? -std::max(k, -INT32_MAX) : k;
    int32_t f = 0;
    switch (r->mode) {
    case eAnimOneShot:
        f = std::min(kk, n - 1);
        break;
    case eAnimLooped:
        f = kk % n;
        break;
    case eAnimBounce: {
        // The cycle is 2n long and shows both end frames twice: with n = 4, k from 0 to 7 gives 0
        // 1 2 3 3 2 1 0. For k = 5, m is 5 and the frame is 3 - 5 % 4 = 2.
        const int32_t m = kk % (2 * n);
        f = m < n ? m : n - 1 - kk % n;
        break;
    }
    default:
        f = 0;
        break;
    }
    // Reversing comes after the mode is applied, so a reversed one-shot runs from the last frame
    // and then holds on frame 0.
    if (reverse) f = n - 1 - f;
    const AnimationFrame& frame = r->frames[f];

    if (frame.body == -2)
        body = RandomBodyCell();
    else if (frame.body != -1)
        body = frame.body;

    // Taken before anything changes it, so the repair of an out-of-range facing below also counts
    // as a change and lets the head be chosen again.
    const int32_t oldFacing = facing;
    if (frame.facing == -2) {
        // A random facing is drawn at the start and later on about 30 of 100 frames, so the
        // villager does not spin on every frame.
        if (justStarted || Random(100) < 30) facing = RandomFacing();
    } else if (frame.facing != -1) {
        facing = frame.facing;
    }
    if (facing < 0 || facing > 7) facing = 2;
    const bool facingChanged = facing != oldFacing;

    if (frame.head == -3 || frame.head == -2) {
        // Once running with the same facing, the head stays in 95 of 100 cases. A start or a
        // change of facing skips the draw and always picks, since the old head may not fit.
        const bool keep = !justStarted && !facingChanged && Random(100) >= 5;
        if (!keep) head = PickHeadForFacing(facing, frame.head == -3);
    } else if (frame.head == -1) {
        // A kept head is replaced only when the facing has just changed and the head does not fit
        // it. While the facing holds, an unusual head from an earlier frame survives.
        if (facingChanged && !HeadSuitsFacing(head, facing))
            head = PickHeadForFacing(facing, false);
    } else {
        head = frame.head;
    }
}

int32_t CAnimationTable::RandomBodyCell() {
    // Gives one of the first eight cells, which TurnBodyCellToFacing can move to another
    // direction.
    return Random(8);
}

int32_t CAnimationTable::RandomFacing() {
    return Random(4);
}

int32_t CAnimationTable::PickHeadForFacing(int32_t facing, bool alternative) {
    static const int32_t kA[] = {0, 3}, kB[] = {0, 1}, kC[] = {1, 2, 4, 5, 6}, kD[] = {3, 2};
    // Head 7 is offered only on request and only for facings 1, 2 and 6, in half of the calls. For
    // other facings the request changes nothing and costs no random draw.
    if (alternative && (facing == 1 || facing == 2 || facing == 6) && Random(2) != 0) return 7;
    const int32_t* list = kD;
    int32_t size = 2;
    // Chooses between two lists before choosing within one, so a head in both lists comes up more
    // often. For facing 0, {0, 3} and {0, 1} give head 0 half the time and heads 3 and 1 a quarter
    // each.
    auto pick = [&](const int32_t* first, int32_t firstSize, const int32_t* second,
                    int32_t secondSize) {
        const bool useFirst = Random(2) != 0;
        list = useFirst ? first : second;
        size = useFirst ? firstSize : secondSize;
    };
    switch (facing) {
    case 0:
        pick(kA, 2, kB, 2);
        break;
    case 1:
        pick(kC, 5, kB, 2);
        break;
    case 2:
        pick(kC, 5, kD, 2);
        break;
    case 3:
        pick(kA, 2, kD, 2);
        break;
    case 4:
        // Facings 4 and 5 set only the list, because size already starts at 2. A longer list here
        // would need its size set too, as facing 6 does.
        list = kA;
        break;
    case 5:
        list = kB;
        break;
    case 6:
        list = kC;
        size = 5;
        break;
    default:
        // Facing 7 and values outside the range use the starting list {3, 2}.
        break;
    }
    return list[Random(size)];
}

bool CAnimationTable::HeadSuitsFacing(int32_t head, int32_t facing) {
    switch (facing) {
    case -1:
        // FacingOfBodyCell returns -1 for cells without a direction, and any head goes with those.
        return true;
    case 0:
        return head == 0 || head == 1 || head == 3;
    case 3:
        return head == 0 || head == 2 || head == 3;
    case 2:
        return head == 2 || (head >= 4 && head <= 7);
    case 1:
    case 5:
    case 6:
        return head == 1 || head == 2 || (head >= 4 && head <= 7);
    default: // 4, 7 and above
        // No head counts as fitting here, so a frame with head -1 picks a new one whenever the
        // facing changes to 4 or 7.
        return false;
    }
}

int32_t CAnimationTable::ResolveHeadForFacing(int32_t head, int32_t facing) {
    // A real head passes through unchanged. Any negative value becomes a pick, and only -3 allows
    // head 7 among the choices.
    return head < 0 ? PickHeadForFacing(facing, head == -3) : head;
}

int32_t CAnimationTable::FacingOfBodyCell(int32_t cell) {
    // Walking cells come in groups of eight per direction: cell 19 gives 19 / 8 = 2.
    if (cell >= 0 && cell < 32) return cell / 8;
    if (cell >= 32 && cell <= 35) return 3;
    if (cell >= 36 && cell <= 39) return 4;
    if (cell >= 46 && cell <= 48) return 6;
    switch (cell) {
    case 42:
        return 0;
    case 43:
        return 1;
    case 44:
        return 2;
    case 45:
        return 3;
    default: // 40, 41 and anything outside the action cells
        return -1;
    }
}

int32_t CAnimationTable::FacingOfHeadCell(int32_t cell) {
    static const int32_t kFacings[] = {0, 1, 2, 3, 1, 6, 2};
    // Several heads share a facing, so this cannot be reversed: heads 1 and 4 both give 1. Heads
    // from 7 on give -1.
    return cell >= 0 && cell < 7 ? kFacings[cell] : -1;
}

int32_t CAnimationTable::TurnBodyCellToFacing(int32_t cell, int32_t facing) {
    // Only the first direction's cells are turned. A cell that already has a direction, or a pose,
    // comes back as it is.
    if (cell < 0 || cell > 7 || facing < 0) return cell;
    // Cell 3 with facing 2 becomes 19. The sum is 64-bit because eight times a large facing would
    // overflow 32 bits, and a result past the table returns the original cell.
    const int64_t turned = int64_t{cell} + 8 * int64_t{facing};
    return turned < kBodyCellCount ? static_cast<int32_t>(turned) : cell;
}

// Overwrites the attach points of both tables, including any edits, and so has to run before
// animpts.dat is read.
void CAnimationTable::SetDefaultAttachPoints() {
    int32_t heights[2][2]; // [variant][walking, actions]
    for (int32_t variant = 0; variant < 2; ++variant) {
        heights[variant][0] = SheetCellHeight(BodySheet(0, variant));
        heights[variant][1] = SheetCellHeight(BodySheet(32, variant));
    }
    for (int32_t cell = 0; cell < kBodyCellCount; ++cell) {
        BodyAttachEntry& entry = bodies_[cell];
        entry.blockCount = 2;
        for (int32_t variant = 0; variant < 2; ++variant) {
            const int32_t h = heights[variant][cell < 32 ? 0 : 1];
            // The anchor lies 10 pixels less than the cell height down: a height of 100 gives (28,
            // 90). Cell 49 is on the big sheet and has fixed points, so its height is not used.
            const mwkPoint anchor = cell == 49 ? mwkPoint(85, 145) : mwkPoint(28, h - 10);
            FillBlock(entry.blocks[variant][0], DefaultNeck(cell), anchor);
            // The second block is only reset. It gets no default points here and no sheet from
            // SetBlockSheets; its contents can come from animpts.dat.
            entry.blocks[variant][1] = AttachPointBlock();
        }
    }
    for (int32_t variant = 0; variant < 2; ++variant)
        for (int32_t head = 0; head < kHeadCellCount; ++head)
            FillBlock(heads_[variant][head], {0, 0},
                      head < 8 ? mwkPoint(20, 27) : mwkPoint(44, 60));
    SetBlockSheets();
}

// Sets the sheet and column of the first blocks and heads from the cell table, leaving points and
// second blocks alone. It can be called again at any time.
void CAnimationTable::SetBlockSheets() {
    for (int32_t variant = 0; variant < 2; ++variant) {
        for (int32_t cell = 0; cell < kBodyCellCount; ++cell) {
            AttachPointBlock& block = bodies_[cell].blocks[variant][0];
            block.sheet = BodySheet(cell, variant);
            block.column = BodyColumn(cell, variant);
        }
        for (int32_t head = 0; head < kHeadCellCount; ++head) {
            heads_[variant][head].sheet = HeadSheet(head, variant);
            heads_[variant][head].column = HeadColumn(head, variant);
        }
    }
}

bool CAnimationTable::ReadAnimsFile(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < kAnimsHeaderSize) return false;
    const int32_t byteCount = mwkGetI32(bytes.data());
    const int32_t count = mwkGetI32(bytes.data() + 4);
    // Checked before the count is multiplied or used as a size, so the product below cannot
    // overflow and the vector stays small.
    if (count < 0 || count > kMaxAnimations) {
        LogMessage(GetLog(), "anims.dat refused: %d animations, the table holds %d", count,
                   kMaxAnimations);
        return false;
    }
    // The two header fields must agree: at 236 bytes a record, 10 animations need a byte count of
    // 2360.
    if (byteCount != count * kAnimationRecordSize) return false; // not this table's file
    if (bytes.size() < static_cast<size_t>(kAnimsHeaderSize + byteCount)) {
        LogMessage(GetLog(), "anims.dat refused: %d animations promised, %d bytes of them there",
                   count, static_cast<int32_t>(bytes.size() - kAnimsHeaderSize));
        return false;
    }
    // Records are decoded and checked in a separate vector, so one bad record refuses the file and
    // the table keeps what it had.
    std::vector<AnimationRecord> read(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        DecodeRecord(bytes.data() + kAnimsHeaderSize + i * kAnimationRecordSize,
                     read[static_cast<size_t>(i)]);
        if (!CheckRecord(read[static_cast<size_t>(i)], i)) return false;
    }
    std::copy(read.begin(), read.end(), records_);
    // The file's count replaces the old one, even if it is lower than the built-in count. Records
    // above it stay in the array but can no longer be reached.
    count_ = count;
    return true;
}

bool CAnimationTable::ReadAttachPointsFile(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4) return false;
    const int32_t size1 = mwkGetI32(bytes.data());
    if (size1 < 0 || size1 > kBodyAttachTableSize) {
        // The rest of the file would be read from the wrong place.
        LogMessage(GetLog(), "animpts.dat refused: a body table of %d bytes, at most %d fit", size1,
                   kBodyAttachTableSize);
        return false;
    }
    // A short table or file replaces the bytes it holds from the table's start.
    std::vector<uint8_t> image(kBodyAttachTableSize);
    // The current table is written out in file form, the file's bytes go over its start, and the
    // result is decoded again. With a size of 1956 only cell 0 changes.
    PutBodyTable(image.data(), bodies_);
    const size_t there = bytes.size() - 4;
    // Copies no more than the file really holds, even if its size field promises more.
    std::memcpy(image.data(), bytes.data() + 4, std::min(static_cast<size_t>(size1), there));
    GetBodyTable(image.data(), bodies_);

    const size_t at = 4 + static_cast<size_t>(size1);
    // The head table follows the body bytes at the promised size. If it is absent or has another
    // size, the body points just read stay in force, the heads keep theirs, and the result is
    // still true.
    if (bytes.size() < at + 4 || mwkGetI32(bytes.data() + at) != kHeadAttachTableSize) return true;
    image.assign(kHeadAttachTableSize, 0);
    PutHeadTable(image.data(), heads_);
    std::memcpy(image.data(), bytes.data() + at + 4,
                std::min(static_cast<size_t>(kHeadAttachTableSize), bytes.size() - at - 4));
    GetHeadTable(image.data(), heads_);
    return true;
}

std::vector<uint8_t> CAnimationTable::BuildAnimsFile() const {
    std::vector<uint8_t> out(kAnimsHeaderSize + static_cast<size_t>(count_) * kAnimationRecordSize);
    // The byte count leaves out the 8-byte header, which is what ReadAnimsFile compares it with.
    mwkPutI32(out.data(), count_ * kAnimationRecordSize);
    mwkPutI32(out.data() + 4, count_);
    for (int32_t i = 0; i < count_; ++i)
        EncodeRecord(out.data() + kAnimsHeaderSize + i * kAnimationRecordSize, records_[i]);
    return out;
}

std::vector<uint8_t> CAnimationTable::BuildAttachPointsFile() const {
    std::vector<uint8_t> out(kAttachPointsFileSize);
    mwkPutI32(out.data(), kBodyAttachTableSize);
    PutBodyTable(out.data() + 4, bodies_);
    mwkPutI32(out.data() + 4 + kBodyAttachTableSize, kHeadAttachTableSize);
    // The heads start after both size fields and the body table, hence the 8.
    PutHeadTable(out.data() + 8 + kBodyAttachTableSize, heads_);
    return out;
}

void LoadAnimations() {
    CAnimationTable& table = GetAnimationTable();
    // The defaults come first because a short animpts.dat replaces only part of the tables. If a
    // file is absent or refused, the defaults and the records already in the table stay.
    table.SetDefaultAttachPoints();
    std::vector<uint8_t> bytes;
    if (plat::ReadFilePrefix(AssetPath("anims.dat"),
                             kAnimsHeaderSize + kMaxAnimations * kAnimationRecordSize, bytes))
        table.ReadAnimsFile(bytes);
    bytes.clear();
    if (plat::ReadFilePrefix(AssetPath("animpts.dat"), kAttachPointsFileSize, bytes))
        table.ReadAttachPointsFile(bytes);
    // Reading animpts.dat also brings in sheets and columns. This puts the first blocks and heads
    // back on the cell table's values, so the file decides their points but not their pictures.
    table.SetBlockSheets();
}

bool SaveAnimations(std::string* why) {
    const CAnimationTable& table = GetAnimationTable();
    // Both files are built in memory before either is written, so they describe the same state of
    // the table.
    const std::vector<uint8_t> points = table.BuildAttachPointsFile();
    const std::vector<uint8_t> anims = table.BuildAnimsFile();
    const std::string pointsPath = AssetPath("animpts.dat");
    const std::string animsPath = AssetPath("anims.dat");
    // Logs the reason, hands it over if the caller asked for it, and returns false so that each
    // failure can be a single return.
    auto fail = [why](const std::string& text) {
        LogMessage(GetLog(), "%s", text.c_str());
        if (why) *why = text;
        return false;
    };
    if (pointsPath.empty() || animsPath.empty()) return fail("no assets folder to write to");

    // The old animpts.dat, so that a failed anims.dat does not leave the pair half new.
    std::vector<uint8_t> oldPoints;
    plat::FileError error;
    constexpr size_t kKeepAtMost = size_t{1} << 22; // far past any table of ours
    const bool hadPoints = plat::ReadFilePrefix(pointsPath, kKeepAtMost, oldPoints, &error);
    // An absent file is normal on a first save. One that exists but cannot be read stops the save,
    // because there would be nothing to put back later.
    if (!hadPoints && !error.Missing())
        return fail("animpts.dat cannot be read before it is replaced: " + error.Reason());

    if (!plat::WriteFileReplacing(pointsPath, {{points.data(), points.size()}}, &error))
        return fail("animpts.dat not written: " + error.Reason());
    if (plat::WriteFileReplacing(animsPath, {{anims.data(), anims.size()}}, &error)) return true;
    // The reason is put into words before the rollback. If there was no earlier animpts.dat,
    // undoing means deleting the new one.
    std::string text = "anims.dat not written: " + error.Reason();
    const bool restored =
        hadPoints ? plat::WriteFileReplacing(pointsPath, {{oldPoints.data(), oldPoints.size()}})
                  : plat::RemoveFile(pointsPath);
    if (!restored) text += "; animpts.dat is the new one";
    return fail(text);
}

float WalkingAnimationSpeed(int32_t vx, int32_t vy) {
    // Widened to 64 bits because the absolute value of the lowest int32 does not fit in 32, nor
    // does the sum of two large speeds.
    const int64_t total = std::abs(int64_t{vx}) + std::abs(int64_t{vy});
    // Faster movement gives a smaller divisor: a total of 0 gives 75 / 15 + 7 = 12 and a speed of
    // 1/12, and 75 gives 1/7. Totals 180 to 194 give 0, which is caught below, and from 195 on the
    // result is negative, which SetAnimationSpeed turns into 1.
    const int64_t d = (75 - total) / 15 + 7;
    return d == 0 ? 1.0f : 1.0f / static_cast<float>(d);
}

// ---------------------------------------------------------------------------------------------
// The player

void CAnimationPlayer::PlayAnimation(int32_t index, bool reverse, float speed) {
    const CAnimationTable& table = GetAnimationTable();
    // An unknown index or a record without frames leaves the player idle, and AdvanceAnimation
    // then changes nothing.
    index_ = table.GetAnimationFrameCount(index) > 0 ? index : -1;
    time_ = 0.0f;
    // No normal start gives frame -1, so the first advance shows a frame even at speed 0, where
    // the number stays 0.
    lastFrame_ = -1;
    // Zero means the record's own speed, so zero cannot be forced from here; SetAnimationSpeed
    // accepts it.
    speed_ = speed != 0.0f ? speed : table.GetAnimationSpeed(index);
    reverse_ = reverse ? 1 : 0;
    justStarted_ = 1;
}

void CAnimationPlayer::PlayAnimationByName(const char* name, bool reverse, float speed) {
    // FindAnimation gives -1 for a null or unknown name, and that stops the player instead of
    // leaving the previous animation running.
    PlayAnimation(GetAnimationTable().FindAnimation(name), reverse, speed);
}

void CAnimationPlayer::SetAnimationSpeed(float speed) {
    // Only the speed changes, so a walk can speed up or slow down without starting its cycle
    // again.
    speed_ = speed < 0.0f ? 1.0f : speed;
}

std::string CAnimationPlayer::Dump() const {
    mwkDump d;
    d.Field("index", index_).Field("time", time_).Field("speed", speed_);
    d.Field("reverse", reverse_).Field("lastFrame", lastFrame_).Field("justStarted", justStarted_);
    return d.Text();
}

void CAnimationPlayer::AdvanceAnimation(int32_t& body, int32_t& head, int32_t& facing) {
    if (index_ == -1) return;
    time_ += speed_;
    // Rounds the time, so the first frame lasts about half as long as the rest: at 1/14 the number
    // becomes 1 after about 7 calls and then rises every 14.
    const int32_t k = TruncWithin(time_ + 0.5f, kFrameLimit);
    // Evaluating only on a new number makes the random choices happen once per frame and not on
    // every call. A finished one-shot still gets new numbers, so a random head on its last frame
    // can go on changing.
    if (k == lastFrame_) return;
    lastFrame_ = k;
    GetAnimationTable().EvaluateAnimationFrame(index_, k, justStarted_ != 0, reverse_ != 0, body,
                                               head, facing);
    // Cleared only after a frame has been evaluated, so the forced random picks of a start apply
    // to the first frame shown.
    justStarted_ = 0;
}
