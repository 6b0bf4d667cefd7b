/*
 * Runs the fire pit from laying wood and dry grass, through lighting and refuelling, to burning
 * out. PutDownItem collects the fuel, VillagerAction lights it, and OnComplete starts the burn
 * timer and the effects. Update then adds up the burning time and calls PutOut when the timer has
 * run down. The timer is the shared state: saving keeps it, Refresh rebuilds flames, sound and
 * smoke from it, and VillagerCheck stops scripts that need a fire when none burns.
 */
#include "progression/fire.h"

#include "engine/mwk_dump.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "ids/behavior_ids.h"
#include "ids/image_ids.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "ids/trophy_ids.h"
#include "progression/puzzle_object_layouts.h"
#include "progression/tips.h"
#include "progression/trophies.h"
#include "villagers/behavior_registry.h"
#include "villagers/hotspots.h"
#include "villagers/villager.h"
#include "world/ambient_sounds.h"
#include "world/collision_map.h"
#include "world/draw_queue.h"
#include "world/effects.h"
#include "world/emitters.h"
#include "world/island_world.h"
#include "world/weather.h"

namespace {

constexpr int32_t kFlamesLayer = 6;
constexpr int32_t kDrawKindPuzzle = 6;
constexpr int32_t kDrawLayer = 3;
constexpr int32_t kDryGrassFrame = 15;
constexpr int32_t kSunny = 0;
constexpr int32_t kSecondsPerHour = 3600;

CPuzzleFire g_fire;

// The feet decide, so a villager whose body merely overlaps the pit does not count as being in it.
bool InFirePit(const CVillager& villager) {
    const mwkPoint feet = villager.GetFeetPos();
    return GetCollisionMap().GetZoneAAt(feet.x, feet.y) == eSpotFirePit;
}

} // namespace

// Built during static initialisation: the fields start as a reset leaves them, without touching
// the map and the effects, which may not exist yet.
CPuzzleFire::CPuzzleFire() {
    // Registered with 3, matching the three places that advance the puzzle: firewood, dry grass
    // and the first lighting.
    RegisterPuzzle(this, ePuzzleFireStarted, 3);
}

void CPuzzleFire::Reset() {
    // Must come before the renewal: PutOut needs the stored emitter handle to remove the smoke,
    // and a renewed state would have lost it.
    PutOut();
    RenewTribeState<FireTribeState>(*this);
}

void CPuzzleFire::LoadGraphics() {
    CImageBank* bank = GetImageBank();
    if (!bank) return;
    woodpile_.Take(eImage_Woodpile);
    carried_.Take(eImage_Carrying);
}

void CPuzzleFire::ReleaseGraphics() {
    woodpile_.LetGo();
    carried_.LetGo();
}

bool CPuzzleFire::Check(const uint8_t* data) const {
    return PuzzleObjectLayouts::kFire.CheckBytes(data);
}

int32_t CPuzzleFire::Load(const uint8_t* data) {
    if (LoadByLayout(PuzzleObjectLayouts::kFire, *this, data) < 0) return -1;
    // With the clock stopped the old reading is dropped. The next counted Update then takes a new
    // starting point instead of adding a difference across the load.
    if (IsClockStopped()) lastRemaining_ = 0;
    return kFireSaveSize;
}

int32_t CPuzzleFire::Save(uint8_t* out, int32_t room) {
    return SaveByLayout(PuzzleObjectLayouts::kFire, *this, out, room);
}

void CPuzzleFire::Refresh() {
    // Load only restores fields, so the flames, the sound and the blocked zone come back here.
    if (IsBurning()) EffectsOn();
}

void CPuzzleFire::QueueDraws() {
    AddToDrawQueue(kDrawKindPuzzle, ePuzzleFireStarted + 65536, kDrawLayer,
                   kFirePuzzlePoint.y + 56);
}

void CPuzzleFire::DrawEntry(int32_t) {
    // The woodpile stays visible while the fire burns, but the dry grass disappears once it is
    // lit.
    if (firewood_)
        DrawAtWorldPosition(woodpile_, kFirePuzzlePoint.x - 40, kFirePuzzlePoint.y + 12, 1.0f);
    if (kindling_ && !IsBurning())
        DrawFrameAtWorldPosition(carried_, kFirePuzzlePoint.x - 20, kFirePuzzlePoint.y + 20,
                                 kDryGrassFrame, 1.0f);
}

void CPuzzleFire::Update() {
    if (!IsClockStopped() && burnTimer_.IsRunning()) {
        const int32_t remaining = burnTimer_.GetRemaining();
        // Zero means there is no earlier reading, so this pass only stores one and counts nothing.
        if (lastRemaining_ == 0) {
            lastRemaining_ = remaining;
        } else if (remaining < lastRemaining_) {
            // Adds what the timer lost since the last pass: a total of 100 with readings 50 and
            // then 47 becomes 103. The sum is made in 64 bits and held at INT32_MAX, so a very
            // long game cannot overflow it.
            const int64_t total = static_cast<int64_t>(totalBurnTime_) + lastRemaining_ - remaining;
            totalBurnTime_ = total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
            lastRemaining_ = remaining;
            // Progress is cleared and set again from the total, so it equals the whole hours burnt
            // instead of piling up with each pass. A total of 7300 seconds gives 2.
            ClearAchievementProgress(eAchievementVigilentCamper);
            AddAchievementProgress(eAchievementVigilentCamper, totalBurnTime_ / kSecondsPerHour);
        }
    }
    // Comes after the counting, because PutOut zeroes lastRemaining_ and the final stretch would
    // be lost.
    if (burnTimer_.IsRunning() && !IsBurning()) PutOut();
    // A rock only heats in a burning fire.
    if (!IsBurning() && IsTimedStateActive(eTimedStateRockInFire))
        StartTimedState(eTimedStateRockHeating);
}

