// A villager's queue of timed actions: 80 entries, entry 0 the current one. Scripts, decisions
// and puzzles fill it through the builders and start its head with BeginActions; the brain step
// pops a finished head or lets it go on each frame.
#pragma once

#include <cstdint>
#include <string>

class CVillager;

constexpr int32_t kActionQueueLength = 80;
constexpr int32_t kActionArguments = 20;
constexpr int32_t kActionCaptionFirst = 9; // the caption's bytes fill arguments 9..18
constexpr int32_t kActionCaptionChars = 39;
constexpr int32_t kActionBlockFirst = 1; // a behaviour's argument block fills arguments 1..8
constexpr int32_t kActionBlockBytes = 32;
constexpr int32_t kActionStateArgument = 19; // the timed world state of types 46 and 47

// End times besides a stamp of elapsed real seconds.
constexpr uint32_t kActionUntimed = 0;
constexpr uint32_t kActionFinished = 1;

enum VillagerActionType : int32_t {
    eActionNone = 0,
    eActionWander = 1,
    eActionPosture = 2,
    eActionWalkTo = 3,
    eActionWalkRelative = 4,
    eActionCaption = 5,
    eActionPathWalk = 6,
    eActionSwim = 7,
    eActionDance = 8,
    eActionSkillTraining = 9,
    eActionWork = 10,
    eActionClimb = 11,
    eActionJumpArc = 12,
    eActionJump = 13,
    eActionBend = 14,
    eActionMate = 15,
    eActionStayIndoors = 16,
    eActionTakeItem = 17,
    eActionPutItemBack = 18,
    eActionWorkResult = 19,
    eActionEffectAt = 20,
    eActionEffectNearMe = 21,
    eActionGroundItems = 22,
    eActionShakeHead = 23,
    eActionHeal = 24,
    eActionPlaySound = 25,
    eActionStopSounds = 26,
    eActionBury = 27,
    eActionMessage = 28,
    eActionPuzzleAction = 29,
    eActionResetPuzzle = 30,
    eActionRefreshPuzzle = 31,
    eActionPuzzleCheck = 32,
    eActionCheer = 33,
    eActionTwirlCW = 34,
    eActionTwirlCCW = 35,
    eActionDisco = 36,
    eActionDoTheMonkey = 37,
    eActionRevel = 38,
    eActionLieDown = 39,
    eActionScrub = 40,
    eActionExorcist = 41,
    eActionJoyTwirl = 42,
    eActionAnimation = 43,
    eActionPushups = 44,
    eActionRequireWorldState = 45,
    eActionStartWorldState = 46,
    eActionEndWorldState = 47,
    eActionMeditate = 48,
    eActionStartBehavior = 49,
    eActionStartBehaviorWithArg = 50,
};

struct VillagerAction {
    int32_t type = eActionNone;
    int32_t argument[kActionArguments] = {};
    // 0 untimed, 1 finished, else the second after which it is over; a timed action holds its
    // seconds here until it starts.
    uint32_t endTime = kActionUntimed;
};
static_assert(sizeof(VillagerAction) == 88);

// Floats ride in the int arguments as their bit patterns.
int32_t FloatBits(float value);
float BitsFloat(int32_t bits);

class CActionQueue {
public:
    CActionQueue() = default;
    // A copy holds the entries; it belongs to no villager until one adopts it.
    CActionQueue(const CActionQueue& other);
    CActionQueue& operator=(const CActionQueue& other);

    void SetOwner(CVillager* villager) { owner_ = villager; }
    CVillager* GetOwner() const { return owner_; }
    // Every entry, empty ones too (the owner is the slot's own).
    std::string Dump() const;

    bool IsEmpty() const { return entries[0].type == eActionNone; }
    int32_t GetCurrentType() const { return entries[0].type; }
    int32_t GetNextType() const { return entries[1].type; }
    bool IsCurrentPosture() const { return entries[0].type == eActionPosture; }
    VillagerAction& Current() { return entries[0]; }

    // At the back (the first empty entry; dropped when all 80 are used), or as entry 0 with
    // the others moved one place back and the last one lost. Nothing is started.
    void PushAction(const VillagerAction& action, bool insertFirst);
    // Every entry's type and end time 0 (the villager's ClearActions does the rest).
    void ClearEntries();
    // A new idle look, the rest moved forward; the new head started when asked.
    void PopAction(bool startNext);
    // The end state of the head without running it (settling).
    void SkipAction();
    // The head's end time is set and, unsigned, below now.
    bool IsActionExpired() const;
    void StartCurrentAction();
    void ContinueCurrentAction();

