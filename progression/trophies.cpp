/*
 * Keeps a progress record for each trophy, decides when one is reached and announces it on a
 * banner. Progress comes in through AddAchievementProgress; at the goal, ReachAchievement marks
 * the record, queues a notice and feeds the trophies that count other trophies. Repeated calls to
 * UpdateAchievementBanner show the front notice for a fixed time and then take it off the queue.
 * Goals and texts sit in a constant table with the same index as the records. The free functions
 * at the end pass their calls to one shared tracker.
 */
#include "progression/trophies.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_tiled_frame.h"
#include "engine/mwk_time.h"
#include "game/game_clock.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "ids/effect_type_ids.h"
#include "ids/image_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "progression/trophies_layout.h"
#include "world/effects.h"

namespace {

constexpr AchievementDef Row(int32_t id, int32_t goal, int32_t title, int32_t description) {
    return {id, goal, eImage_CollectablesSmall, 0, title, description};
}

// The rows must stand in id order, because the tracker takes kAchievementDefs[id] without a
// search. Goals must be above 0, as GetAchievementPercent divides by them. A goal of 1 marks a
// trophy that is either done or not, and its row is drawn without a bar.
constexpr AchievementDef kAchievementDefs[eAchievementCount] = {
    Row(eAchievementLiteSnack, 1000, eString_AchievementLiteSnackTitle,
        eString_AchievementLiteSnackDesc),
    Row(eAchievementBalancedMeal, 10000, eString_AchievementBalancedMealTitle,
        eString_AchievementBalancedMealDesc),
    Row(eAchievementSupersize, 100000, eString_AchievementSupersizeTitle,
        eString_AchievementSupersizeDesc),
    Row(eAchievementAllYouCanEat, 1000000, eString_AchievementAllYouCanEatTitle,
        eString_AchievementAllYouCanEatDesc),
    Row(eAchievementProgress, 1000, eString_AchievementProgressTitle,
        eString_AchievementProgressDesc),
    Row(eAchievementProlificProgress, 10000, eString_AchievementProlificProgressTitle,
        eString_AchievementProlificProgressDesc),
    Row(eAchievementAbundantProgress, 100000, eString_AchievementAbundantProgressTitle,
        eString_AchievementAbundantProgressDesc),
    Row(eAchievementResearchDev, 1000000, eString_AchievementResearchDevTitle,
        eString_AchievementResearchDevDesc),
    Row(eAchievementShrooms, 25, eString_AchievementShroomsTitle, eString_AchievementShroomsDesc),
    Row(eAchievementMoreShrooms, 100, eString_AchievementMoreShroomsTitle,
        eString_AchievementMoreShroomsDesc),
    Row(eAchievementFungusAmongUs, 500, eString_AchievementFungusAmongUsTitle,
        eString_AchievementFungusAmongUsDesc),
    Row(eAchievementGourmetShrooms, 5, eString_AchievementGourmetShroomsTitle,
        eString_AchievementGourmetShroomsDesc),
    Row(eAchievementLoveShrooms, 25, eString_AchievementLoveShroomsTitle,
        eString_AchievementLoveShroomsDesc),
    Row(eAchievementObsessedShrooms, 100, eString_AchievementObsessedShroomsTitle,
        eString_AchievementObsessedShroomsDesc),
    Row(eAchievementFishScales, 12, eString_AchievementFishScalesTitle,
        eString_AchievementFishScalesDesc),
    Row(eAchievementMausoleumDoor, 12, eString_AchievementMausoleumDoorTitle,
        eString_AchievementMausoleumDoorDesc),
    Row(eAchievementWindFlutes, 12, eString_AchievementWindFlutesTitle,
        eString_AchievementWindFlutesDesc),
    Row(eAchievementAlchemyLab, 12, eString_AchievementAlchemyLabTitle,
        eString_AchievementAlchemyLabDesc),
    Row(eAchievementMasterCollector, 4, eString_AchievementMasterCollectorTitle,
        eString_AchievementMasterCollectorDesc),
    Row(eAchievementWindBlows, 25, eString_AchievementWindBlowsTitle,
        eString_AchievementWindBlowsDesc),
    Row(eAchievementTinyBlessing, 1, eString_AchievementTinyBlessingTitle,
        eString_AchievementTinyBlessingDesc),
    Row(eAchievementTwoTinyBlessing, 1, eString_AchievementTwoTinyBlessingTitle,
        eString_AchievementTwoTinyBlessingDesc),
    Row(eAchievementHelp, 1, eString_AchievementHelpTitle, eString_AchievementHelpDesc),
    Row(eAchievementSugarSpice, 10, eString_AchievementSugarSpiceTitle,
        eString_AchievementSugarSpiceDesc),
    Row(eAchievementSnipsSnails, 10, eString_AchievementSnipsSnailsTitle,
        eString_AchievementSnipsSnailsDesc),
    Row(eAchievementGoodStart, 10, eString_AchievementGoodStartTitle,
        eString_AchievementGoodStartDesc),
    Row(eAchievementCrowdControl, 100, eString_AchievementCrowdControlTitle,
        eString_AchievementCrowdControlDesc),
    Row(eAchievementMasterScience, 1, eString_AchievementMasterScienceTitle,
        eString_AchievementMasterScienceDesc),
    Row(eAchievementMasterConstruction, 1, eString_AchievementMasterConstructionTitle,
        eString_AchievementMasterConstructionDesc),
    Row(eAchievementMasterParenting, 1, eString_AchievementMasterParentingTitle,
        eString_AchievementMasterParentingDesc),
    Row(eAchievementMasterMedicine, 1, eString_AchievementMasterMedicineTitle,
        eString_AchievementMasterMedicineDesc),
    Row(eAchievementMasterFarming, 1, eString_AchievementMasterFarmingTitle,
        eString_AchievementMasterFarmingDesc),
    Row(eAchievementJackTrades, 1, eString_AchievementJackTradesTitle,
        eString_AchievementJackTradesDesc),
    Row(eAchievementSkilledWorkers, 10, eString_AchievementSkilledWorkersTitle,
        eString_AchievementSkilledWorkersDesc),
    Row(eAchievementTribeGeniuses, 100, eString_AchievementTribeGeniusesTitle,
        eString_AchievementTribeGeniusesDesc),
    Row(eAchievementBankingFuture, 1, eString_AchievementBankingFutureTitle,
        eString_AchievementBankingFutureDesc),
    Row(eAchievementFullResearchLearning, 2, eString_AchievementFullResearchLearningTitle,
        eString_AchievementFullResearchLearningDesc),
    Row(eAchievementFullResearchScience, 2, eString_AchievementFullResearchScienceTitle,
        eString_AchievementFullResearchScienceDesc),
    Row(eAchievementFullResearchFood, 2, eString_AchievementFullResearchFoodTitle,
        eString_AchievementFullResearchFoodDesc),
    Row(eAchievementFullResearchDendrology, 2, eString_AchievementFullResearchDendrologyTitle,
        eString_AchievementFullResearchDendrologyDesc),
    Row(eAchievementFullResearchMedicine, 2, eString_AchievementFullResearchMedicineTitle,
        eString_AchievementFullResearchMedicineDesc),
    Row(eAchievementFullResearchConstruction, 2, eString_AchievementFullResearchConstructionTitle,
        eString_AchievementFullResearchConstructionDesc),
    Row(eAchievementFullResearchAllTech, 12, eString_AchievementFullResearchAllTechTitle,
        eString_AchievementFullResearchAllTechDesc),
    Row(eAchievementEventfulIsland, 10, eString_AchievementEventfulIslandTitle,
        eString_AchievementEventfulIslandDesc),
    Row(eAchievementNeverADullMoment, 50, eString_AchievementNeverADullMomentTitle,
        eString_AchievementNeverADullMomentDesc),
    Row(eAchievementRoomGrow, 3, eString_AchievementRoomGrowTitle, eString_AchievementRoomGrowDesc),
    Row(eAchievementPlacePlayLearn, 1, eString_AchievementPlacePlayLearnTitle,
        eString_AchievementPlacePlayLearnDesc),
    Row(eAchievementNotFeelHowLook, 1, eString_AchievementNotFeelHowLookTitle,
        eString_AchievementNotFeelHowLookDesc),
    Row(eAchievementSwineFlu, 1, eString_AchievementSwineFluTitle, eString_AchievementSwineFluDesc),
    Row(eAchievementTriage, 10, eString_AchievementTriageTitle, eString_AchievementTriageDesc),
    Row(eAchievementMedicineMan, 50, eString_AchievementMedicineManTitle,
        eString_AchievementMedicineManDesc),
    Row(eAchievementMiracleWorker, 100, eString_AchievementMiracleWorkerTitle,
        eString_AchievementMiracleWorkerDesc),
    Row(eAchievementRubSticks, 50, eString_AchievementRubSticksTitle,
        eString_AchievementRubSticksDesc),
    Row(eAchievementVigilentCamper, 100, eString_AchievementVigilentCamperTitle,
        eString_AchievementVigilentCamperDesc),
    Row(eAchievementMasterAngler, 100, eString_AchievementMasterAnglerTitle,
        eString_AchievementMasterAnglerDesc),
    Row(eAchievementPlumber, 1, eString_AchievementPlumberTitle, eString_AchievementPlumberDesc),
    Row(eAchievementCivilEngineer, 1000, eString_AchievementCivilEngineerTitle,
        eString_AchievementCivilEngineerDesc),
    Row(eAchievementKeepClean, 10, eString_AchievementKeepCleanTitle,
        eString_AchievementKeepCleanDesc),
    Row(eAchievementMrClean, 50, eString_AchievementMrCleanTitle, eString_AchievementMrCleanDesc),
    Row(eAchievementApprenticeBlacksmith, 10, eString_AchievementApprenticeBlacksmithTitle,
        eString_AchievementApprenticeBlacksmithDesc),
    Row(eAchievementJournemanBlacksmith, 50, eString_AchievementJournemanBlacksmithTitle,
        eString_AchievementJournemanBlacksmithDesc),
    Row(eAchievementTailor, 10, eString_AchievementTailorTitle, eString_AchievementTailorDesc),
    Row(eAchievementOpenBoutique, 50, eString_AchievementOpenBoutiqueTitle,
        eString_AchievementOpenBoutiqueDesc),
    Row(eAchievementFashionista, 100, eString_AchievementFashionistaTitle,
        eString_AchievementFashionistaDesc),
    Row(eAchievementPopRocks, 100, eString_AchievementPopRocksTitle,
        eString_AchievementPopRocksDesc),
    Row(eAchievementApprenticePharmacist, 10, eString_AchievementApprenticePharmacistTitle,
        eString_AchievementApprenticePharmacistDesc),
    Row(eAchievementDrugstore, 50, eString_AchievementDrugstoreTitle,
        eString_AchievementDrugstoreDesc),
    Row(eAchievementPickupHicups, 25, eString_AchievementPickupHicupsTitle,
        eString_AchievementPickupHicupsDesc),
    Row(eAchievementSoapyStew, 25, eString_AchievementSoapyStewTitle,
        eString_AchievementSoapyStewDesc),
    Row(eAchievementGreaterFeast, 1, eString_AchievementGreaterFeastTitle,
        eString_AchievementGreaterFeastDesc),
    Row(eAchievementRomperRoom, 1, eString_AchievementRomperRoomTitle,
        eString_AchievementRomperRoomDesc),
    Row(eAchievementProlificProcreation, 10, eString_AchievementProlificProcreationTitle,
        eString_AchievementProlificProcreationDesc),
    Row(eAchievementPoolParty, 1, eString_AchievementPoolPartyTitle,
        eString_AchievementPoolPartyDesc),
    Row(eAchievementGhosts, 25, eString_AchievementGhostsTitle, eString_AchievementGhostsDesc),
    Row(eAchievementWise, 1, eString_AchievementWiseTitle, eString_AchievementWiseDesc),
    Row(eAchievementElder, 1, eString_AchievementElderTitle, eString_AchievementElderDesc),
    Row(eAchievementOverAchiever, 25, eString_AchievementOverAchieverTitle,
        eString_AchievementOverAchieverDesc),
    Row(eAchievementUnachievable, 50, eString_AchievementUnachievableTitle,
        eString_AchievementUnachievableDesc),
    Row(eAchievementImpossibleDream, 75, eString_AchievementImpossibleDreamTitle,
        eString_AchievementImpossibleDreamDesc),
};

// Checks that row and id agree and that the texts come in pairs from 1180 on: id 3 must have title
// 1186 and description 1187. A row in the wrong place, or a text id out of step, stops the build
// at the static_assert.
constexpr bool TextsFollowTheIds() {
    for (int32_t id = 0; id < eAchievementCount; ++id) {
        const AchievementDef& d = kAchievementDefs[id];
        if (d.index != id || d.titleText != 1180 + 2 * id || d.descriptionText != 1181 + 2 * id)
            return false;
    }
    return true;
}
static_assert(TextsFollowTheIds());

bool IsAchievementId(int32_t id) {
    return id >= 0 && id < eAchievementCount;
}

// The banner: its place, its frame and the sparkles of its start.
constexpr int32_t kBannerX = 0, kBannerY = 385;
constexpr int32_t kBannerFrameWidth = 800, kBannerFrameHeight = 60;
constexpr int32_t kBannerFrameRise = 24;
constexpr float kBannerFrameAlpha = 0.7f;
constexpr int32_t kSparkleRounds = 3, kSparkleThirds = 3, kSparkleThirdWidth = 233;
constexpr int32_t kSparkleTop = 355, kSparkleHeight = 60;

constexpr mwkColor kBannerTextColour(250, 230, 0, 255);
constexpr mwkColor kListTextColour(245, 234, 209, 255);
constexpr mwkColor kBarFillColour(55, 141, 61, 255);
constexpr int32_t kBarWidth = 172, kBarHeight = 21;

} // namespace

