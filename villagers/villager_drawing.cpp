#include "engine/mwk_image.h"
#include "villagers/villager_manager.h"
#include "world/collision_map.h"
#include "world/draw_queue.h"

void CVillagerManager::QueueDraws() {
    CCollisionMap& map = GetCollisionMap();
    for (CVillager& v : villagers_) {
        if (!v.IsActive(true) || v.postureKind == kPostureIndoors) continue;
        const int32_t slot = v.GetIndex();
        if (v.IsCarried()) {
            AddToDrawQueue(eDrawVillager, slot, 9, 0);
        } else if (v.physiology.IsDead()) {
            AddToDrawQueue(eDrawVillager, slot, 4, 0);
        } else {
            const mwkPoint feet = v.GetFeetPos();
            if (map.GetGroundTypeAt(feet.x, feet.y) == eGroundDeepWater)
                AddToDrawQueue(eDrawVillager, slot, 2, v.GetY() + 18);
            else
                AddToDrawQueue(eDrawVillager, slot, v.drawLayer, feet.y);
        }
    }
}

void CVillagerManager::DrawVillager(int32_t, float) {}

void CVillagerManager::DrawHeldItems(const CVillager&, int32_t, int32_t) {}
