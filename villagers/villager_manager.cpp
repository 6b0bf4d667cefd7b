/*
 * Keeps the whole tribe in one fixed array and finds, spawns, steps and settles villagers in it.
 * Records are filled and reset in place, so a slot number always names the same record, and the
 * selection is stored as such a number in the game state. Spawning looks for a free slot and hands
 * it to one of the villager's own Init calls. The searches differ mainly in whom they admit: some
 * take members dead or alive, others only the living. Random choices share PickRandom. LoadImages
 * has to run before anything is drawn.
 */
#include "villagers/villager_manager.h"

#include "engine/mwk_random.h"
#include "game/core_services.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "ids/behavior_ids.h"
#include "ids/image_ids.h"
#include "ids/puzzle_ids.h"
#include "villagers/villager_decisions.h"
#include "villagers/villager_services.h"
#include "world/camera.h"
#include "world/collision_map.h"
#include "world/creatures.h"

namespace {

constexpr int32_t kTopicCrowds = 1;

// Visitors are left out, but the dead still count, which is how FindFirstBody can find them. Use
// IsLiving where a body must not match.
bool IsMember(const CVillager& v) {
    return v.IsActive(false);
}

// The sprite box grown by n on every side.
mwkRect GrownBox(const CVillager& v, int32_t n) {
    mwkRect box = v.GetSpriteBox();
    // Deflating by a negative amount moves every side outwards.
    box.Deflate(-n, -n);
    return box;
}

} // namespace

CVillagerManager& GetVillagerManager() {
    // The manager is built on the first call and lives until the program ends, so pointers to its
    // slots stay valid, though the villager in a slot may change.
    static CVillagerManager manager;
    return manager;
}

// The numbers are set here already, so GetIndex is right even before Init runs. SelectVillager and
// the spawn calls rely on index and array position being the same.
CVillagerManager::CVillagerManager() {
    for (int32_t i = 0; i < kVillagerSlots; ++i)
        villagers_[i].SetIndex(i);
}

// --- Set-up and access ---

void CVillagerManager::Init() {
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        villagers_[i].SetIndex(i);
        villagers_[i].ResetVillager();
    }
    offlineWorkSteps_ = 0;
}

void CVillagerManager::ResetAll() {
    for (CVillager& v : villagers_)
        v.ResetVillager();
}

void CVillagerManager::LoadImages() {
    // The body, action and head sheets are the ones SheetOf hands out by the same ids, so a sheet
    // added here for bodies or heads needs a case there too.
    femaleHeads.Take(eImage_FemaleHeads);
    femaleBodies.Take(eImage_FemaleBodies);
    femaleActions.Take(eImage_FemaleActions);
    maleHeads.Take(eImage_MaleHeads);
    maleBodies.Take(eImage_MaleBodies);
    maleActions.Take(eImage_MaleActions);
    carriedItems.Take(eImage_Carrying);
    smallCollectables.Take(eImage_CollectablesSmall);
    skeleton.Take(eImage_Skelly);
    ripple.Take(eImage_Ripple);
    shadow.Take(eImage_PeepShadow1);
    focusCircle.Take(eImage_FocusCircle);
}

CVillager* CVillagerManager::GetVillager(int32_t slot) {
    return slot >= 0 && slot < kVillagerSlots ? &villagers_[slot] : nullptr;
}

bool CVillagerManager::IsSlotActive(int32_t slot) const {
    return slot >= 0 && slot < kVillagerSlots && IsMember(villagers_[slot]);
}

CVillager* CVillagerManager::GetActiveVillager(int32_t slot) {
    return IsSlotActive(slot) ? &villagers_[slot] : nullptr;
}

CVillager* CVillagerManager::GetSelectedVillager() {
    // A selection of -1 is out of range for GetVillager and so comes back as null.
    return GetVillager(GetGameState()->selectedVillager);
}

void CVillagerManager::SelectVillager(const CVillager* villager) {
    // Only the slot number is kept, so the selection follows the slot and not the person in it.
    if (villager) GetGameState()->selectedVillager = villager->GetIndex();
}