// A bad id gets row 0, so the reference is valid whatever is passed, but the caller can't tell the
// two cases apart.
const AchievementDef& GetAchievementDef(int32_t id) {
    return kAchievementDefs[IsAchievementId(id) ? id : 0];
}

// The reset is needed because an empty notice is -1; zeroed memory would read as a queue full of
// trophy 0.
CAchievementTracker::CAchievementTracker() {
    ResetAchievements();
}

// Adds to a trophy that is still open and reaches it once the sum is at or above the goal. With a
// goal of 12 and progress 11, adding 1 or 5 reaches it alike, and the progress then stays at 12 or
// 16. The amount may be negative; progress below 0 is reported by GetAchievementPercent as 0.
void CAchievementTracker::AddAchievementProgress(int32_t id, int32_t amount) {
    if (!IsAchievementId(id)) return;
    AchievementRecord& r = records_[id];
    if (r.reached) return;
    // Saturated: a loaded progress may be anything.
    const int64_t sum = int64_t{r.progress} + amount;
    r.progress = sum > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
                 : sum < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                             : static_cast<int32_t>(sum);
    if (r.progress >= kAchievementDefs[id].goal) ReachAchievement(id);
}

// When called directly, it leaves the progress short of the goal though the trophy is reached. The
// calls nest: with all three counters at 24, the next trophy brings eAchievementOverAchiever to
// its goal of 25, whose own reaching adds 1 to the two larger counters before the outer call adds
// its 1, so both go from 24 to 26.
void CAchievementTracker::ReachAchievement(int32_t id) {
    if (!IsAchievementId(id) || records_[id].reached) return;
    // Queued before the counters are fed, so that this trophy is announced ahead of any counting
    // trophy it completes.
    PushAchievementNotice(id);
    // Must be set before the counters are fed. A counting trophy adds to itself on being reached,
    // and this mark makes AddAchievementProgress ignore that call; without it the trophy would be
    // reached again without end.
    records_[id].reached = 1;
    records_[id].timeReached = GetGameTime();
    // Every trophy counts towards these three, their own reaching included.
    AddAchievementProgress(eAchievementOverAchiever, 1);
    AddAchievementProgress(eAchievementUnachievable, 1);
    AddAchievementProgress(eAchievementImpossibleDream, 1);
    // A range test on ids: the four collections must keep neighbouring ids, and their number
    // matches the goal of 4 for eAchievementMasterCollector. A trophy placed between them would
    // count as a collection.
    if (id >= eAchievementFishScales && id <= eAchievementAlchemyLab)
        AddAchievementProgress(eAchievementMasterCollector, 1);
}

