/*
 * Runs the 80-entry action queue of one villager. Builders fill an entry and push it, then
 * StartCurrentAction stamps the head's end time and begins its pose, animation or movement.
 * ContinueCurrentAction carries on movement and also runs the instant types, which do their work
 * there rather than at the start. The end time of the head links these steps: handlers mark it
 * finished, IsActionExpired reads it and PopAction moves the next entry up. Handlers get a
 * reference to entry 0, so work that refills the queue changes what that reference names.
 */
#include "villagers/action_queue.h"

#include <cstring>

#include "engine/mwk_dump.h"
#include "engine/mwk_saved_file.h"
#include "game/status_line.h"
#include "game/text_manager.h"
#include "ids/puzzle_ids.h"
#include "ids/text_ids.h"
#include "villagers/memorials.h"
#include "villagers/villager.h"
#include "villagers/villager_decisions.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_services.h"
#include "world/ambient_sounds.h"
#include "world/collision_map.h"
#include "world/effects.h"
#include "world/island_world.h"
#include "world/items.h"
#include "world/waypoints.h"

namespace {

// Handed to Dislikes when a type 13 jump starts. The jump arc, type 12, does not ask.
constexpr int32_t kTopicJumping = 48;

// The clock that end times are stamped with and compared to, in seconds and unsigned like endTime.
uint32_t Now() {
    return static_cast<uint32_t>(GetElapsedRealSeconds());
}

// Types whose builder stores seconds that the start turns into a stamp.
bool IsTimedType(int32_t type) {
    switch (type) {
    case eActionWander:
    case eActionPosture:
    case eActionSwim:
    case eActionDance:
    case eActionWork:
    case eActionBend:
    case eActionStayIndoors:
    case eActionShakeHead:
    case eActionMeditate:
        return true;
    default:
        // The range 33 to 44 also takes in eActionAnimation, whose animation comes from its
        // arguments and not from AnimationOfType.
        return type >= eActionCheer && type <= eActionPushups;
    }
}

// The built-in animation a plain timed type plays, or -1.
int32_t AnimationOfType(int32_t type) {
    switch (type) {
    case eActionWork:
        return eAnimWork;
    case eActionBend:
        return eAnimBend;
    case eActionCheer:
        return eAnimCheer;
    case eActionTwirlCW:
        return eAnimTwirlCW;
    case eActionTwirlCCW:
        return eAnimTwirlCCW;
    case eActionDisco:
        return eAnimDisco;
    case eActionDoTheMonkey:
        return eAnimDoTheMonkey;
    case eActionRevel:
        return eAnimRevel;
    case eActionLieDown:
        return eAnimLieDown;
    case eActionScrub:
        return eAnimScrub;
    case eActionExorcist:
        return eAnimExorcist;
    case eActionJoyTwirl:
        return eAnimJoyTwirlCW;
    case eActionPushups:
        return eAnimPushups;
    default:
        return -1;
    }
}

// The villager's pose, caption or animation; an empty queue's head leaves it standing.
bool StartPose(CVillager& v, VillagerAction& a) {
    switch (a.type) {
    case eActionNone:
        v.StartNothing();
        return true;
    case eActionCaption: {
        // The 39 bytes are copied out and closed with a zero here, so the text ends properly
        // whatever the stored bytes hold.
        char text[kActionCaptionChars + 1];
        std::memcpy(text, &a.argument[kActionCaptionFirst], kActionCaptionChars);
        text[kActionCaptionChars] = 0;
        v.SetCaption(text);
        // The caption is set at the start, so there is nothing left to continue and the entry can
        // be popped.
        a.endTime = kActionFinished;
        return true;
    }
    case eActionPosture:
    case eActionMeditate:
        // The arguments are posture kind, facing and head, in the order QueuePostureEx and
        // QueueMeditate store them.
        v.SetPosture(a.argument[0], a.argument[1], a.argument[2]);
        return true;
    case eActionShakeHead:
        v.SetPosture(a.argument[0], a.argument[1], a.argument[2]);
        v.animation.PlayAnimation(eAnimShakeHead, false, 0.0f);
        return true;
    case eActionAnimation:
        // Only the low byte counts as the reverse flag, and the speed comes back from its bit
        // pattern.
        v.animation.PlayAnimation(a.argument[0], (a.argument[1] & 0xFF) != 0,
                                  BitsFloat(a.argument[2]));
        return true;
    default:
        return false;
    }
}

// The villager's own operations that move it or keep it busy.
bool StartMove(CVillager& v, VillagerAction& a) {
    switch (a.type) {
    case eActionWander:
        v.StartWander(a);
        return true;
    case eActionWalkTo:
        v.StartWalk(a);
        return true;
    case eActionWalkRelative: {
        // The feet are read now because earlier entries may have moved the villager since
        // queueing. With feet at (300, 400), an offset of (-20, 10) becomes the target (280, 410).
        // The type stays 4, so ContinueWalkByOffset carries it on.
        const mwkPoint feet = v.GetFeetPos();
        a.argument[1] += feet.x;
        a.argument[2] += feet.y;
        v.StartWalk(a);
        return true;
    }
    case eActionSwim:
        v.StartSwim(a);
        return true;
    case eActionDance:
        v.StartDance();
        return true;
    case eActionClimb:
        v.StartClimb(a);
        return true;
    case eActionJumpArc:
        v.StartJumpArc(a);
        return true;
    case eActionJump:
        v.StartJump(a);
        return true;
    case eActionMate:
        v.StartMate();
        return true;
    case eActionStayIndoors:
        v.StartIndoors();
        return true;
    case eActionHeal:
        v.StartHeal();
        return true;
    default:
        return false;
    }
}

// Types 46 and 47 start or end their world state, once when started and again when run.
bool ChangeWorldState(const VillagerAction& a) {
    if (a.type == eActionStartWorldState)
        StartTimedState(a.argument[kActionStateArgument]);
    else if (a.type == eActionEndWorldState)
        EndTimedState(a.argument[kActionStateArgument]);
    else
        return false;
    return true;
}

// The villager's own work and what it holds.
bool RunWorkInstant(CVillager& v, VillagerAction& a) {
    const int32_t a1 = a.argument[0];
    switch (a.type) {
    case eActionSkillTraining:
        a.endTime = kActionFinished;
        TrySkillTraining(v, a1, false);
        return true;
    case eActionTakeItem:
        a.endTime = kActionFinished;
        v.SetHeldItem(a1);
        return true;
    case eActionPutItemBack:
        a.endTime = kActionFinished;
        v.SetHeldItem(kHeldNothing);
        return true;
    case eActionWorkResult:
        a.endTime = kActionFinished;
        ApplyWorkResult(v, a1);
        return true;
    default:
        return false;
    }
}

// What the player sees and hears of the villager: effects, the ground's items, its sounds and
// its message.
bool RunSightAndSoundInstant(CVillager& v, VillagerAction& a) {
    const int32_t a1 = a.argument[0];
    const int32_t a2 = a.argument[1];
    const int32_t a3 = a.argument[2];
    switch (a.type) {
    case eActionEffectAt:
        a.endTime = kActionFinished;
        SpawnEffect(a1, a2, a3, 0, false, eEffectMotionNone, 8, false);
        return true;
    case eActionEffectNearMe:
        a.endTime = kActionFinished;
        // The offset is added to the villager's position at the moment the action runs. At (120,
        // 80) an offset of (5, -30) puts the effect at (125, 50).
        SpawnEffect(a1, v.GetX() + a2, v.GetY() + a3, 0, false, eEffectMotionNone, 8, false);
        return true;
    case eActionGroundItems:
        a.endTime = kActionFinished;
        PlaceRareCollectible(false);
        return true;
    case eActionPlaySound:
        // The volume travels as float bits: 0.5 is stored as 1056964608, so the integer must not
        // be used as a number.
        v.PlayOwnSound(a1, BitsFloat(a2), a3);
        a.endTime = kActionFinished;
        return true;
    case eActionStopSounds:
        v.StopOwnSounds();
        a.endTime = kActionFinished;
        return true;
    case eActionMessage:
        // For a villager that is not selected the message is dropped, not delayed; the action
        // finishes either way.
        if (v.IsSelected()) GetStatusLine().SetStatusText(a1, -1);
        a.endTime = kActionFinished;
        return true;
    default:
        return false;
    }
}

// Marks the action finished before calling the services, so a queue changed during the call keeps
// its new head unmarked.
bool RunPuzzleInstant(CVillager& v, VillagerAction& a) {
    CVillagerActionServices& services = GetVillagerActionServices();
    const int32_t puzzle = a.argument[0];
    const int32_t argument = a.argument[1];
    switch (a.type) {
    case eActionPuzzleAction:
        a.endTime = kActionFinished;
        services.PuzzleVillagerAction(puzzle, v, argument);
        return true;
    case eActionResetPuzzle:
        a.endTime = kActionFinished;
        // The cooking pot has its own emptying call in place of the general reset.
        if (puzzle == ePuzzleCookingPot)
            services.EmptyCookingPot();
        else
            services.ResetPuzzle(puzzle);
        return true;
    case eActionRefreshPuzzle:
        a.endTime = kActionFinished;
        services.RefreshPuzzle(puzzle);
        return true;
    case eActionPuzzleCheck:
        a.endTime = kActionFinished;
        services.PuzzleVillagerCheck(puzzle, v, argument);
        return true;
    default:
        return false;
    }
}

// The dead villager leaves the island for the memorial list; without a body to bury the
// burier gives up its whole queue.
void Bury(CVillager& v, VillagerAction& a) {
    CVillager* dead = GetVillagerManager().GetVillager(a.argument[0]);
    if (!dead || !dead->IsActive() || dead->physiology.IsAlive()) {
        v.ClearActions();
        return;
    }
    dead->SetSelected(false);
    dead->SetActive(false);
    GetMemorialList().AddMemorial(*dead, v.GetIndex());
    a.endTime = kActionFinished;
}

// The behaviour replaces the whole queue, so nothing is marked finished.
void RunBehaviorStart(CVillager& v, VillagerAction& a) {
    switch (a.type) {
    case eActionStartBehavior:
        v.ClearActions();
        // The behaviour number is read after the clear. That works because ClearEntries resets
        // only type and end time; clearing the arguments as well would start behaviour 0.
        v.StartBehavior(a.argument[0], nullptr);
        break;
    case eActionStartBehaviorWithArg: {
        // The block is copied out first because the new behaviour fills the same queue and could
        // overwrite entry 0 while still reading its argument block.
        uint8_t block[kActionBlockBytes];
        std::memcpy(block, &a.argument[kActionBlockFirst], sizeof(block));
        v.ClearActions();
        v.StartBehavior(a.argument[0], block);
        break;
    }
    default:
        break;
    }
}

// The member defaults give zero arguments and an untimed end, so builders set only what differs.
VillagerAction Make(int32_t type) {
    VillagerAction action;
    action.type = type;
    return action;
}

} // namespace