void CVillagerManager::SelectIndex(int32_t index) {
    if (index >= -1 && index < kVillagerSlots) GetGameState()->selectedVillager = index;
}

void CVillagerManager::ClearSelection() {
    GetGameState()->selectedVillager = -1;
}

// --- Spawning ---

int32_t CVillagerManager::FindFreeSlot() const {
    for (int32_t i = 0; i < kVillagerSlots; ++i)
        if (!villagers_[i].IsActive(true)) return i;
    return -1;
}

int32_t CVillagerManager::SpawnPeepAt(int32_t familyIndex, int32_t skillIndex, int32_t skillValue,
                                      int32_t gender, int32_t age, const char* fatherName,
                                      const char* motherName, int32_t fatherOutfit,
                                      int32_t fatherHeadLook, int32_t motherOutfit,
                                      int32_t motherHeadLook, int32_t feetX, int32_t feetY,
                                      bool lookTables) {
    // FindFreeSlot only looks and reserves nothing, so the slot has to be filled before anyone
    // asks for another. When all are taken, nothing is changed.
    const int32_t slot = FindFreeSlot();
    if (slot < 0) return -1;
    villagers_[slot].InitNewVillager(familyIndex, skillIndex, skillValue, gender, age, fatherName,
                                     motherName, fatherOutfit, fatherHeadLook, motherOutfit,
                                     motherHeadLook, feetX, feetY, lookTables);
    return slot;
}

int32_t CVillagerManager::SpawnPeep(int32_t familyIndex, int32_t skillIndex, int32_t skillValue,
                                    int32_t gender, int32_t age) {
    return SpawnPeepAt(familyIndex, skillIndex, skillValue, gender, age, nullptr, nullptr, 0, 0, 0,
                       0, 0, 0, false);
}

int32_t CVillagerManager::SpawnSpecificPeep(int32_t familyIndex, int32_t skillIndex,
                                            int32_t skillValue, int32_t gender, int32_t age,
                                            const char* fatherName, const char* motherName,
                                            int32_t fatherOutfit, int32_t fatherHeadLook,
                                            int32_t motherOutfit, int32_t motherHeadLook) {
    return SpawnPeepAt(familyIndex, skillIndex, skillValue, gender, age, fatherName, motherName,
                       fatherOutfit, fatherHeadLook, motherOutfit, motherHeadLook, 0, 0, false);
}

int32_t CVillagerManager::SpawnSibling(const CVillager& sibling) {
    const int32_t slot = FindFreeSlot();
    if (slot < 0) return -1;
    villagers_[slot].InitNewbornVillager(sibling);
    return slot;
}

int32_t CVillagerManager::SpawnVisitor(int32_t gender, int32_t age, int32_t outfit,
                                       int32_t headLook, int32_t feetX, int32_t feetY,
                                       int32_t collectibleId) {
    const int32_t slot = FindFreeSlot();
    if (slot < 0) return -1;
    CVillager& v = villagers_[slot];
    // The same outfit and head look are given for both parents, so it makes no difference which of
    // the two is taken. The position passed is only 0, 0; the real one is set below.
    v.InitNewVillager(0, eSkillNone, 0, gender, age, nullptr, nullptr, outfit, headLook, outfit,
                      headLook, 0, 0, false);
    v.MakeVisitor(collectibleId);
    // The feet are placed last, after the villager has been set up and made a visitor.
    v.SetFeetPos(feetX, feetY);
    return slot;
}

// --- Per frame and per tick ---

void CVillagerManager::AllVillagersUpdate() {
    for (CVillager& v : villagers_)
        if (v.IsActive(true)) v.UpdateVillager();
}

void CVillagerManager::SettleAll() {
    for (CVillager& v : villagers_)
        if (IsMember(v)) SettleVillager(v);
}