// Leaves a reached trophy alone, so that callers which clear and then add a current value don't
// wipe the final progress of one already won.
void CAchievementTracker::ClearAchievementProgress(int32_t id) {
    if (IsAchievementId(id) && !records_[id].reached) records_[id].progress = 0;
}

bool CAchievementTracker::IsAchievementReached(int32_t id) const {
    return IsAchievementId(id) && records_[id].reached != 0;
}

// Rounds down: 7 of a goal of 12 gives 700 / 12 = 58. A reached trophy gives 100 whatever its
// progress says. An open one can give more than 100 if it was loaded with progress past its goal,
// so callers must limit the value themselves.
int32_t CAchievementTracker::GetAchievementPercent(int32_t id) const {
    if (!IsAchievementId(id)) return 0;
    const AchievementRecord& r = records_[id];
    if (r.reached) return 100;
    if (r.progress <= 0) return 0;
    // In 64 bits: a loaded progress far beyond the goal must not overflow.
    const int64_t percent = int64_t{r.progress} * 100 / kAchievementDefs[id].goal;
    return percent > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                         : static_cast<int32_t>(percent);
}

int32_t CAchievementTracker::CountReachedAchievements() const {
    int32_t n = 0;
    for (const AchievementRecord& r : records_)
        if (r.reached) ++n;
    return n;
}

