// The villagers' block of the saved game: 150 records of 260 bytes (villager_save_layout.h).
// Only the person is stored (identity, physiology, skills, likes, dislikes); where a villager
// stands and what it does is settled anew after a load.
#include "engine/mwk_dump.h"
#include "game/game_state.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_save_layout.h"

// The caller must give room for a whole record of kVillagerSaveRecordSize bytes.
bool CVillager::WriteSaveRecord(uint8_t* r) const {
    kVillagerRecordLayout.Encode(*this, r);
    return true;
}

// Lists the saved fields through the same layout that writes the record, then the run-time state
// that a save leaves out.
std::string CVillager::Dump() const {
    mwkDump d;
    d.Saved("saved", kVillagerRecordLayout, *this);
    d.Field("idleWaitStamp", idleWaitStamp).Field("slot", slot).Field("x", x).Field("y", y);
    d.Field("velocityX", velocityX).Field("velocityY", velocityY);
    d.Field("remainderX", remainderX).Field("remainderY", remainderY);
    d.Field("stepCounter", stepCounter).Field("bodyCell", bodyCell).Field("height", height);
    d.Field("verticalDirection", verticalDirection).Field("drawLayer", drawLayer);
    d.Field("active", active).Field("carried", carried).Field("idleHold", idleHold);
    d.Field("visitor", visitor).Field("visitorItem", visitorItem);
    d.Field("visitorAlpha", visitorAlpha).Field("facing", facing).Field("headCell", headCell);
    d.Field("postureKind", postureKind).Field("heldItem", heldItem);
    d.Field("behaviorId", behaviorId).Field("caption", caption);
    d.Field("attachmentCount", attachmentCount).Field("pathCount", walkPath.count);
    d.Field("pathCursor", walkPath.cursor).Field("pathInWater", walkPath.mayEnterWater);
    d.Field("portraitHeadVariant", portraitHeadVariant).Field("ownSounds", ownSounds);
    d.Field("pathPoints", walkPath.points);
    d.Each("attachment", attachments, [](mwkDump& at, const VillagerAttachment& a) {
        // The pointer is reduced to whether it is set, since an address would differ from run to
        // run.
        at.Field("set", a.set != nullptr).Field("entry", a.entry).Field("effectType", a.effectType);
        at.Field("offsetX", a.offsetX).Field("offsetY", a.offsetY);
        at.Field("expiry", a.expiry).Field("start", a.start);
    });
    d.Part("actions", actions.Dump()).Part("animation", animation.Dump());
    return d.Text();
}

bool CVillager::ReadSaveRecord(const uint8_t* r) {
    kVillagerRecordLayout.Decode(r, *this);
    // Ranges are applied before anything else uses the values; the dead villager's place below is
    // worked out from two of them.
    kVillagerRecordLayout.BringInRange(*this);

    SetActive(true);
    if (physiology.IsDead()) {
        // The dead are laid out on a grid of 5 columns and 10 rows, 20 pixels apart. First name 7
        // and family 23 give x = 2 * 20 + 259 = 299 and y = 3 * 20 + 923 = 983. Two villagers can
        // share a place.
        x = (identity.firstNameIndex % 5) * 20 + 259;
        y = (identity.familyIndex % 10) * 20 + 923;
    }
    return true;
}

// Packs the active villagers without gaps, so a villager may return in another slot: with slots 0
// and 2 active, slot 2 is written as record 1 and loads into slot 1.
bool CVillagerManager::SaveBlock(uint8_t* block) {
    int32_t k = 0;
    for (CVillager& v : villagers_) {
        if (!v.IsActive(false)) continue;
        v.DetachAllAnchored(); // attachments are not saved, so they end here
        v.WriteSaveRecord(block + k * kVillagerSaveRecordSize);
        ++k;
    }
    // A full block has no room for the end mark and needs none, since loading also stops at
    // kVillagerSlots. Bytes after the mark keep their old contents.
    if (k < kVillagerSlots) block[k * kVillagerSaveRecordSize] = 0;
    return true;
}

// Every slot is reset first, so slots beyond the last saved record do not keep villagers from the
// game before.
bool CVillagerManager::LoadBlock(const uint8_t* block) {
    for (CVillager& v : villagers_)
        v.ResetVillager();
    // The slot count is tested before the mark is read, which keeps a full block from being read
    // past its end.
    for (int32_t j = 0; j < kVillagerSlots && block[j * kVillagerSaveRecordSize] != 0; ++j)
        villagers_[j].ReadSaveRecord(block + j * kVillagerSaveRecordSize);
    return true;
}

std::string CVillagerManager::Dump() const {
    mwkDump d;
    for (const CVillager& v : villagers_)
        d.Part("slot" + std::to_string(v.GetIndex()), v.Dump());
    d.Field("offlineWorkSteps", offlineWorkSteps_);
    return d.Text();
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
