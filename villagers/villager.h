// The record of one villager: who it is (the traits), where it stands and how it is posed, what
// it holds, its queue of actions and what rides on it. The manager owns 150 of them, one per
// slot; a slot is in use (a living villager, a body awaiting burial, or a visitor) or free.
#pragma once

#include <cstdint>
#include <string>

#include "engine/mwk_types.h"
#include "ids/item_ids.h"
#include "villagers/action_queue.h"
#include "villagers/animations.h"
#include "villagers/villager_traits.h"
#include "world/path_finder.h"

class CAnchoredSlots;

constexpr int32_t kVillagerSaveRecordSize = 260;
constexpr int32_t kCaptionSize = 40; // 39 characters and the terminator
constexpr int32_t kMaxAttachments = 12;
constexpr int32_t kPostureIndoors = 4; // not drawn
constexpr int32_t kPostureNoShadow = 6;
constexpr int32_t kHeldNothing = -1;
constexpr int32_t kHeldBaby = eItemBaby;

// An entry of another set (effect, emitter, sound, stew outcome) riding on the villager.
struct VillagerAttachment {
    CAnchoredSlots* set = nullptr;
    int32_t entry = 0;
    int32_t effectType = -1; // the effect's type when the set is the effects
    int32_t offsetX = 0;     // from the sprite's top-left at age scale 1
    int32_t offsetY = 0;
    int32_t expiry = 0; // elapsed real seconds, 0 none
    int32_t start = 0;  // game time when attached
};

class CVillager {
public:
    CVillager() { actions.SetOwner(this); }
    // A copy's queue belongs to the copy.
    CVillager(const CVillager& other) : CVillager() { *this = other; }
    CVillager& operator=(const CVillager&) = default;

    // --- Slot life ---
    // A free, neutral slot with a random identity; the slot index stays.
    void ResetVillager();
    // Turns a free slot into a new villager. -1 draws the family, the gender or the age; an
    // empty or missing parent name means no parents; a feet coordinate of 0 a random place.
    void InitNewVillager(int32_t familyIndex, int32_t skillIndex, int32_t skillValue,
                         int32_t gender, int32_t age, const char* fatherName,
                         const char* motherName, int32_t fatherOutfit, int32_t fatherHeadLook,
                         int32_t motherOutfit, int32_t motherHeadLook, int32_t feetX, int32_t feetY,
                         bool lookTables);
    // The twin (or third triplet) of a baby just born: its identity, skills, likes and
    // dislikes, with its own first name and family index.
    void InitNewbornVillager(const CVillager& sibling);
    // The translucent ghost of a buried villager, bound to a collectible.
    void MakeVisitor(int32_t collectibleId);
    // True marks the slot in use. False frees it: the visitor fields, the attachments, and a
    // selection or clothes choice naming it are cleared.
    void SetActive(bool active);

    // The 260-byte save record. Writing leaves bytes 1..3 as they are.
    bool WriteSaveRecord(uint8_t* record) const;
    // Takes a record into this slot and marks it in use; the dead lie at their grave spot.
    // Fields that index tables or divide are clamped, names terminated.
    bool ReadSaveRecord(const uint8_t* record);
    // The saved record's fields and the run-time ones beside them.
    std::string Dump() const;

    // --- State ---
    bool IsActive(bool includeVisitors = false) const {
        return active != 0 && (includeVisitors || visitor == 0);
    }
    // In use, not a visitor, health above 0.
    bool IsLiving() const { return IsActive() && physiology.IsAlive(); }
    bool IsVisitor() const { return visitor != 0; }
    bool IsCarried() const { return carried != 0; }
    bool IsSelected() const;
    // True selects this villager; false clears the selection only when it is this one.
    void SetSelected(bool selected);
    int32_t GetIndex() const { return slot; }
    void SetIndex(int32_t index) { slot = index; }
    int32_t GetHealth() const { return physiology.health; }
    int32_t GetHeldItem() const { return heldItem; }
    // Taking an item asks its owners first; letting go tells them.
    void SetHeldItem(int32_t item);
    bool IsChild() const { return identity.IsChild(); }
    bool IsNotChild() const { return identity.IsNotChild(); }
    bool IsAdult() const { return identity.IsAdult(); }
    bool Likes(int32_t topic) const { return likes.Contains(topic); }
    bool Dislikes(int32_t topic) const { return dislikes.Contains(topic); }
    // Into one set and out of the other.
    void AddLike(int32_t topic);
    void AddDislike(int32_t topic);