// Uses a freshly chosen activity only to find a believable place to stand: it picks one, skips
// some way into it, starts the action reached, moves the feet to free ground and then drops the
// activity again.
void CVillagerManager::SettleVillager(CVillager& v) {
    // The villager shows up somewhere along an activity it picks now.
    v.ClearActions();
    // A choice may leave the queue empty, so up to ten are tried. If it is still empty, the steps
    // below pass over it and the villager is settled where it stands.
    for (int i = 0; i < 10 && v.actions.IsEmpty(); ++i)
        ChooseIdleBehavior(v);
    v.StopMotion();
    // k is 0..3, so one to four actions are skipped. With k at 2 and five actions queued, three go
    // and the fourth is started; a shorter queue simply runs out.
    const int k = Random(4);
    for (int i = 0; i <= k && !v.actions.IsEmpty(); ++i) {
        v.actions.SkipAction();
        v.actions.PopAction(true);
    }
    if (!v.actions.IsEmpty()) v.actions.StartCurrentAction();

    const mwkPoint feet = v.GetFeetPos();
    // The feet are read only after the action has started, so a move made by it is taken into
    // account before the nearest free point is looked up.
    const mwkPoint free = GetCollisionMap().NearestFreePoint(feet.x, feet.y, !v.IsChild(), true);
    v.SetFeetPos(free.x, free.y);
    // Cleared once more so that the villager ends with nothing queued and chooses afresh.
    v.ClearActions();
}

void CVillagerManager::RespawnAttachedEffects() {
    for (CVillager& v : villagers_)
        if (IsMember(v)) v.RespawnEffects();
}

// --- Queries by point ---

int32_t CVillagerManager::SelectVillagerAt(int32_t screenX, int32_t screenY) {
    const mwkPoint camera = GetCamera().GetPosition();
    int32_t winner = -1;
    int32_t winnerFeetY = 0;
    // Walking down from the highest slot and replacing the winner only for a strictly larger feet
    // y leaves ties with the higher slot: with feet at 300 in slots 9 and 4, slot 9 is seen first
    // and stays.
    for (int32_t i = kVillagerSlots - 1; i >= 0; --i) {
        const CVillager& v = villagers_[i];
        if (!IsMember(v)) continue;
        mwkRect box = v.GetSpriteBox();
        // The sprite box is in island coordinates while the point is on the screen, so the camera
        // position is taken off the box.
        box.Offset(-camera.x, -camera.y);
        // The area that can be hit reaches further up than the sprite box, and 4 more for a child
        // than for a grown villager.
        box.top -= v.IsChild() ? 18 : 14;
        if (!box.Contains(screenX, screenY)) continue;
        const int32_t feetY = v.GetFeetPos().y;
        if (winner < 0 || feetY > winnerFeetY) {
            winner = i;
            winnerFeetY = feetY;
        }
    }
    // A miss leaves the old selection as it was; callers that want it gone have to clear it.
    if (winner >= 0) GetGameState()->selectedVillager = winner;
    return winner;
}

CVillager* CVillagerManager::FindVillagerAt(int32_t x, int32_t y, int32_t skipSlot,
                                            bool includeDead) {
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        CVillager& v = villagers_[i];
        // A skip slot of -1 matches no index, so nobody is skipped.
        if (!IsMember(v) || i == skipSlot) continue;
        if (!includeDead && !v.physiology.IsAlive()) continue;
        // The first hit in slot order wins, even if a later villager is closer to the point or
        // drawn in front.
        if (GrownBox(v, 10).Contains(x, y)) return &v;
    }
    return nullptr;
}

CVillager* CVillagerManager::FindPosingVillagerAt(int32_t x, int32_t y, const CVillager* skip) {
    for (int32_t i = kVillagerSlots - 1; i >= 0; --i) {
        CVillager& v = villagers_[i];
        if (!IsMember(v) || &v == skip) continue;
        // Life is not tested here, unlike in FindPosingVillagerNear; being a member in a posture
        // is enough.
        if (GrownBox(v, 10).Contains(x, y) && v.actions.IsCurrentPosture()) return &v;
    }
    return nullptr;
}

