/*
 * Runs the stream's blockage, the water it gives the pond and the keystone work that completes the
 * puzzle. Hotspots start the two villager behaviours, and Work applies finished labour to the
 * state and blockage. GetWaterClass derives the water from those two fields, and drawing, the
 * keystone hotspot and the soap puzzle all depend on it. A change of class or of completion
 * rebuilds the island's ambience, with the last key remembered to avoid repeats. Pictures are held
 * between LoadGraphics and ReleaseGraphics, apart from the tribe's state.
 */
#include "progression/stream.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "engine/mwk_dump.h"
#include "engine/mwk_image.h"
#include "engine/mwk_random.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/status_line.h"
#include "ids/behavior_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/job_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "ids/trophy_ids.h"
#include "ids/work_result_ids.h"
#include "progression/puzzle_object_layouts.h"
#include "progression/tips.h"
#include "progression/trophies.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_traits.h"
#include "world/draw_queue.h"
#include "world/effects.h"
#include "world/island_world.h"

namespace {

using hotspot::HoverName;

constexpr int32_t kDrawKindPuzzle = 6;
constexpr int32_t kDrawY = 1040;
constexpr int32_t kWalk = 100;
constexpr int32_t kCelebrateStream = 39;
constexpr int32_t kHotspotParam = 6;
// Both the place where the suds are drawn and the origin from which bubble positions are counted.
constexpr mwkPoint kSudsPoint(455, 725);

// Its constructor registers the behaviours and hotspots below, whose functions then reach the
// stream through this same object.
CPuzzleStream g_stream;

void ClearingStream(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    // The caption is chosen when the behaviour starts. With no debris left the villager still
    // makes the whole trip, under the caption for keeping the stream clear.
    v.SetCaptionById(g_stream.GetBlockage() > 0 ? eSayClearingDebris : eSayKeepingStreamClear);
    q.QueueWalkToZone(eSpotDebris, kWalk, false);
    q.QueueWork(3);
    q.QueueSkillTraining(eSkillBuilding);
    q.QueuePlaySound(eSound_TearingBranches, 1.0f, 2);
    q.QueueBend(2);
    q.QueueTakeItem(eItemFirewood);
    q.QueueStopSounds();
    // The dropping place is picked once, as the queue is built, and varies a little so that
    // villagers do not all put debris on the same spot.
    const int32_t x = 1530 + Random(20);
    const int32_t y = 482 + Random(20);
    q.QueueWalkToXY(x, y, kWalk, false);
    q.QueueBend(2);
    q.QueuePlaySound(eSound_DirtCrunch2, 1.0f, 2);
    q.QueuePutItemBack();
    q.QueueStopSounds();
    // Queued last, so a trip whose queue is cleared early never reports its work.
    q.QueueWorkResult(eWorkStreamKeystone);
    v.BeginActions();
}

void SettingKeystone(CVillager& v, const BehaviorArgument*) {
    CActionQueue& q = v.actions;
    v.SetCaptionById(eSayInstallKeystone);
    q.QueueBend(2);
    q.QueuePlaySound(eSound_Stoneb, 1.0f, 2);
    q.QueueTakeItem(eItemKeystone);
    q.QueueWalkToZone(eSpotHoleInGround, kWalk, false);
    q.QueueWork(2);
    q.QueueBend(3);
    q.QueuePlaySound(eSound_Stoneb, 1.0f, 2);
    q.QueueWorkResult(eWorkStreamDebris);
    q.QueuePutItemBack();
    v.BeginActions();
}

bool StreamHotspot(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        // The job is assigned as well as the behaviour started, so the villager's assignment
        // outlasts this one trip.
        v->physiology.SetAssignedJob(eJobStreamDebris);
        v->StartBehavior(eBehaviorClearingDebris, nullptr);
    } else if (mode == eHotspotHover) {
        // State 1 means the debris was fully cleared once, so whatever blocks the stream now has
        // come back.
        const bool returning = g_stream.GetState() == 1 || g_stream.IsRestored();
        HoverName(*v, returning ? eSaySeesBlockageReturning : eSaySeesBlockage);
    } else {
        GetStatusLine().SetStatusText(eSayPercentBlocked, g_stream.GetBlockage());
    }
    return true;
}