// Copying the bytes avoids the undefined behaviour of reading a float through an int pointer.
// BitsFloat is the exact inverse.
int32_t FloatBits(float value) {
    int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

float BitsFloat(int32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// owner_ keeps its null default, so starting, continuing or skipping on a fresh copy does nothing
// until SetOwner is called.
CActionQueue::CActionQueue(const CActionQueue& other) {
    std::memcpy(entries, other.entries, sizeof(entries));
}

// The target keeps its own owner and takes only the entries. The self check is needed because
// memcpy must not be given overlapping memory.
CActionQueue& CActionQueue::operator=(const CActionQueue& other) {
    if (this != &other) std::memcpy(entries, other.entries, sizeof(entries));
    return *this;
}

std::string CActionQueue::Dump() const {
    mwkDump d;
    d.Each("entry", entries, [](mwkDump& entry, const VillagerAction& a) {
        entry.Field("type", a.type).Field("argument", a.argument).Field("endTime", a.endTime);
    });
    return d.Text();
}

// --- Plain operations ---

void CActionQueue::PushAction(const VillagerAction& action, bool insertFirst) {
    if (insertFirst) {
        // Runs from the back so that each entry is moved before it is overwritten; going forward
        // would spread entry 0 over the whole queue.
        for (int32_t i = kActionQueueLength - 1; i > 0; --i)
            entries[i] = entries[i - 1];
        entries[0] = action;
        return;
    }
    for (VillagerAction& entry : entries)
        if (entry.type == eActionNone) {
            entry = action;
            return;
        }
}

// Arguments are left as they were. PushAction overwrites a whole entry, so old ones do not leak
// into new actions, and RunBehaviorStart still reads them after a clear.
void CActionQueue::ClearEntries() {
    for (VillagerAction& entry : entries) {
        entry.type = eActionNone;
        entry.endTime = kActionUntimed;
    }
}

// Also works without an owner, when it only shifts the entries. Popping an empty queue leaves it
// empty.
void CActionQueue::PopAction(bool startNext) {
    if (owner_) owner_->RandomIdleLook();
    for (int32_t i = 0; i + 1 < kActionQueueLength; ++i)
        entries[i] = entries[i + 1];
    // The shift leaves a copy of the last action in the final entry, which must be emptied or it
    // would run twice.
    entries[kActionQueueLength - 1].type = eActionNone;
    entries[kActionQueueLength - 1].endTime = kActionUntimed;
    if (owner_) owner_->idleHold = 0;
    if (startNext) StartCurrentAction();
}

// Only walks and taking an item have an end state here; other types leave the villager as it is.
void CActionQueue::SkipAction() {
    if (!owner_) return;
    const VillagerAction& head = entries[0];
    switch (head.type) {
    case eActionWalkTo:
    case eActionWalkRelative:
        owner_->SetFeetPos(head.argument[1], head.argument[2]);
        break;
    case eActionTakeItem:
        owner_->SetHeldItem(head.argument[0]);
        break;
    default:
        break;
    }
}

bool CActionQueue::IsActionExpired() const {
    // An untimed head does not expire by itself, and the finished mark 1 is past once the clock
    // reads 2. A stamp of 105 is over at 106, not at 105. The head must have been started first,
    // since until then a timed action holds bare seconds.
    const uint32_t end = entries[0].endTime;
    return end != kActionUntimed && end < Now();
}

// --- Dispatch ---

void CActionQueue::StartCurrentAction() {
    if (!owner_) return;
    CVillager& v = *owner_;
    VillagerAction& a = entries[0];
    // Turns the length into a stamp: 5 seconds started at 100 gives 105. It must happen once per
    // action, because a second start would add the clock again.
    if (IsTimedType(a.type)) a.endTime += Now();
    const int32_t animation = AnimationOfType(a.type);
    if (animation >= 0) {
        v.PlayStillAnimation(animation);
        return;
    }
    // A disliked jump is dropped and the next entry started in its place, so several in a row are
    // skipped one by one. Afterwards the reference names the new head, already started, hence the
    // immediate return.
    if (a.type == eActionJump && v.Dislikes(kTopicJumping)) {
        PopAction(true);
        return;
    }
    // Each kind answers whether the type is one of its own; the others start nothing.
    if (StartPose(v, a)) return;
    if (StartMove(v, a)) return;
    // The present second as end time lets the entry expire as soon as the clock moves on, even if
    // it is not run again before then.
    if (ChangeWorldState(a)) a.endTime = Now();
}

// Types without a case go to RunInstant, including the plain timed animations, which find no
// handler there and simply wait for their end time.
void CActionQueue::ContinueCurrentAction() {
    if (!owner_) return;
    CVillager& v = *owner_;
    VillagerAction& a = entries[0];
    switch (a.type) {
    case eActionWander:
        v.ContinueWander(a);
        break;
    case eActionPosture:
    case eActionShakeHead:
        v.ContinueIdleHead();
        break;
    case eActionWalkTo:
        v.ContinueWalkToPoint(a);
        break;
    case eActionWalkRelative:
        v.ContinueWalkByOffset(a);
        break;
    case eActionPathWalk:
        v.ContinuePathWalk(a);
        break;
    case eActionSwim:
        v.ContinueSwim();
        break;
    case eActionDance:
        v.MakeDust();
        break;
    case eActionClimb:
        v.ContinueClimb(a);
        break;
    case eActionJumpArc:
        v.ContinueJumpArc(a);
        break;
    case eActionJump:
        v.ContinueJump(a);
        break;
    case eActionMate:
        v.ContinueMate();
        break;
    case eActionMeditate:
        v.ContinueMeditation();
        break;
    default:
        RunInstant(a);
        break;
    }
}

// The instant types: each marks itself finished where its order of work says, and each kind
// answers whether the type is one of its own. A type that only waits, or one outside the
// table, does nothing.
void CActionQueue::RunInstant(VillagerAction& a) {
    CVillager& v = *owner_;
    if (a.type == eActionBury) {
        Bury(v, a);
        return;
    }
    if (RunWorkInstant(v, a)) return;
    if (RunSightAndSoundInstant(v, a)) return;
    if (RunPuzzleInstant(v, a)) return;
    if (RunWorldStateInstant(a)) return;
    RunBehaviorStart(v, a);
}

bool CActionQueue::RunWorldStateInstant(VillagerAction& a) {
    if (ChangeWorldState(a)) {
        a.endTime = kActionFinished;
        return true;
    }
    if (a.type != eActionRequireWorldState) return false;
    const int32_t state = a.argument[0];
    // Marked before the queue is cleared, because the shake head then takes over entry 0 and a
    // later mark would end it at once.
    a.endTime = kActionFinished;
    // A state outside 1 to 4 counts as met and the queue goes on. Within the range, an inactive
    // state costs the villager its whole plan, which is replaced by a 2 second head shake.
    if (state >= 1 && state <= 4 && !IsTimedStateActive(state)) {
        owner_->ClearActions();
        QueueShakeHead(2, 0);
        StartCurrentAction();
    }
    return true;
}

// --- Builders ---

void CActionQueue::PushTimed(int32_t type, int32_t seconds) {
    VillagerAction action = Make(type);
    action.endTime = static_cast<uint32_t>(seconds);
    PushAction(action, false);
}

// The end time stays untimed, so the action lasts until its handler marks it finished or the queue
// changes.
void CActionQueue::PushPlain(int32_t type, int32_t a1) {
    VillagerAction action = Make(type);
    action.argument[0] = a1;
    PushAction(action, false);
}

// Speed comes first, then x and y. SkipAction reads the target from arguments 1 and 2, so this
// order must be kept.
void CActionQueue::PushWalk(int32_t x, int32_t y, int32_t speed, bool insertFirst) {
    VillagerAction action = Make(eActionWalkTo);
    action.argument[0] = speed;
    action.argument[1] = x;
    action.argument[2] = y;
    PushAction(action, insertFirst);
}

void CActionQueue::QueueWander(int32_t seconds, int32_t speed) {
    VillagerAction action = Make(eActionWander);
    action.argument[0] = speed;
    action.endTime = static_cast<uint32_t>(seconds);
    PushAction(action, false);
}

void CActionQueue::QueuePosture(int32_t seconds, int32_t postureKind) {
    QueuePostureEx(seconds, postureKind, -1, -1);
}

// Facing -1 leaves the direction to the posture kind, while the head is the caller's choice.
void CActionQueue::QueuePostureHead(int32_t seconds, int32_t postureKind, int32_t head) {
    QueuePostureEx(seconds, postureKind, -1, head);
}

void CActionQueue::QueuePostureEx(int32_t seconds, int32_t postureKind, int32_t facing,
                                  int32_t head) {
    VillagerAction action = Make(eActionPosture);
    action.argument[0] = postureKind;
    action.argument[1] = facing;
    action.argument[2] = head;
    action.endTime = static_cast<uint32_t>(seconds);
    PushAction(action, false);
}

void CActionQueue::QueueWalkTo(int32_t x, int32_t y, int32_t speed, bool insertFirst) {
    PushWalk(x, y, speed, insertFirst);
}

void CActionQueue::QueueWalkToXY(int32_t x, int32_t y, int32_t speed, bool insertFirst) {
    PushWalk(x, y, speed, insertFirst);
}

// The point is drawn while queueing, so two calls for one zone can lead to different places.
void CActionQueue::QueueWalkToZone(int32_t zone, int32_t speed, bool insertFirst) {
    const mwkPoint p = GetCollisionMap().RandomPointInZone(zone, false);
    PushWalk(p.x, p.y, speed, insertFirst);
}

void CActionQueue::QueueWalkToWaypoint(int32_t waypoint, int32_t speed, bool insertFirst) {
    const mwkPoint p = GetWaypoints().GetPoint(waypoint);
    PushWalk(p.x, p.y, speed, insertFirst);
}

// The offset counts from the waypoint, not from the villager: waypoint (100, 200) with (-10, 5)
// gives (90, 205).
void CActionQueue::QueueWalkNearWaypoint(int32_t waypoint, int32_t dx, int32_t dy, int32_t speed,
                                         bool insertFirst) {
    const mwkPoint p = GetWaypoints().GetPoint(waypoint);
    PushWalk(p.x + dx, p.y + dy, speed, insertFirst);
}

void CActionQueue::QueueWalkIntoRect(int32_t x, int32_t y, int32_t width, int32_t height,
                                     int32_t speed, bool insertFirst) {
    // A queue without an owner is treated like that of a child.
    const bool notChild = owner_ && owner_->IsNotChild();
    const mwkPoint p = GetCollisionMap().RandomFreePointInRect(x, y, width, height, notChild, true);
    PushWalk(p.x, p.y, speed, insertFirst);
}

void CActionQueue::QueueWalkIntoRectAt(int32_t x, int32_t y, int32_t width, int32_t height,
                                       int32_t speed, bool insertFirst) {
    QueueWalkIntoRect(x, y, width, height, speed, insertFirst);
}

void CActionQueue::QueueWalkRelative(int32_t dx, int32_t dy, int32_t speed) {
    VillagerAction action = Make(eActionWalkRelative);
    action.argument[0] = speed;
    action.argument[1] = dx;
    action.argument[2] = dy;
    PushAction(action, false);
}

// The text is copied into the action, so the caller's buffer may go away afterwards. A null
// pointer gives an empty caption.
void CActionQueue::QueueCaption(const char* text) {
    VillagerAction action = Make(eActionCaption);
    char bytes[kActionCaptionChars + 1] = {};
    // strnlen stops after 39 bytes, so longer text is cut by bytes and the zeroed buffer keeps its
    // terminator.
    const size_t n = text ? strnlen(text, kActionCaptionChars) : 0;
    if (n) std::memcpy(bytes, text, n);
    // The 40 bytes fill the ten arguments 9 to 18 exactly; one more would run into argument 19.
    std::memcpy(&action.argument[kActionCaptionFirst], bytes, sizeof(bytes));
    PushAction(action, false);
}

// The text is fetched now, so the caption keeps the wording that was current when it was queued.
void CActionQueue::QueueCaptionId(int32_t textId) {
    QueueCaption(GetText(textId));
}

// Goes ahead of the present head, which waits as entry 1 until the path walk is popped.
void CActionQueue::QueueWalkPath(int32_t x, int32_t y, int32_t speed) {
    VillagerAction action = Make(eActionPathWalk);
    action.argument[0] = speed;
    action.argument[1] = x;
    action.argument[2] = y;
    PushAction(action, true);
}

void CActionQueue::QueueSwim(int32_t seconds, bool onBack) {
    VillagerAction action = Make(eActionSwim);
    action.argument[0] = onBack ? 1 : 0;
    action.endTime = static_cast<uint32_t>(seconds);
    PushAction(action, false);
}

void CActionQueue::QueueDance(int32_t seconds) {
    PushTimed(eActionDance, seconds);
}
void CActionQueue::QueueSkillTraining(int32_t skill) {
    PushPlain(eActionSkillTraining, skill);
}
void CActionQueue::QueueWork(int32_t seconds) {
    PushTimed(eActionWork, seconds);
}
void CActionQueue::QueueClimb(int32_t height) {
    PushPlain(eActionClimb, height);
}

// Untimed: ContinueJumpArc gets the entry on each step and is left to bring it to an end.
void CActionQueue::QueueJumpArc(int32_t animation, int32_t height, int32_t facing, int32_t drop) {
    VillagerAction action = Make(eActionJumpArc);
    action.argument[0] = animation;
    action.argument[1] = height;
    action.argument[2] = facing;
    action.argument[3] = drop;
    PushAction(action, false);
}

// The dislike of jumping is tested when the entry starts, so queueing does not promise a jump.
void CActionQueue::QueueJump(int32_t height) {
    PushPlain(eActionJump, height);
}
void CActionQueue::QueueBend(int32_t seconds) {
    PushTimed(eActionBend, seconds);
}
void CActionQueue::QueueMate() {
    PushAction(Make(eActionMate), false);
}
void CActionQueue::QueueStayIndoors(int32_t seconds) {
    PushTimed(eActionStayIndoors, seconds);
}
void CActionQueue::QueueTakeItem(int32_t item) {
    PushPlain(eActionTakeItem, item);
}
void CActionQueue::QueuePutItemBack() {
    PushAction(Make(eActionPutItemBack), false);
}
void CActionQueue::QueueWorkResult(int32_t workId) {
    PushPlain(eActionWorkResult, workId);
}

void CActionQueue::QueueEffectAt(int32_t effectType, int32_t x, int32_t y) {
    VillagerAction action = Make(eActionEffectAt);
    action.argument[0] = effectType;
    action.argument[1] = x;
    action.argument[2] = y;
    PushAction(action, false);
}

// Keeps the offset as given; RunSightAndSoundInstant adds the position later, so the effect
// follows a villager that walks first.
void CActionQueue::QueueEffectNearMe(int32_t effectType, int32_t dx, int32_t dy) {
    VillagerAction action = Make(eActionEffectNearMe);
    action.argument[0] = effectType;
    action.argument[1] = dx;
    action.argument[2] = dy;
    PushAction(action, false);
}

void CActionQueue::QueueRespawnGroundItems() {
    PushAction(Make(eActionGroundItems), false);
}

// Lays out its arguments like a posture, since StartPose sets the posture before playing the
// shake.
void CActionQueue::QueueShakeHead(int32_t seconds, int32_t postureKind) {
    VillagerAction action = Make(eActionShakeHead);
    action.argument[0] = postureKind;
    action.argument[1] = -1;
    action.argument[2] = -1;
    action.endTime = static_cast<uint32_t>(seconds);
    PushAction(action, false);
}

void CActionQueue::QueueHeal(bool insertFirst) {
    PushAction(Make(eActionHeal), insertFirst);
}

void CActionQueue::QueuePlaySound(int32_t sound, float volume, int32_t mode) {
    VillagerAction action = Make(eActionPlaySound);
    action.argument[0] = sound;
    action.argument[1] = FloatBits(volume);
    action.argument[2] = mode;
    PushAction(action, false);
}

void CActionQueue::QueueStopSounds() {
    PushAction(Make(eActionStopSounds), false);
}
// Stores only the slot number, so whoever holds that slot when the action runs is the one
// examined.
void CActionQueue::QueueBury(int32_t slot) {
    PushPlain(eActionBury, slot);
}
void CActionQueue::QueueMessage(int32_t textId) {
    PushPlain(eActionMessage, textId);
}

void CActionQueue::QueuePuzzleAction(int32_t puzzle, int32_t argument) {
    VillagerAction action = Make(eActionPuzzleAction);
    action.argument[0] = puzzle;
    action.argument[1] = argument;
    PushAction(action, false);
}

void CActionQueue::QueueResetPuzzle(int32_t puzzle) {
    PushPlain(eActionResetPuzzle, puzzle);
}
void CActionQueue::QueueRefreshPuzzle(int32_t puzzle) {
    PushPlain(eActionRefreshPuzzle, puzzle);
}

void CActionQueue::QueuePuzzleCheck(int32_t puzzle, int32_t argument) {
    VillagerAction action = Make(eActionPuzzleCheck);
    action.argument[0] = puzzle;
    action.argument[1] = argument;
    PushAction(action, false);
}

void CActionQueue::QueueCheer(int32_t seconds) {
    PushTimed(eActionCheer, seconds);
}
void CActionQueue::QueueTwirlCW(int32_t seconds) {
    PushTimed(eActionTwirlCW, seconds);
}
void CActionQueue::QueueTwirlCCW(int32_t seconds) {
    PushTimed(eActionTwirlCCW, seconds);
}
void CActionQueue::QueueDisco(int32_t seconds) {
    PushTimed(eActionDisco, seconds);
}
void CActionQueue::QueueDoTheMonkey(int32_t seconds) {
    PushTimed(eActionDoTheMonkey, seconds);
}
void CActionQueue::QueueRevel(int32_t seconds) {
    PushTimed(eActionRevel, seconds);
}
void CActionQueue::QueueLieDown(int32_t seconds) {
    PushTimed(eActionLieDown, seconds);
}
void CActionQueue::QueueScrub(int32_t seconds) {
    PushTimed(eActionScrub, seconds);
}
void CActionQueue::QueueExorcist(int32_t seconds) {
    PushTimed(eActionExorcist, seconds);
}
void CActionQueue::QueueJoyTwirl(int32_t seconds) {
    PushTimed(eActionJoyTwirl, seconds);
}

// A timed type, although it needs its own arguments and so cannot go through PushTimed.
void CActionQueue::QueueAnimation(int32_t seconds, int32_t animation, bool reverse, float speed) {
    VillagerAction action = Make(eActionAnimation);
    action.argument[0] = animation;
    action.argument[1] = reverse ? 1 : 0;
    action.argument[2] = FloatBits(speed);
    action.endTime = static_cast<uint32_t>(seconds);
    PushAction(action, false);
}

void CActionQueue::QueuePushups(int32_t seconds) {
    PushTimed(eActionPushups, seconds);
}

// The state goes in argument 0 here, unlike the start and end actions, which use argument 19.
void CActionQueue::QueueRequireWorldState(int32_t state) {
    PushPlain(eActionRequireWorldState, state);
}

void CActionQueue::QueueStartWorldState(int32_t state) {
    VillagerAction action = Make(eActionStartWorldState);
    action.argument[kActionStateArgument] = state;
    PushAction(action, false);
}

void CActionQueue::QueueEndWorldState(int32_t state) {
    VillagerAction action = Make(eActionEndWorldState);
    action.argument[kActionStateArgument] = state;
    PushAction(action, false);
}

// The posture is fixed at kind 2 with head 5, and only the length varies. Its own type makes
// ContinueMeditation run in place of the idle head movement.
void CActionQueue::QueueMeditate(int32_t seconds) {
    VillagerAction action = Make(eActionMeditate);
    action.argument[0] = 2;
    action.argument[1] = -1;
    action.argument[2] = 5;
    action.endTime = static_cast<uint32_t>(seconds);
    PushAction(action, false);
}

void CActionQueue::QueueStartBehavior(int32_t behavior) {
    PushPlain(eActionStartBehavior, behavior);
}

// A block that is given must have 32 readable bytes; it is copied, so it need not outlive the
// call. With null the behaviour still receives a block, all zeros, whereas QueueStartBehavior
// leads to a null pointer.
void CActionQueue::QueueStartBehaviorWithArg(int32_t behavior, const void* block) {
    VillagerAction action = Make(eActionStartBehaviorWithArg);
    action.argument[0] = behavior;
    if (block) std::memcpy(&action.argument[kActionBlockFirst], block, kActionBlockBytes);
    PushAction(action, false);
}