// A time other than 0 doesn't prove that the trophy is held now, since ResetAchievements keeps it
// while taking the mark away; IsAchievementReached tells that.
int32_t CAchievementTracker::GetAchievementTime(int32_t id) const {
    return IsAchievementId(id) ? records_[id].timeReached : 0;
}

std::string CAchievementTracker::Dump() const {
    mwkDump d;
    for (const AchievementRecord& r : records_) {
        d.Field("reached", r.reached).Field("progress", r.progress);
        d.Field("timeReached", r.timeReached);
    }
    d.Field("notices", notices_).Field("bannerEndMs", bannerEndMs_);
    d.Field("bannerShowing", bannerShowing_);
    return d.Text();
}

void CAchievementTracker::ResetAchievements() {
    bannerShowing_ = 0;
    // Each record starts fresh but for the time it was first reached, which outlives a tribe.
    for (AchievementRecord& r : records_)
        r = AchievementRecord{.timeReached = r.timeReached};
    ClearAchievementNotices();
}

// The block must have room for one encoded row per record. The queue and the banner aren't saved,
// so a notice still waiting is not shown after a load, though its trophy stays reached.
bool CAchievementTracker::SaveAchievements(uint8_t* block) const {
    kAchievementRecordLayout.EncodeRows(records_, block);
    return true;
}

