// The head-up display's texts: the tribe's counters, the selected villager and the status line.
#include <cstdio>
#include <cstring>

#include "app/island_scene.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_text_field.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/status_line.h"
#include "game/text_manager.h"
#include "game/tribe_counters.h"
#include "ids/image_ids.h"
#include "ids/text_ids.h"
#include "villagers/villager_manager.h"

namespace {

constexpr int32_t kLineSize = 256;
// The lowest skill values for the titles: below 20 is untrained, 20 to 49 trainee, 50 to 87 adept,
// 88 and up master.
constexpr int32_t kTrainedSkill = 20;
constexpr int32_t kAdeptSkill = 50;
constexpr int32_t kMasterSkill = 88;

// Read with the skill's number as index, so the order here must follow the skill ids.
constexpr TextId kSkillNames[kSkillCount] = {eSayFarmer, eSayParent, eSayDoctor, eSayScientist,
                                             eSayBuilder};

void SetNumber(mwkTextField* label, int32_t n) {
    char line[kLineSize];
    std::snprintf(line, sizeof(line), "%i", n);
    label->SetText(line);
}

} // namespace

// A preferred skill counts instead of the best one even when it is lower: an adult who prefers a
// skill at 30 but has another at 90 is a trainee in the preferred one.
void CIslandScene::SkillTitle(const CVillager& v, char* out, int32_t size) {
    int32_t value = 0;
    int32_t best = v.skills.GetBestSkill(&value);
    if (v.skills.preferred != eSkillNone) {
        best = v.skills.preferred;
        value = v.skills.GetSkill(best);
    }
    // Tested before the thresholds, so the elder's title does not depend on the skill chosen above
    // and carries no skill name.
    if (v.skills.AllMastered()) {
        std::snprintf(out, size, "%s", GetText(eSayElder));
        return;
    }
    if (value < kTrainedSkill) {
        std::snprintf(out, size, "%s", GetText(eSayUntrained));
        return;
    }
    // A child with 20 or more is an apprentice at any level; the higher titles are for adults.
    TextId prefix = eSayTrainee;
    if (v.IsChild())
        prefix = eSayApprentice;
    else if (value >= kMasterSkill)
        prefix = eSayMaster;
    else if (value >= kAdeptSkill)
        prefix = eSayAdept;
    // A number outside the table, such as that of no skill, gives an empty name instead of a read
    // past its ends.
    const char* name = best >= 0 && best < kSkillCount ? GetText(kSkillNames[best]) : "";
    std::snprintf(out, size, "%s%s", GetText(prefix), name);
}

void CIslandScene::DrawHudTexts() {
    if (mwkScreen* screen = GetScreen()) screen->DrawImage(hud_, 0, 0);
    SetNumber(labels_[eLabelPopulation], GetVillagerManager().CountPopulation());
    SetNumber(labels_[eLabelFood], GetFood().food);
    SetNumber(labels_[eLabelTech], GetTechPoints().points);

    CVillagerManager& villagers = GetVillagerManager();
    const int32_t slot = state_->selectedVillager;
    // The three texts are emptied here, or the labels would go on showing the villager selected
    // before.
    if (!villagers.IsSlotActive(slot)) {
        labels_[eLabelName]->SetText("");
        labels_[eLabelSkill]->SetText("");
        labels_[eLabelAction]->SetText("");
    } else {
        const CVillager& v = *villagers.GetVillager(slot);
        char line[kLineSize];
        // A dead villager can still be selected; its name then gets the suffix for remains.
        if (v.GetHealth() <= 0)
            std::snprintf(line, sizeof(line), "%s%s", v.identity.GetFirstName(),
                          GetText(eSRemainsSuffix));
        else
            std::snprintf(line, sizeof(line), "%s", v.identity.GetFirstName());
        labels_[eLabelName]->SetText(line);
        SkillTitle(v, line, sizeof(line));
        labels_[eLabelSkill]->SetText(line);
        labels_[eLabelAction]->SetText(v.caption);
    }
    labels_[eLabelStatus]->SetText(GetStatusLine().GetStatusText());
}