    // --- Builders ---
    void QueueWander(int32_t seconds, int32_t speed);
    void QueuePosture(int32_t seconds, int32_t postureKind);
    void QueuePostureHead(int32_t seconds, int32_t postureKind, int32_t head);
    void QueuePostureEx(int32_t seconds, int32_t postureKind, int32_t facing, int32_t head);
    void QueueWalkTo(int32_t x, int32_t y, int32_t speed, bool insertFirst);
    void QueueWalkToXY(int32_t x, int32_t y, int32_t speed, bool insertFirst);
    void QueueWalkToZone(int32_t zone, int32_t speed, bool insertFirst);
    void QueueWalkToWaypoint(int32_t waypoint, int32_t speed, bool insertFirst);
    void QueueWalkNearWaypoint(int32_t waypoint, int32_t dx, int32_t dy, int32_t speed,
                               bool insertFirst);
    // A random free point of the rectangle; water only for villagers past childhood.
    void QueueWalkIntoRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed,
                           bool insertFirst);
    void QueueWalkIntoRectAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed,
                             bool insertFirst);
    void QueueWalkRelative(int32_t dx, int32_t dy, int32_t speed);
    void QueueCaption(const char* text); // cut to 39 characters
    void QueueCaptionId(int32_t textId);
    void QueueWalkPath(int32_t x, int32_t y, int32_t speed); // always first
    void QueueSwim(int32_t seconds, bool onBack);
    void QueueDance(int32_t seconds);
    void QueueSkillTraining(int32_t skill);
    void QueueWork(int32_t seconds);
    void QueueClimb(int32_t height);
    void QueueJumpArc(int32_t animation, int32_t height, int32_t facing, int32_t drop);
    void QueueJump(int32_t height); // -1 the villager's own
    void QueueBend(int32_t seconds);
    void QueueMate();
    void QueueStayIndoors(int32_t seconds);
    void QueueTakeItem(int32_t item);
    void QueuePutItemBack();
    void QueueWorkResult(int32_t workId);
    void QueueEffectAt(int32_t effectType, int32_t x, int32_t y);
    void QueueEffectNearMe(int32_t effectType, int32_t dx, int32_t dy);
    void QueueRespawnGroundItems();
    void QueueShakeHead(int32_t seconds, int32_t postureKind);
    void QueueHeal(bool insertFirst);
    void QueuePlaySound(int32_t sound, float volume, int32_t mode);
    void QueueStopSounds();
    void QueueBury(int32_t slot);
    void QueueMessage(int32_t textId);
    void QueuePuzzleAction(int32_t puzzle, int32_t argument);
    void QueueResetPuzzle(int32_t puzzle);
    void QueueRefreshPuzzle(int32_t puzzle);
    void QueuePuzzleCheck(int32_t puzzle, int32_t argument);
    void QueueCheer(int32_t seconds);
    void QueueTwirlCW(int32_t seconds);
    void QueueTwirlCCW(int32_t seconds);
    void QueueDisco(int32_t seconds);
    void QueueDoTheMonkey(int32_t seconds);
    void QueueRevel(int32_t seconds);
    void QueueLieDown(int32_t seconds);
    void QueueScrub(int32_t seconds);
    void QueueExorcist(int32_t seconds);
    void QueueJoyTwirl(int32_t seconds);
    void QueueAnimation(int32_t seconds, int32_t animation, bool reverse, float speed);
    void QueuePushups(int32_t seconds);
    void QueueRequireWorldState(int32_t state);
    void QueueStartWorldState(int32_t state);
    void QueueEndWorldState(int32_t state);
    void QueueMeditate(int32_t seconds);
    void QueueStartBehavior(int32_t behavior);
    // The block's first 32 bytes go with the action (null: zeros).
    void QueueStartBehaviorWithArg(int32_t behavior, const void* block);

    VillagerAction entries[kActionQueueLength];

private:
    void PushTimed(int32_t type, int32_t seconds);
    void PushPlain(int32_t type, int32_t a1);
    void PushWalk(int32_t x, int32_t y, int32_t speed, bool insertFirst);
    void RunInstant(VillagerAction& action);
    bool RunWorldStateInstant(VillagerAction& action);

    CVillager* owner_ = nullptr;
};