bool CAchievementTracker::LoadAchievements(const uint8_t* block) {
    // Emptied because the waiting notices belong to the records about to be replaced. Loading
    // reaches no trophy itself: an open one with progress at its goal waits for the next
    // AddAchievementProgress.
    ClearAchievementNotices();
    kAchievementRecordLayout.DecodeRows(block, records_);
    return true;
}

void CAchievementTracker::ClearAchievementNotices() {
    bannerEndMs_ = 0;
    for (int32_t& entry : notices_)
        entry = -1;
}

// Takes the first empty entry, so the queue has no gaps and its front is notices_[0]. When it is
// full, the notice is dropped. Calls from ReachAchievement alone can't overfill it: there is an
// entry for each trophy, and a trophy is reached once between resets or loads. The id isn't
// checked here.
void CAchievementTracker::PushAchievementNotice(int32_t id) {
    for (int32_t& entry : notices_) {
        if (entry == -1) {
            entry = id;
            return;
        }
    }
}

// Returns -1 on an empty queue, and otherwise shifts the rest one place forward: 5, 9, 2, -1
// becomes 9, 2, -1, -1 and 5 is returned.
int32_t CAchievementTracker::PopAchievementNotice() {
    const int32_t head = notices_[0];
    if (head == -1) return -1;
    std::memmove(notices_, notices_ + 1, sizeof(notices_) - sizeof(notices_[0]));
    // memmove leaves the last entry as it was, so it must be emptied; in a full queue its notice
    // would otherwise stand there twice.
    notices_[eAchievementCount - 1] = -1;
    return head;
}

