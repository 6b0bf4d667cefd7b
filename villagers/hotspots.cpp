#include "villagers/hotspots.h"

#include "game/core_services.h"
#include "game/status_line.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "villagers/villager.h"
#include "world/collision_map.h"

CHotspotTable::CHotspotTable() {}

void CHotspotTable::RegisterHotspot(int32_t index, HotspotHandler handler, int32_t param,
                                    int32_t whoMay) {
    if (index <= 0 || index >= kHotspotCount) return;
    slots_[index] = HotspotSlot{handler, param, whoMay};
}

const HotspotSlot* CHotspotTable::SlotAt(int32_t x, int32_t y) const {
    const int32_t k = GetCollisionMap().GetZoneBAt(x, y);
    if (k <= 0 || k >= kHotspotCount || !slots_[k].handler) return nullptr;
    return &slots_[k];
}

bool CHotspotTable::DropOnHotspot(CVillager& villager) {
    const mwkPoint feet = villager.GetFeetPos();
    const HotspotSlot* slot = SlotAt(feet.x, feet.y);
    if (!slot) return false;
    if (!villager.IsNotChild()) {
        if (slot->whoMay == eHotspotAdultsOnly) {
            GetProgressionServices().QueueTip(eTTipStandAloneChildrenNoWork, eSceneIsland, false);
            return false;
        }
    } else if (villager.physiology.IsPregnant() && slot->whoMay != eHotspotAnyone) {
        GetProgressionServices().QueueTip(eTTipStandAloneMommiesNoWork, eSceneIsland, false);
        return false;
    }
    return slot->handler(eHotspotDrop, &villager);
}

bool CHotspotTable::HoverHotspot(CVillager& villager) {
    const mwkPoint feet = villager.GetFeetPos();
    const HotspotSlot* slot = SlotAt(feet.x, feet.y);
    if (!slot) return false;
    if (!villager.IsNotChild() && slot->whoMay == eHotspotAdultsOnly) {
        GetStatusLine().SetStatusTextWithNames(eSayLookingExcitedly,
                                               villager.identity.GetFirstName(),
                                               villager.identity.gender, nullptr);
        return true;
    }
    return slot->handler(eHotspotHover, &villager);
}

bool CHotspotTable::HotspotStatus(int32_t x, int32_t y) {
    const HotspotSlot* slot = SlotAt(x, y);
    return slot && slot->handler(eHotspotClick, nullptr);
}

int32_t CHotspotTable::GetHotspotParam(int32_t index) const {
    return Slot(index).param;
}

const HotspotSlot& CHotspotTable::Slot(int32_t index) const {
    static const HotspotSlot kNone;
    if (index <= 0 || index >= kHotspotCount) return kNone;
    return slots_[index];
}

CHotspotTable& GetHotspotTable() {
    static CHotspotTable table;
    return table;
}