bool KeystoneHotspot(int32_t mode, CVillager* v) {
    if (mode == eHotspotDrop) {
        // These drops are swallowed without a message: the puzzle is done, the pond is dry, or
        // somebody is already setting the keystone. The last test keeps two villagers from doing
        // the same job.
        if (g_stream.IsRestored() || GetPondWaterClass() == 0 ||
            GetVillagerManager().AnyInBehavior(eBehaviorInstallingKeystone))
            return true;
        const bool builder =
            VillagerSkills::IsAdept(static_cast<int32_t>(v->skills.skill[eSkillBuilding]));
        const bool thinker =
            VillagerSkills::IsAdept(static_cast<int32_t>(v->skills.skill[eSkillResearch]));
        if (builder && thinker) {
            v->StartBehavior(eBehaviorInstallingKeystone, nullptr);
        } else {
            // Both skills are required. A builder without research is told he is not smart enough;
            // anyone who is not an adept builder hears that the stone is too heavy, whatever the
            // research skill.
            hotspot::Confuse(*v, builder ? eSayNotSmartEnuf : eSayTooHeavy);
        }
        return true;
    }
    if (mode == eHotspotHover) {
        // Before the first full clearing, and again after the puzzle is complete, the hover is
        // left unhandled and the keystone is not named.
        if (g_stream.GetState() < 1 || g_stream.IsRestored()) return false;
        HoverName(*v, eSaySeesKeystone);
        return true;
    }
    return false;
}

// Takes 64 bits so that a caller can add two 32-bit values without overflow before the limits are
// applied.
int32_t Clamp100(int64_t v) {
    return v < 0 ? 0 : v > 100 ? 100 : static_cast<int32_t>(v);
}

} // namespace

CPuzzleStream::CPuzzleStream() {
    RegisterPuzzle(this, ePuzzleStreamRestored, 1);
    GetBehaviorTable().RegisterBehavior(eBehaviorClearingDebris, ClearingStream);
    GetBehaviorTable().RegisterBehavior(eBehaviorInstallingKeystone, SettingKeystone);
    GetHotspotTable().RegisterHotspot(eHotspotStream, StreamHotspot, kHotspotParam,
                                      eHotspotAdultsOnly);
    GetHotspotTable().RegisterHotspot(eHotspotKeystone, KeystoneHotspot, kHotspotParam,
                                      eHotspotAdultsOnly);
    Reset();
}

// Renews only the tribe's part of the object: state 0, blockage 100, ambience key -1. The held
// pictures lie outside it and stay loaded.
void CPuzzleStream::Reset() {
    RenewTribeState<StreamTribeState>(*this);
}

bool CPuzzleStream::Check(const uint8_t* data) const {
    return PuzzleObjectLayouts::kStream.CheckBytes(data);
}

int32_t CPuzzleStream::Load(const uint8_t* data) {
    if (LoadByLayout(PuzzleObjectLayouts::kStream, *this, data) < 0) return -1;
    // A real key lies in 0..5, so -1 matches none and the next unit of work rebuilds the ambience
    // for the loaded stream. A refused load returns before this.
    ambienceKey_ = -1;
    return kStreamSaveSize;
}

int32_t CPuzzleStream::Save(uint8_t* out, int32_t room) {
    return SaveByLayout(PuzzleObjectLayouts::kStream, *this, out, room);
}

bool CPuzzleStream::IsRestored() const {
    return IsPuzzleComplete(ePuzzleStreamRestored);
}

int32_t CPuzzleStream::GetWaterClass() const {
    // State 0 outranks the percentage: on a new stream, clearing from 100 down to 50 still gives
    // no water, and it first flows when the blockage reaches 0. After that 75 gives class 2, 76
    // and 95 give class 1, and 96 gives class 0.
    if (state_ == 0 || blockage_ >= 96) return 0;
    return blockage_ < 76 ? 2 : 1;
}

void CPuzzleStream::ChangeBlockage(int32_t n) {
    const int32_t before = GetWaterClass();
    blockage_ = Clamp100(static_cast<int64_t>(blockage_) + n);
    // With state 1, going from 75 to 77 drops the class from 2 to 1 and rebuilds; going from 77 to
    // 79 stays in class 1 and does not.
    if (GetWaterClass() != before) RebuildAmbience();
}

void CPuzzleStream::Work(int32_t kind) {
    if (kind == 1) {
        // The keystone counts only once the debris has been fully cleared; before that the work is
        // ignored.
        if (state_ != 1) return;
        // Advanced before the key is computed below, so completing the puzzle changes the key even
        // when the water class stays the same.
        AdvancePuzzle(ePuzzleStreamRestored);
    } else {
        --blockage_;
        AddAchievementProgress(eAchievementCivilEngineer, 1);
        // The floor also covers work on a stream that is already clear: 0 goes to -1 and is put
        // back to 0.
        if (blockage_ <= 0) {
            blockage_ = 0;
            // Later debris raises only the blockage; nothing in Work or ChangeBlockage returns the
            // state to 0.
            state_ = 1;
            AddAchievementProgress(eAchievementPlumber, 1);
        }
    }
    // The ambience reads the stream only through its water class and the puzzle: a unit that
    // changes neither leaves it as the last rebuild made it.
    const int32_t key = GetWaterClass() * 2 + (IsRestored() ? 1 : 0);
    if (key != ambienceKey_) RebuildAmbience();
}

