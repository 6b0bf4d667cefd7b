// The villagers' block of the saved game: 150 records of 260 bytes (villager_save_layout.h).
// Only the person is stored (identity, physiology, skills, likes, dislikes); where a villager
// stands and what it does is settled anew after a load.
#include "game/game_state.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_save_layout.h"

bool CVillager::WriteSaveRecord(uint8_t* r) const {
    kVillagerRecordLayout.Encode(*this, r);
    return true;
}

bool CVillager::ReadSaveRecord(const uint8_t* r) {
    kVillagerRecordLayout.Decode(r, *this);
    kVillagerRecordLayout.BringInRange(*this);

    SetActive(true);
    if (physiology.IsDead()) {
        x = (identity.firstNameIndex % 5) * 20 + 259;
        y = (identity.familyIndex % 10) * 20 + 923;
    }
    return true;
}

bool CVillagerManager::SaveBlock(uint8_t* block) {
    int32_t k = 0;
    for (CVillager& v : villagers_) {
        if (!v.IsActive(false)) continue;
        v.DetachAllAnchored(); // attachments are not saved, so they end here
        v.WriteSaveRecord(block + k * kVillagerSaveRecordSize);
        ++k;
    }
    if (k < kVillagerSlots) block[k * kVillagerSaveRecordSize] = 0;
    return true;
}

bool CVillagerManager::LoadBlock(const uint8_t* block) {
    for (CVillager& v : villagers_)
        v.ResetVillager();
    for (int32_t j = 0; j < kVillagerSlots && block[j * kVillagerSaveRecordSize] != 0; ++j)
        villagers_[j].ReadSaveRecord(block + j * kVillagerSaveRecordSize);
    return true;
}

bool SaveVillagerBlock(uint8_t* block) {
    return GetVillagerManager().SaveBlock(block);
}

bool LoadVillagerBlock(const uint8_t* block) {
    return GetVillagerManager().LoadBlock(block);
}

bool SaveAllVillagers() {
    return SaveVillagerBlock(GetGameState()->payload.villagers);
}

bool LoadAllVillagers() {
    return LoadVillagerBlock(GetGameState()->payload.villagers);
}