// Works as a small state machine on bannerEndMs_: 0 means the front notice has not started, any
// other value is the tick at which it ends. The first call starts it and later ones draw it. The
// first call past the end removes the notice and draws nothing, so the next notice starts one call
// later with its own gong. Hiding keeps the notice in the queue.
void CAchievementTracker::UpdateAchievementBanner(bool hide) {
    if (hide || notices_[0] == -1) {
        // Taken down: it starts again from the beginning when next allowed.
        bannerEndMs_ = 0;
        bannerShowing_ = 0;
        return;
    }
    bannerShowing_ = 1;
    const uint32_t now = GetTickMs();
    float alpha = 1.0f;
    if (bannerEndMs_ == 0) {
        bannerEndMs_ = now + kAchievementBannerMs;
        // 0 means no banner: an end that wraps onto it ends a millisecond early instead.
        if (bannerEndMs_ == 0) bannerEndMs_ = std::numeric_limits<uint32_t>::max();
        GetSoundBank().PlaySound(eSound_Gong);
        // Nine sparkles, one in each third per round, so that chance can't bunch them all on one
        // side. The thirds begin at x 0, 233 and 466.
        for (int32_t round = 0; round < kSparkleRounds; ++round) {
            for (int32_t third = 0; third < kSparkleThirds; ++third) {
                const int32_t x = Random(kSparkleThirdWidth) + third * kSparkleThirdWidth;
                const int32_t y = kSparkleTop + Random(kSparkleHeight);
                SpawnEffect(eEffectYellowSparkle, x, y, 0, false, eEffectMotionNone,
                            kEffectOverlayLayer, false);
            }
        }
    } else {
        // Modulo the clock's wrap: a clock past the end leaves a remainder far above the
        // banner's length, as does an end that lies too far ahead.
        const uint32_t remaining = bannerEndMs_ - now;
        // An end of 5000 read at 5001 gives 4294967295, which is over the limit. Read at 5000 it
        // gives 0, and the banner is still drawn, at its faintest.
        if (remaining > kAchievementBannerMs) {
            PopAchievementNotice();
            bannerShowing_ = 0;
            bannerEndMs_ = 0;
            return;
        }
        // Full strength until the fade begins, then straight down: with a quarter of the fade time
        // left, alpha is 0.25.
        if (remaining < kAchievementBannerFadeMs)
            alpha = static_cast<float>(remaining) / static_cast<float>(kAchievementBannerFadeMs);
    }
    DrawAchievementRow(kBannerX, kBannerY, notices_[0], true, alpha);
}

// Draws one trophy as the banner or as a list row; alpha matters only for the banner. An id out of
// range still gets its frame or row background, but no text. Positions are offsets from x and y,
// so both forms share one layout. A reached trophy ends with the completed text, while an open one
// goes on to the bar and the count.
void CAchievementTracker::DrawAchievementRow(int32_t x, int32_t y, int32_t id, bool bannerMode,
                                             float alpha) {
    mwkScreen* screen = GetScreen();
    CImageBank* images = GetImageBank();
    if (!screen || !images) return;
    // The tiles are taken for the first banner drawn and kept for later ones; drawing list rows
    // alone doesn't take them.
    if (bannerMode && !bannerTiles_.IsTaken()) bannerTiles_.Take(eImage_GreenDlgTileGrid);
    const bool known = IsAchievementId(id);
    const bool reached = known && records_[id].reached != 0;

    mwkColor colour = kListTextColour;
    if (bannerMode) {
        mwkTiledFrame frame(bannerTiles_.Get(), kBannerFrameWidth, kBannerFrameHeight);
        // The frame stays fainter than the text: at an alpha of 0.5 it is drawn at 0.35, the text
        // at 127 of 255.
        frame.Draw(x, y - kBannerFrameRise, kBannerFrameAlpha * alpha);
        colour = kBannerTextColour;
        colour.a = static_cast<uint8_t>(alpha * 255.0f);
        if (colour.a == 0) colour.a = 1; // alpha 0 would draw the text opaque white
    } else {
        images->DrawImage(eImage_TrophyRow, x + 8, y, 1.0f, 100);
        if (reached) images->DrawImage(eImage_TrophyStar, x + 18, y + 4, 1.0f, 100);
    }
    if (!known) return;

    const AchievementDef& def = kAchievementDefs[id];
    CTextManager* texts = GetTextManager();
    mwkFont* smallFont = texts ? texts->GetFont(eFontFirst) : nullptr;
    screen->DrawTextCentered(GetText(def.titleText), x + 270, y + 6, colour, nullptr);
    screen->DrawTextCentered(GetText(def.descriptionText), x + 270, y + 35, colour, smallFont);
    if (reached) {
        screen->DrawTextCentered(GetText(eString_Completed), x + 556, y + 18, colour, nullptr);
        return;
    }
    if (def.goal == 1) return;

    const int32_t barX = x + 470, barY = y + 14;
    // Back, fill and front are drawn in this order so that the front image lies over the fill.
    images->DrawImage(eImage_TrophybarBack, barX, barY, 1.0f, 100);
    const int32_t percent = GetAchievementPercent(id);
    if (percent > 0) {
        // Kept within the bar for a loaded progress beyond the goal.
        const int32_t width = percent >= 100 ? kBarWidth : percent * kBarWidth / 100;
        const mwkRect fill(barX + 5, barY + 8, barX + 5 + width, barY + 8 + kBarHeight);
        screen->FillRect(&fill, kBarFillColour);
    }
    images->DrawImage(eImage_TrophybarFront, barX, barY, 1.0f, 100);
    char count[64];
    // The text is itself the format, so it may ask for no more than two ints, the progress first
    // and the goal second. The result is cut to 63 characters.
    std::snprintf(count, sizeof(count), GetText(eString_XofY), records_[id].progress, def.goal);
    screen->DrawTextCentered(count, x + 558, y + 23, kListTextColour, smallFont);
}