void CPuzzleStream::RebuildAmbience() {
    // The class takes the upper part and completion the lowest bit: class 1 gives 2 unrestored and
    // 3 restored. Storing it here also covers rebuilds from ChangeBlockage, so Work does not
    // repeat them.
    ambienceKey_ = GetWaterClass() * 2 + (IsRestored() ? 1 : 0);
    RebuildIslandAmbience(false);
}

void CPuzzleStream::OnComplete() {
    ApplyProgressToMap();
    GetVillagerManager().AllCelebrate(kCelebrateStream);
    QueueTip(eTipPuzzleStreamRestored, eSceneIsland, true);
}

void CPuzzleStream::LoadGraphics() {
    CImageBank* bank = GetImageBank();
    if (!bank) return;
    // The twelve section ids must stay consecutive from eImage_StreamSection2Reduced, because
    // DrawEntry finds a picture by its id's distance from that one. The six tree ids must run on
    // in the same way.
    for (int32_t i = 0; i < 12; ++i)
        sections_[i].Take(static_cast<ImageId>(eImage_StreamSection2Reduced + i));
    images_[0].Take(eImage_MossyDecalLarge);
    images_[1].Take(eImage_SpecialCorkRock);
    images_[2].Take(eImage_SpecialCorkRockInGround);
    bush_.Take(eImage_Rosterbush);
    for (int32_t i = 0; i < 6; ++i)
        tree_[i].Take(static_cast<ImageId>(eImage_TreeState00 + i));
    newBranch_.Take(eImage_TreeNewbranch);
    holeClosed_.Take(eImage_HoleClosed);
    suds_.Take(eImage_Suds);
}

// Mirrors LoadGraphics: a picture field added there needs letting go here too.
void CPuzzleStream::ReleaseGraphics() {
    for (CHeldImage& picture : sections_)
        picture.LetGo();
    for (CHeldImage& picture : images_)
        picture.LetGo();
    for (CHeldSheet& picture : tree_)
        picture.LetGo();
    for (CHeldSheet* picture : {&bush_, &newBranch_, &holeClosed_, &suds_})
        picture->LetGo();
}

// Queues three parts at the same y but on different layers: 1 the stream and its debris, 2 the
// tree, 3 the suds.
void CPuzzleStream::QueueDraws() {
    AddToDrawQueue(kDrawKindPuzzle, ePuzzleStreamRestored + (1 << 16), 0, kDrawY);
    AddToDrawQueue(kDrawKindPuzzle, ePuzzleStreamRestored + (2 << 16), 4, kDrawY);
    AddToDrawQueue(kDrawKindPuzzle, ePuzzleStreamRestored + (3 << 16), 1, kDrawY);
}