CVillager* CVillagerManager::FindPosingVillagerNear(const CVillager* skip, int32_t x, int32_t y) {
    for (int32_t i = kVillagerSlots - 1; i >= 0; --i) {
        CVillager& v = villagers_[i];
        if (!v.IsLiving() || &v == skip || !v.actions.IsCurrentPosture()) continue;
        const mwkPoint feet = v.GetFeetPos();
        // The box reaches further up and left than down and right: feet at (200, 300) give (150,
        // 250) to (240, 340).
        if (mwkRect(feet.x - 50, feet.y - 50, feet.x + 40, feet.y + 40).Contains(x, y)) return &v;
    }
    return nullptr;
}

// --- Queries over the roster ---

int32_t CVillagerManager::CountPopulation() const {
    int32_t n = 0;
    for (const CVillager& v : villagers_) {
        if (!v.IsLiving()) continue;
        // Unborn babies count already, so a woman expecting twins adds 3. This lets
        // CanGrowPopulation take running pregnancies into account.
        n += 1 + (v.physiology.IsPregnant() ? v.physiology.babyCount : 0);
    }
    return n;
}

int32_t CVillagerManager::CountPregnantAdults() const {
    int32_t n = 0;
    for (const CVillager& v : villagers_)
        if (v.IsLiving() && v.physiology.IsPregnant() && v.IsAdult()) ++n;
    return n;
}

bool CVillagerManager::CanGrowPopulation() const {
    int32_t collections = 0;
    for (int32_t firstPiece :
         {eItemFirstFishScale, eItemFirstLabPiece, eItemFirstMuralPiece, eItemFirstWindFlute})
        if (GetVillagerActionServices().IsCollectionComplete(firstPiece)) ++collections;
    // Three complete collections give 105. The fourth brings 10 instead of 5, for 115.
    const int32_t kLimit = 90 + (collections == 4 ? 25 : 5 * collections);
    CProgressionServices& puzzles = GetProgressionServices();
    int32_t huts = 0;
    for (PuzzleId hut : {ePuzzleHut1, ePuzzleHut2, ePuzzleHut3})
        if (puzzles.IsPuzzleComplete(hut)) ++huts;
    const int32_t population = CountPopulation();
    if (population >= kLimit) return false;
    // The steps are tested from the largest down, so the first that applies decides. With one hut,
    // 16 people may still grow and 17 may not; below 10 no hut is needed.
    if (population >= 35) return huts >= 3;
    if (population >= 17) return huts >= 2;
    if (population >= 10) return huts >= 1;
    return true;
}

int32_t CVillagerManager::FindFirstBody() const {
    // With several bodies the lowest slot is returned, not the one that died first.
    for (int32_t i = 0; i < kVillagerSlots; ++i)
        if (IsMember(villagers_[i]) && villagers_[i].physiology.IsDead()) return i;
    return -1;
}

// Every match has the same chance, and just one random number is drawn however many there are. The
// list cannot overflow, as each slot adds at most one entry.
template <typename Test> CVillager* CVillagerManager::PickRandom(Test test, int32_t* count) {
    int32_t candidates[kVillagerSlots];
    int32_t n = 0;
    for (int32_t i = 0; i < kVillagerSlots; ++i)
        if (test(villagers_[i])) candidates[n++] = i;
    // The count is written before the empty check, so a caller reads 0 along with the null. With
    // no match no random number is drawn.
    if (count) *count = n;
    if (n == 0) return nullptr;
    return &villagers_[candidates[Random(n)]];
}

int32_t CVillagerManager::FindSickVillager(const CVillager& asker) {
    CVillager* v = PickRandom(
        [&](const CVillager& c) {
            // Comparing positions keeps the asker from finding itself. It also leaves out anyone
            // else at exactly the same point.
            return c.IsLiving() && c.physiology.IsSick() &&
                   !(c.GetX() == asker.GetX() && c.GetY() == asker.GetY());
        },
        nullptr);
    return v ? v->GetIndex() : -1;
}

int32_t CVillagerManager::FindMate(const CVillager& v) {
    // An asker who cannot have a partner now gets -1 before the roster is searched, without using
    // a random number.
    if (!v.IsLiving() || !v.IsAdult() || v.physiology.IsPregnant()) return -1;
    CVillager* mate = PickRandom(
        [&](const CVillager& c) {
            // The test for the other gender already rules out the asker; the position test leaves
            // out only others at exactly the same point.
            return c.IsLiving() && c.IsAdult() && c.identity.gender != v.identity.gender &&
                   c.identity.IsYoungEnoughForPartner() && !c.physiology.IsSick() &&
                   !c.physiology.IsPregnant() && !(c.GetX() == v.GetX() && c.GetY() == v.GetY());
        },
        nullptr);
    return mate ? mate->GetIndex() : -1;
}

