/*
 * Answers the tutorial's questions about a villager slot by asking the villager manager afresh on
 * each call, so no villager pointer is kept here and a slot without an active villager reads as
 * false. Leaving and spawning change that same manager, so later answers follow from them.
 */
#include "villagers/villager_tutorial_crew.h"

#include "villagers/villager_manager.h"
#include "world/collision_map.h"

namespace {

const CVillager* Member(int slot) {
    return GetVillagerManager().GetActiveVillager(slot);
}

} // namespace

bool CVillagerTutorialCrew::IsActive(int slot) {
    return Member(slot) != nullptr;
}

bool CVillagerTutorialCrew::IsChild(int slot) {
    const CVillager* v = Member(slot);
    return v && v->IsChild();
}

bool CVillagerTutorialCrew::IsPregnant(int slot) {
    const CVillager* v = Member(slot);
    return v && v->physiology.IsPregnant();
}

bool CVillagerTutorialCrew::IsMale(int slot) {
    const CVillager* v = Member(slot);
    return v && v->identity.IsMale();
}

void CVillagerTutorialCrew::Leave(int slot) {
    if (CVillager* v = GetVillagerManager().GetVillager(slot)) v->SetActive(false);
}

void CVillagerTutorialCrew::Spawn(int skillIndex, int skillValue, int gender, int age) {
    // Age 280 counts as grown and 279 does not; the flag goes into the point search below.
    const bool grown = age >= kChildAge;
    const mwkPoint feet =
        GetCollisionMap().RandomFreePointInRect(1200, 1100, 200, 200, grown, true);
    GetVillagerManager().SpawnPeepAt(-1, skillIndex, skillValue, gender, age, nullptr, nullptr, 0,
                                     0, 0, 0, feet.x, feet.y, false);
}

CVillagerTutorialCrew& GetVillagerTutorialCrew() {
    static CVillagerTutorialCrew crew;
    return crew;
}
