// What the island world and the collectibles ask of the layers above them: the villagers, the
// pond, the weather's wetness and the cooking pot. The default knows no villager and answers
// no, zero or -1; the program installs the real one at start-up.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"

class CVillager;

class CIslandLinks {
public:
    virtual ~CIslandLinks() = default;
    virtual int32_t GetPondWaterClass() { return 0; } // 0 none, 1 little, 2 enough
    virtual int32_t GetWetness() { return 0; }        // 0..100
    // Active villagers (visitors excluded) in that behaviour.
    virtual int32_t CountInBehavior(int32_t /*behavior*/) { return 0; }
    virtual bool AnyHoldsItem(int32_t /*item*/) { return false; }
    virtual bool IsSlotActive(int32_t /*slot*/) { return false; }
    // The item held by the villager of an active slot, -1 none.
    virtual int32_t GetHeldItemOfSlot(int32_t /*slot*/) { return -1; }
    virtual bool NeedsFeastCrab() { return false; }
    virtual int32_t CountMemorials() { return 0; }
    // A translucent visitor rebuilt from memorial record index, at the point, bound to the item.
    virtual void SpawnVisitor(int32_t /*record*/, int32_t /*x*/, int32_t /*y*/, int32_t /*item*/) {}
    // The villager as the finds see it.
    virtual mwkPoint GetFeet(const CVillager& /*villager*/) { return {0, 0}; }
    virtual bool IsVisitor(const CVillager& /*villager*/) { return false; }
    virtual int32_t GetIndex(const CVillager& /*villager*/) { return -1; }
    // A dropped villager lands on an item: below 70 it takes it, a piece starts behaviour 31,
    // a crab behaviour 144 or 30 (the caller chooses which).
    virtual void TakeFoundItem(CVillager& /*villager*/, int32_t /*item*/) {}
    virtual void StartFindBehavior(CVillager& /*villager*/, int32_t /*behavior*/,
                                   int32_t /*item*/) {}
};

// The installed links; null puts the default back.
CIslandLinks& GetIslandLinks();
void SetIslandLinks(CIslandLinks* links);