bool CVillagerManager::AnyInBehavior(int32_t behaviorId) const {
    // Members are not tested for being alive, so a body whose behaviour id still matches counts
    // too. CountInBehavior and PickRandomInBehavior go by the same rule.
    for (const CVillager& v : villagers_)
        if (IsMember(v) && v.behaviorId == behaviorId) return true;
    return false;
}

int32_t CVillagerManager::CountInBehavior(int32_t behaviorId) const {
    int32_t n = 0;
    for (const CVillager& v : villagers_)
        if (IsMember(v) && v.behaviorId == behaviorId) ++n;
    return n;
}

bool CVillagerManager::AnyHoldsItem(int32_t item) const {
    for (const CVillager& v : villagers_)
        if (IsMember(v) && v.GetHeldItem() == item) return true;
    return false;
}

CVillager* CVillagerManager::PickRandomInBehavior(int32_t behaviorId, int32_t* count) {
    return PickRandom([&](const CVillager& v) { return IsMember(v) && v.behaviorId == behaviorId; },
                      count);
}

CVillager* CVillagerManager::PickRandomWithJob(int32_t job, int32_t* count) {
    return PickRandom(
        [&](const CVillager& v) { return v.IsLiving() && v.physiology.assignedJob == job; }, count);
}

CVillager* CVillagerManager::PickRandomVillager(int32_t minAge, int32_t maxAge, int32_t gender,
                                                bool pregnantAllowed, bool sickAllowed,
                                                int32_t skillIndex, int32_t minSkill,
                                                bool mustBePregnant, bool mustBeSick,
                                                int32_t* count) {
    return PickRandom(
        [&](const CVillager& v) {
            if (!v.IsLiving()) return false;
            const int32_t age = v.identity.age;
            const bool pregnant = v.physiology.IsPregnant();
            const bool sick = v.physiology.IsSick();
            if (minAge != -1 && age < minAge) return false;
            if (maxAge != -1 && age >= maxAge) return false;
            if (gender != -1 && v.identity.gender != gender) return false;
            // The allowed and must-be flags are separate tests and both have to pass: asking for a
            // pregnant villager without also allowing pregnancy matches nobody. Sickness works the
            // same way.
            if (pregnant && !pregnantAllowed) return false;
            if (sick && !sickAllowed) return false;
            if (skillIndex != -1 && v.skills.GetSkill(skillIndex) < minSkill) return false;
            if (mustBePregnant && !pregnant) return false;
            if (mustBeSick && !sick) return false;
            return true;
        },
        count);
}

void CVillagerManager::AllCelebrate(int32_t value) {
    // Re-applying the puzzles' progress to the map comes with the island's progress.
    for (CVillager& v : villagers_) {
        if (!v.IsLiving() || v.physiology.IsSick() || v.Dislikes(kTopicCrowds)) continue;
        // A child with something in its hands stays out, while a grown villager celebrates
        // whatever it holds.
        if (!v.IsNotChild() && v.GetHeldItem() != kHeldNothing) continue;
        v.ClearActions();
        CelebrationArgument argument;
        argument.value = value;
        // The flag goes by slot number, so slots 3, 7, 11 and so on get it, whether or not the
        // slots between them take part.
        argument.flag = v.GetIndex() % 4 == 3 ? 1 : 0;
        v.StartBehavior(eBehaviorCelebrating, &argument);
    }
}

bool CVillagerManager::ScareBirds() {
    // Asking is also what makes the birds flee. The walk ends at the first member that scared any,
    // so later members scare none in this call.
    for (const CVillager& v : villagers_)
        if (v.IsActive() && ScareGroundBirds(v.GetX(), v.GetY(), 150) > 0) return true;
    return false;
}