void CPuzzleFire::VillagerAction(CVillager&, int32_t) {
    // Once lit for the first time, every later lighting lights it at once.
    if (IsPuzzleComplete(ePuzzleFireStarted))
        OnComplete();
    else
        AdvancePuzzle(ePuzzleFireStarted);
}

void CPuzzleFire::OnComplete() {
    burnTimer_.Start(kFireBurnSeconds);
    // The reading must follow every start of the timer. If it stayed at 10 while the timer went up
    // to 100, no burning would be counted until the timer fell below 10 again.
    lastRemaining_ = burnTimer_.GetRemaining();
    EffectsOn();
    GetSoundBank().PlaySound(eSound_FireWhoosh);
    QueueTip(eTTipInfo14, eSceneIsland, false);
    AddAchievementProgress(eAchievementRubSticks, 1);
}

void CPuzzleFire::VillagerCheck(CVillager& villager, int32_t argument) {
    // Only argument 0 asks for a fire. When none burns, the queue is cleared first, so the script
    // that needed it goes no further.
    if (argument != 0 || IsBurning()) return;
    villager.ClearActions();
    hotspot::Refuse(villager, eSayNeedFire);
}

void CPuzzleFire::PutDownItem(CVillager& villager, int32_t item) {
    if (!InFirePit(villager)) return;
    if (item == eItemFirewood) {
        QueueTip(eTTipInfo10, eSceneIsland, false);
        // Wood on a burning fire sets the timer back to its full length; it does not add to what
        // is left. On an unlit pit only the first load counts, and more wood changes nothing.
        if (IsBurning()) {
            burnTimer_.Start(kFireBurnSeconds);
            lastRemaining_ = burnTimer_.GetRemaining();
        } else if (!firewood_) {
            AdvancePuzzle(ePuzzleFireStarted);
            firewood_ = 1;
        }
    } else if (item == eItemDryGrass && !kindling_) {
        QueueTip(eTTipInfo12, eSceneIsland, false);
        AdvancePuzzle(ePuzzleFireStarted);
        GetWeather().SetWeather(kSunny, 0);
        kindling_ = 1;
    }
}

int32_t CPuzzleFire::GetTimeLeft() const {
    return burnTimer_.GetRemaining();
}

// Clears the fuel as well as the flames, so wood and grass must be brought again before the next
// fire. The total burning time is kept.
void CPuzzleFire::PutOut() {
    kindling_ = 0;
    firewood_ = 0;
    burnTimer_.SetDeadline(0);
    EffectsOff();
    lastRemaining_ = 0;
}

void CPuzzleFire::PuffSmoke() {
    // The handle is not stored, so EffectsOff cannot stop this smoke; it removes only the lasting
    // emitter.
    AddEmitter(kFirePuzzlePoint.x, kFirePuzzlePoint.y - 30, 20, eEffectSmokeLight, 1);
}

void CPuzzleFire::BurstSmoke() {
    AddEmitter(kFirePuzzlePoint.x, kFirePuzzlePoint.y + 20, 90, eEffectSmokeDark, 20);
}

void CPuzzleFire::EffectsOn() {
    GetCollisionMap().SetZoneBlocked(eSpotFlames, true);
    // Old flames are removed before new ones appear, so calling this on a burning fire leaves a
    // single set.
    RemoveEffectsOfType(eEffectFlames);
    SpawnEffect(eEffectFlames, kFirePuzzlePoint.x - 64, kFirePuzzlePoint.y - 64, 1, true, 0,
                kFlamesLayer, false);
    // The smoke handle guards the sound too: a negative value means neither has been started. Both
    // must be stopped together, or a second sound loop would be added next time.
    if (smokeEmitter_ < 0) {
        AddAmbientSound(eSound_Fire, eSound_Fire, eAmbientLoop, kFirePuzzlePoint.x,
                        kFirePuzzlePoint.y, 0.0f, 0.4f);
        smokeEmitter_ =
            AddEmitter(kFirePuzzlePoint.x, kFirePuzzlePoint.y - 10, 20, eEffectSmokeLight, 0);
    }
}

void CPuzzleFire::EffectsOff() {

    // Opens the zone that EffectsOn blocked, so villagers can cross it again.
    GetCollisionMap().SetZoneBlocked(eSpotFlames, false);
    RemoveEffectsOfType(eEffectFlames);
    RemoveAmbientSoundsOfGroup(eSound_Fire);
    burnTimer_.SetDeadline(0);
    if (smokeEmitter_ >= 0) RemoveEmitter(smokeEmitter_);
    // Resetting the handle lets the next EffectsOn start smoke and sound, and keeps a repeated
    // call from removing an emitter twice.
    smokeEmitter_ = -1;
}

CPuzzleFire& GetPuzzleFire() {
    return g_fire;
}

bool IsFireBurning() {
    return g_fire.IsBurning();
}

std::string CPuzzleFire::Dump() const {
    mwkDump d;
    d.Field("kindling", kindling_).Field("firewood", firewood_);
    d.Field("burnTimer", burnTimer_.GetDeadline()).Field("totalBurnTime", totalBurnTime_);
    d.Field("lastRemaining", lastRemaining_).Field("smokeEmitter", smokeEmitter_);
    d.Field("woodpile", woodpile_.GetId()).Field("carried", carried_.GetId());
    return d.Text();
}