    // --- Geometry (island pixels; top-left of the sprite box) ---
    float GetAgeScale() const; // children age / 700 + 0.5, others 1
    mwkPoint GetSize() const;  // (40, 65) x age scale
    mwkPoint GetFeetPos() const;
    void SetFeetPos(int32_t fx, int32_t fy);
    int32_t GetX() const { return x; }
    int32_t GetY() const { return y; }
    void SetX(int32_t value) { x = value; }
    void SetY(int32_t value) { y = value; }
    // The 40 x 65 box at its age scale.
    mwkRect GetSpriteBox() const;

    // --- Actions (the queue's plain operations) ---
    void SetCaption(const char* text); // at most 39 characters
    void SetCaptionById(int32_t textId);
    // Empties the queue: no caption, posture 0, motion stopped; a pregnant villager holds her
    // baby, anyone else puts back what it holds.
    void ClearActions();
    void ClearActionsWrap() { ClearActions(); }
    // Starts the head of the queue.
    void BeginActions() { actions.StartCurrentAction(); }
    // Stores the behaviour id and runs its script; false when none is registered.
    bool StartBehavior(int32_t behaviorId, const void* argument);
    // Velocity and its remainders 0, the animation stopped.
    void StopMotion();
    // The frame's thinking: pops a finished action, continues the current one, or after a
    // second with nothing to do decides what to do next.
    void BrainStep();
    // The villager's own frame step: a fading visitor, a body, a villager dangling from the
    // hand, or thinking and animation; then whatever rides on it follows.
    void UpdateVillager();

    // --- Body and movement (the steps of the actions) ---
    // Posture 0, a walking frame, and one random facing for body and head.
    void RandomIdleLook();
    void StartNothing();
    // Posture kind with its body cell; facing -1 the kind's own, -2 random; head -1 or -2
    // chosen for the facing.
    void SetPosture(int32_t kind, int32_t facing, int32_t head);
    void ContinueIdleHead();
    // Stops and plays a built-in animation at its own speed.
    void PlayStillAnimation(int32_t animation);
    // The speed is a Manhattan length in hundredths of a pixel per frame.
    void NormaliseSpeed(float speed);
    void SetVelocityToward(int32_t tx, int32_t ty, int32_t speed);
    void FaceVelocity();
    // Moves by the velocity keeping the signed fractions.
    void ApplyVelocity();
    void SetWalkAnimationSpeed();
    void MakeFootsteps();
    void MakeDust();
    bool TrySetHeadCell(int32_t cell);
    void StartWalk(VillagerAction& action);
    void ContinueWalkToPoint(VillagerAction& action);
    void ContinueWalkByOffset(VillagerAction& action);
    void ContinuePathWalk(VillagerAction& action);
    void StartWander(VillagerAction& action);
    void ContinueWander(VillagerAction& action);
    void StartSwim(VillagerAction& action);
    void ContinueSwim();
    void StartDance();
    void StartClimb(VillagerAction& action);
    void ContinueClimb(VillagerAction& action);
    void StartJumpArc(VillagerAction& action);
    void ContinueJumpArc(VillagerAction& action);
    void StartJump(VillagerAction& action);
    void ContinueJump(VillagerAction& action);
    void StartMate();
    void ContinueMate();
    void StartIndoors();
    void StartHeal();
    void ContinueMeditation();
    // The first other member whose feet are closer than the radius.
    CVillager* FindNearbyVillager(int32_t radius);
    // The villager's own positional sound (its slot is the group), and silencing them all.
    void PlayOwnSound(int32_t sound, float volume, int32_t mode);
    void StopOwnSounds();
    void OnPickedUpByHand();
    void OnReleasedByHand();