void CPuzzleStream::DrawEntry(int32_t word) {
    // Undoes the packing in QueueDraws: an id plus (2 << 16) gives part 2.
    const int32_t part = (word >> 16) & 0xFF;
    const int32_t cls = GetWaterClass();
    const bool complete = IsRestored();
    auto section = [this](int32_t image) {
        return sections_[image - eImage_StreamSection2Reduced];
    };
    if (part == 1) {
        DrawAtWorldPosition(section(eImage_StreamSection1), 1426, 3, 1.0f);
        struct Debris {
            int32_t above, frame, x, y;
        };
        static constexpr Debris kDebris[] = {{0, 2, 1491, 295},  {0, 7, 1500, 303},
                                             {30, 8, 1460, 314}, {50, 3, 1446, 303},
                                             {75, 5, 1426, 303}, {85, 6, 1446, 283}};
        // Each piece shows while the blockage is above its own threshold, so the heap shrinks as
        // work goes on: 100 shows all six, 60 shows four, and 0 shows none.
        for (const Debris& d : kDebris)
            if (blockage_ > d.above) DrawFrameAtWorldPosition(bush_, d.x, d.y, d.frame, 1.0f);
        if (!complete && !GetVillagerManager().AnyInBehavior(eBehaviorEating))
            DrawAtWorldPosition(images_[1], 1780, 807, 1.0f);
        if (!complete) DrawAtWorldPosition(images_[0], 781, 929, 1.0f);
        if (cls == 1) DrawAtWorldPosition(section(eImage_StreamSection2Reduced), 632, 300, 1.0f);
        if (cls == 2) DrawAtWorldPosition(section(eImage_StreamSection2Strong), 639, 295, 1.0f);
        // Only a restored stream runs on into sections 3 and 4. Until then any water is drawn
        // ending at the hole, with the same picture for classes 1 and 2.
        if (complete) {
            DrawAtWorldPosition(images_[2], 609, 574, 1.0f);
            if (cls == 0) {
                DrawAtWorldPosition(section(eImage_StreamSection1Waterfall), 1520, 310, 1.0f);
            } else if (cls == 1) {
                DrawAtWorldPosition(section(eImage_StreamSection3Reduced), 420, 556, 1.0f);
                DrawAtWorldPosition(section(eImage_StreamSection4Reduced), 0, 736, 1.0f);
            } else {
                DrawAtWorldPosition(section(eImage_StreamSection3Strong), 420, 554, 1.0f);
                DrawAtWorldPosition(section(eImage_StreamSection4Strong), 0, 620, 1.0f);
            }
        } else if (cls == 0) {
            DrawAtWorldPosition(section(eImage_StreamSection1Waterfall), 1520, 309, 1.0f);
        } else {
            DrawAtWorldPosition(section(eImage_StreamSection2StrongHole), 600, 551, 1.0f);
        }
    } else if (part == 2) {
        CGameState* game = GetGameState();
        int32_t stage = game ? game->GetProgressStage() : 0;
        // The stage indexes the six tree pictures, so it is held to 0..5. Without a game the tree
        // is drawn at stage 0.
        stage = stage < 0 ? 0 : stage > 5 ? 5 : stage;
        DrawFrameAtWorldPosition(tree_[stage], 510, -90, 0, 1.0f);
        if (stage == 5) DrawFrameAtWorldPosition(newBranch_, 1031, 417, 0, 1.0f);
        if (IsPuzzleComplete(ePuzzlePurifyTree))
            DrawFrameAtWorldPosition(holeClosed_, 951, 420, 0, 1.0f);
        // Steps done out of three: with one step left, leis is 2 and the left and centre ones are
        // drawn.
        const int32_t leis = 3 - GetPuzzleStepsLeft(ePuzzleDecorateTree);
        CImageBank* bank = GetImageBank();
        if (bank && leis >= 1) DrawAtWorldPosition(bank->GetImage(eImage_LeiLeft), 728, 292, 1.0f);
        if (bank && leis >= 2)
            DrawAtWorldPosition(bank->GetImage(eImage_LeiCenter), 826, 288, 1.0f);
        if (bank && leis >= 3) DrawAtWorldPosition(bank->GetImage(eImage_LeiRight), 955, 310, 1.0f);
    } else if (part == 3) {
        // Suds need a restored stream, class 2 water and the timed state that soap dropped in the
        // pond starts.
        if (!complete || cls <= 1 || !IsTimedStateActive(eTimedStateSoapInPond)) return;
        DrawFrameAtWorldPosition(suds_, kSudsPoint.x, kSudsPoint.y, 0, 1.0f);
        // Rolled at each draw, so about one draw in five goes on to try a bubble. The picture is
        // tested here because the next lines use it directly.
        if (Random(1000) >= 200 || !suds_) return;
        mwkRect r;
        suds_->GetFrameRect(0, &r);
        const int32_t x = Random(r.Width());
        const int32_t y = Random(r.Height());
        // A random point on a transparent part of the picture gives no bubble, which keeps bubbles
        // within the shape of the suds.
        if (suds_->IsFrameOpaqueAt(0, x, y))
            SpawnEffect(eEffectBubble, kSudsPoint.x + x - 10, kSudsPoint.y + y - 10, 1, false, 0, 6,
                        false);
    }
}

CPuzzleStream& GetPuzzleStream() {
    return g_stream;
}

int32_t GetPondWaterClass() {
    return g_stream.GetWaterClass();
}

std::string CPuzzleStream::Dump() const {
    mwkDump d;
    d.Field("state", state_).Field("blockage", blockage_).Field("ambienceKey", ambienceKey_);
    // Pictures are dumped by id. The arrays below take their lengths from the fields, so resizing
    // a field needs no change here.
    const auto id = [](const auto& held) { return held.GetId(); };
    ImageId images[std::extent_v<decltype(images_)>], trees[std::extent_v<decltype(tree_)>];
    ImageId sections[std::extent_v<decltype(sections_)>];
    std::transform(std::begin(images_), std::end(images_), images, id);
    std::transform(std::begin(tree_), std::end(tree_), trees, id);
    std::transform(std::begin(sections_), std::end(sections_), sections, id);
    d.Field("images", images).Field("bush", bush_.GetId()).Field("tree", trees);
    d.Field("newBranch", newBranch_.GetId()).Field("holeClosed", holeClosed_.GetId());
    d.Field("suds", suds_.GetId()).Field("sections", sections);
    return d.Text();
}