const AchievementRecord& CAchievementTracker::GetRecord(int32_t id) const {
    return records_[IsAchievementId(id) ? id : 0];
}

// Entry 0 is the notice on show or the next to be shown. -1 stands both for an empty entry and for
// an index out of range.
int32_t CAchievementTracker::GetNotice(int32_t entry) const {
    return entry >= 0 && entry < eAchievementCount ? notices_[entry] : -1;
}

// Built on the first call and kept until the program ends, so the free functions need no setup.
// Their callers all share its records and queue.
CAchievementTracker& GetAchievementTracker() {
    static CAchievementTracker tracker;
    return tracker;
}

// The free functions share their names with the tracker's methods. Inside a method the plain name
// means the method, so ReachAchievement feeds the counters of its own object and doesn't go
// through the shared tracker.
void AddAchievementProgress(int32_t id, int32_t amount) {
    GetAchievementTracker().AddAchievementProgress(id, amount);
}
void ReachAchievement(int32_t id) {
    GetAchievementTracker().ReachAchievement(id);
}
void ClearAchievementProgress(int32_t id) {
    GetAchievementTracker().ClearAchievementProgress(id);
}
bool IsAchievementReached(int32_t id) {
    return GetAchievementTracker().IsAchievementReached(id);
}
int32_t GetAchievementPercent(int32_t id) {
    return GetAchievementTracker().GetAchievementPercent(id);
}
int32_t CountReachedAchievements() {
    return GetAchievementTracker().CountReachedAchievements();
}
int32_t GetAchievementTime(int32_t id) {
    return GetAchievementTracker().GetAchievementTime(id);
}
void ResetAchievements() {
    GetAchievementTracker().ResetAchievements();
}
bool LoadAchievements(const uint8_t* block) {
    return GetAchievementTracker().LoadAchievements(block);
}
bool SaveAchievements(uint8_t* block) {
    return GetAchievementTracker().SaveAchievements(block);
}
void ClearAchievementNotices() {
    GetAchievementTracker().ClearAchievementNotices();
}
void PushAchievementNotice(int32_t id) {
    GetAchievementTracker().PushAchievementNotice(id);
}
int32_t PopAchievementNotice() {
    return GetAchievementTracker().PopAchievementNotice();
}
void UpdateAchievementBanner(bool hide) {
    GetAchievementTracker().UpdateAchievementBanner(hide);
}
void DrawAchievementRow(int32_t x, int32_t y, int32_t id, bool bannerMode, float alpha) {
    GetAchievementTracker().DrawAchievementRow(x, y, id, bannerMode, alpha);
}