    // --- Family and health ---
    // The woman of the pair conceives by the man.
    void ConceiveWith(CVillager& partner, bool force);
    void StartPregnancy(int32_t fatherFamily, int32_t skillIndex, int32_t skillValue,
                        const char* fatherName, int32_t fatherHeadLook, int32_t fatherOutfit,
                        bool force);
    // This minute's chance to fall ill; true when sick now.
    bool RollSickness();
    void PlayVoice() const;

    // --- Attachments ---
    // False for a duplicate or when 12 are attached; seconds 0 until removed.
    bool AttachAnchored(CAnchoredSlots* set, int32_t entry, int32_t offsetX, int32_t offsetY,
                        int32_t seconds);
    // The first attachment of the set with that entry (any entry when negative; the entry
    // found is written back).
    void DetachAnchored(CAnchoredSlots* set, int32_t* entry);
    void DetachAllAnchored();
    bool IsAnchored(const CAnchoredSlots* set, int32_t entry) const;
    bool HasYellowSparkle() const; // an attached effect of type 1
    bool HasSparkleStrip() const;  // of type 2
    // Effects are not saved: each attached effect is spawned anew at its place.
    void RespawnEffects();

    // --- Portraits (straight onto the screen) ---
    // The large portrait drawn at a point; pregnant women show their babies.
    void DrawPortrait(mwkPoint at);
    void DrawDetailPortrait() { DrawPortrait(mwkPoint(132, 269)); }
    // The small portrait at a scale, with its shadow when asked.
    void DrawPortraitAt(int32_t px, int32_t py, float scale, bool shadow);
    // Father and mother from their looks, when both names are known.
    void DrawParentPortraits() const;

    // --- The record ---
    CActionQueue actions;
    uint32_t idleWaitStamp = 0;
    VillagerIdentity identity;
    VillagerPhysiology physiology;
    VillagerSkills skills;
    CAnimationPlayer animation;
    int32_t slot = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t velocityX = 0; // hundredths of a pixel per frame
    int32_t velocityY = 0;
    int32_t remainderX = 0;
    int32_t remainderY = 0;
    int32_t stepCounter = 0;
    int32_t bodyCell = 0;
    int32_t height = 0; // lifted above the feet
    int32_t verticalDirection = 0;
    int32_t drawLayer = 6;
    uint8_t active = 0;
    uint8_t carried = 0;
    uint8_t idleHold = 0;
    uint8_t visitor = 0;
    int32_t visitorItem = 0;
    float visitorAlpha = 0.0f;
    int32_t facing = 0; // 0..7
    int32_t headCell = 0;
    int32_t postureKind = 0;
    int32_t heldItem = kHeldNothing;
    int32_t behaviorId = 0;
    char caption[kCaptionSize] = {};
    VillagerAttachment attachments[kMaxAttachments];
    int32_t attachmentCount = 0;
    VillagerLikes likes;
    VillagerDislikes dislikes;
    CWalkPath walkPath;
    int32_t portraitHeadVariant = 0;
    // The sounds started as this villager's own, so that stopping them reaches those whose
    // one-shot slot is already gone.
    static constexpr int32_t kOwnSoundMemory = 4;
    int32_t ownSounds[kOwnSoundMemory] = {-1, -1, -1, -1};

private:
    // A slot freed or taken anew: no visitor, nothing attached.
    void ClearSlotLeftovers();
    // A new record in place of this one; only the slot's number stays.
    void TakeFreshRecord();
    void ClearSelectionOfSlot();
};
