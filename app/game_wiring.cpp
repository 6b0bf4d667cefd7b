/*
 * Connects the lower layers to the rest of the game. The small classes here implement service
 * interfaces by forwarding to a manager, a puzzle or a free function, and hold no data of their
 * own. WireGame hands their static objects over by pointer, sets the drop handlers and the
 * drawers, and has some puzzles built so that they register themselves. It also gives the saved
 * game table the rows made by SavedGameParts, whose order decides how a game is loaded and reset,
 * so moving a row changes behaviour.
 */
#include "app/game_wiring.h"

#include "app/island_scene.h"
#include "game/core_parts.h"
#include "game/core_services.h"
#include "game/game_state.h"
#include "game/save_payload.h"
#include "game/saved_game_table.h"
#include "ids/item_ids.h"
#include "ids/scene_ids.h"
#include "progression/boiling_water.h"
#include "progression/buildings.h"
#include "progression/butterflies_puzzle.h"
#include "progression/cooking_pit.h"
#include "progression/cooking_pot.h"
#include "progression/cutting_tools.h"
#include "progression/fire.h"
#include "progression/fishing.h"
#include "progression/frog_rescue.h"
#include "progression/ingredient_table.h"
#include "progression/island_events.h"
#include "progression/making_cloth.h"
#include "progression/mossy_rocks.h"
#include "progression/nursery_school.h"
#include "progression/puzzles.h"
#include "progression/soap.h"
#include "progression/stream.h"
#include "progression/tips.h"
#include "progression/tree_puzzles.h"
#include "progression/trophies.h"
#include "screens/message_dialog.h"
#include "screens/story_player.h"
#include "screens/tip_popup.h"
#include "villagers/behavior_registry.h"
#include "villagers/memorials.h"
#include "villagers/villager.h"
#include "villagers/villager_manager.h"
#include "villagers/villager_services.h"
#include "villagers/villager_tutorial_crew.h"
#include "world/ambient_sounds.h"
#include "world/camera.h"
#include "world/collision_map.h"
#include "world/creatures.h"
#include "world/decorations.h"
#include "world/draw_queue.h"
#include "world/effects.h"
#include "world/emitters.h"
#include "world/island_links.h"
#include "world/island_world.h"
#include "world/items.h"
#include "world/weather.h"

namespace {

// The leading :: in calls such as ::SetCameraPosition picks the free function. Without it the name
// would find the method being defined, which would then call itself without end. The same holds
// for the other classes below.
class CWorld final : public CWorldServices {
public:
    void SetCameraPosition(int32_t x, int32_t y) override { ::SetCameraPosition(x, y); }
    void ResetCamera() override { ::ResetCamera(); }
    void SetWeather(int32_t type, int32_t argument) override {
        GetWeather().SetWeather(type, argument);
    }
};

class CVillagers final : public CVillagerServices {
public:
    void ResetAll() override { GetVillagerManager().ResetAll(); }
    CTutorialCrew& GetTutorialCrew() override { return GetVillagerTutorialCrew(); }
};

// Passes the arguments on unchanged and hands QueueTip's result back, so the rules for ids and
// repeats are those of the functions called.
class CProgression final : public CProgressionServices {
public:
    void AddAchievementProgress(int32_t id, int32_t amount) override {
        ::AddAchievementProgress(id, amount);
    }
    int32_t QueueTip(int32_t tipId, int32_t owner, bool force) override {
        return ::QueueTip(tipId, owner, force);
    }
    void SkipTutorialTips(bool all) override { ::SkipTutorialTips(all); }
    bool IsPuzzleComplete(int32_t id) override { return ::IsPuzzleComplete(id); }
};

// What the villagers' actions ask of the puzzles and the tips.
class CVillagerActions final : public CVillagerActionServices {
public:
    void PuzzleVillagerAction(int32_t puzzle, CVillager& villager, int32_t argument) override {
        ::PuzzleVillagerAction(puzzle, villager, argument);
    }
    // The function behind this has a name of its own, so it needs no leading ::, unlike
    // RefreshPuzzle below.
    void ResetPuzzle(int32_t puzzle) override { ResetPuzzleAction(puzzle); }
    void EmptyCookingPot() override { GetCookingPot().Empty(); }
    void RefreshPuzzle(int32_t puzzle) override { ::RefreshPuzzle(puzzle); }
    void PuzzleVillagerCheck(int32_t puzzle, CVillager& villager, int32_t argument) override {
        ::PuzzleVillagerCheck(puzzle, villager, argument);
    }
    bool IsTipShown(int32_t tip) override { return ::IsTipShown(tip); }
    int32_t GetPuzzlePercent(int32_t puzzle) override { return ::GetPuzzlePercent(puzzle); }
    bool IsFireBurning() override { return ::IsFireBurning(); }
    bool FireHasKindling() override { return GetPuzzleFire().HasKindling(); }
    bool FireHasFirewood() override { return GetPuzzleFire().HasFirewood(); }
    // CIsland answers the same question from the same function, so the villagers and the island
    // world agree on the water.
    int32_t GetPondWaterClass() override { return ::GetPondWaterClass(); }
    int32_t GetStreamBlockage() override { return GetPuzzleStream().GetBlockage(); }
    void StreamWork(int32_t kind) override { GetPuzzleStream().Work(kind); }
    void MarkTipShown(int32_t tip) override { ::MarkTipShown(tip); }
    // Hotspots.
    int32_t GetFireTimeLeft() override { return GetPuzzleFire().GetTimeLeft(); }
    void PuffFireSmoke() override { GetPuzzleFire().PuffSmoke(); }
    bool IsPotWaterBoiling() override { return GetCookingPot().IsWaterBoiling(); }
    bool PotNeedsFeastBerries() override { return GetCookingPot().NeedsFeastBerries(); }
    bool IsStewReady() override { return ::IsStewReady(); }
    int32_t GetHutStage(int32_t building) override {
        // An id outside 0 to kBuildingCount - 1 has no building to ask and answers stage 4.
        // GetBuildingWorkZone answers 0 for the same id.
        if (building < 0 || building >= kBuildingCount) return 4;
        return GetBuilding(building).GetHutStage();
    }
    // The island is switched off before the scene id changes. The application then finds the new
    // screen inactive and activates it when it next updates or draws.
    void LeaveIslandFor(int32_t sceneId) override {
        SetSceneActive(CIslandScene::GetInstance(), false);
        SetScene(sceneId);
    }
    int32_t GetFishingState() override { return GetPuzzleFishing().GetState(); }
    int32_t GetFishingDebris() override { return GetPuzzleFishing().GetDebris(); }
    void FishingWork(int32_t kind) override { GetPuzzleFishing().Work(kind); }
    int32_t GetToolsLeft() override { return GetPuzzleCuttingTools().GetTools(); }
    void UseTools(int32_t n) override { GetPuzzleCuttingTools().UseTools(n); }
    int32_t GetClothLeft() override { return GetPuzzleMakingCloth().GetCloth(); }
    void UseCloth(int32_t n) override { GetPuzzleMakingCloth().UseCloth(n); }
    int32_t GetBranchStage() override { return GetPuzzleBranchPruned().GetStage(); }
    void BranchStageStep(int32_t step) override { GetPuzzleBranchPruned().AdvanceStage(step); }
    void PlayStory(int32_t story) override {
        // The story is chosen before the switch, so that the story screen finds it set when it
        // opens.
        GetStoryPlayer().SetStory(story);
        LeaveIslandFor(eSceneStory);
    }
    int32_t GetBuildingWorkZone(int32_t building) override {
        // Both bounds are tested before GetBuilding is called, so a negative or too large id does
        // not reach it.
        return building >= 0 && building < kBuildingCount ? GetBuilding(building).GetWorkZone() : 0;
    }
    int32_t GetBuildingPuzzleId(int32_t building) override {
        return ::GetBuildingPuzzleId(building);
    }
    bool IsCollectionComplete(int32_t firstPiece) override {
        return ::IsCollectionComplete(firstPiece);
    }
    // Names the collection by its first piece, as IsCollectionComplete does, but gives a count
    // where that gives a yes or no.
    int32_t CountLabEquipmentPieces() override { return CountOwnedPieces(eItemFirstLabPiece); }
    // Weather: the island's wetness.
    int32_t GetWetness() override { return GetWeather().GetWetness(); }
    // Cooking pit: its state, debris, falling fruit and steps.
    void EndIdleWorkStates() override { GetPuzzleFruitwells().EndIdleWorkStates(); }
    int32_t GetPitState() override { return GetPuzzleFruitwells().GetState(); }
    int32_t GetPitDebrisPercent() override { return GetPuzzleFruitwells().GetDebrisPercent(); }
    // The slot goes along with the fruit, so that PitClearFruitsOf can later name the same slot to
    // clear what was dropped for it.
    void PitDropFruit(int32_t x, int32_t y, int32_t slot) override {
        GetPuzzleFruitwells().DropFruit(x, y, slot);
    }
    void PitClearFruitsOf(int32_t slot) override { GetPuzzleFruitwells().ClearFruitsOf(slot); }
    void PitDoStep(int32_t step) override { GetPuzzleFruitwells().DoStep(step); }
    // Cooking pot and ingredient table.
    bool HasAllIngredients() override { return GetIngredientTable().HasAllIngredients(); }
    int32_t GetMissingIngredients() override {
        return GetIngredientTable().GetMissingIngredients();
    }
    bool HasActiveCook() override { return GetIngredientTable().HasActiveCook(); }
    // Here slot is a place on the ingredient table, not a villager's slot as in the pit calls
    // above.
    int32_t GetIngredient(int32_t slot) override {
        return GetIngredientTable().GetIngredient(slot);
    }
};

// What the island world and the finds ask of the villagers, the pond and the cooking pot.
class CIsland final : public CIslandLinks {
public:
    int32_t GetPondWaterClass() override { return ::GetPondWaterClass(); }
    // PickRandomInBehavior reports the number of matches through its second argument; the villager
    // it picks is ignored. The count starts at 0 so that the answer is defined even if nothing is
    // written to it.
    int32_t CountInBehavior(int32_t behavior) override {
        int32_t count = 0;
        GetVillagerManager().PickRandomInBehavior(behavior, &count);
        return count;
    }
    bool AnyHoldsItem(int32_t item) override { return GetVillagerManager().AnyHoldsItem(item); }
    bool IsSlotActive(int32_t slot) override { return GetVillagerManager().IsSlotActive(slot); }
    // An inactive slot answers -1 without its villager being fetched, so what a freed slot still
    // holds is not taken for a held item.
    int32_t GetHeldItemOfSlot(int32_t slot) override {
        CVillager* v = GetVillagerManager().IsSlotActive(slot)
                           ? GetVillagerManager().GetVillager(slot)
                           : nullptr;
        return v ? v->GetHeldItem() : -1;
    }
    bool NeedsFeastCrab() override { return GetCookingPot().NeedsFeastCrab(); }
    int32_t CountMemorials() override { return GetMemorialList().CountMemorials(); }
    // Makes the visitor from a memorial's record: its sex, age at death, outfit and head. A record
    // number that finds no memorial spawns nobody and tells the caller nothing.
    void SpawnVisitor(int32_t record, int32_t x, int32_t y, int32_t item) override {
        const MemorialRecord* m = GetMemorialList().GetMemorial(record);
        if (!m) return;
        // The first argument is 0 for a male record and 1 otherwise.
        GetVillagerManager().SpawnVisitor(m->male ? 0 : 1, m->ageAtDeath, m->outfit, m->headLook, x,
                                          y, item);
    }
    // These three answer simple questions about a villager, so that the world's code can hold a
    // CVillager by reference without knowing the class.
    mwkPoint GetFeet(const CVillager& v) override { return v.GetFeetPos(); }
    bool IsVisitor(const CVillager& v) override { return v.IsVisitor(); }
    int32_t GetIndex(const CVillager& v) override { return v.GetIndex(); }
    // The old actions are cleared first, or the taking would have to share the queue with what the
    // villager was doing. BeginActions comes last, once the step is queued.
    void TakeFoundItem(CVillager& v, int32_t item) override {
        v.ClearActionsWrap();
        v.actions.QueueTakeItem(item);
        v.BeginActions();
    }
    void StartFindBehavior(CVillager& v, int32_t behavior, int32_t item) override {
        v.ClearActionsWrap();
        // The item travels as the first argument value. The argument lives in this call alone, so
        // StartBehavior must have taken what it needs from it before returning.
        BehaviorArgument argument;
        argument.value[0] = item;
        v.StartBehavior(behavior, &argument);
    }
    // Weather: the island's wetness.
    int32_t GetWetness() override { return GetWeather().GetWetness(); }
};

// Weather: rain sends villagers to shelter and the change of weather lets them out.
class CWeatherVillagers final : public CWeatherLinks {
public:
    // The weather names two behaviours and no villagers; finding who is in the first one is left
    // to the manager.
    void SwitchBehavior(int32_t from, int32_t to) override {
        GetVillagerManager().SwitchBehavior(from, to);
    }
};

class CDialogs final : public CDialogServices {
public:
    // The box is a local object and RunModal returns with the answer, so nothing is left to free.
    // Callers must know the meaning of the number: the island's clothes question takes 0 as OK.
    int32_t RunMessageBox(int32_t textId, int32_t frameStyle, int32_t buttons, mwkScene* parent,
                          bool live) override {
        CMessageDialog box(textId, frameStyle, buttons);
        return box.RunModal(parent, live);
    }
};

// The tip pop-up runs over the showing screen, which stays live.
class CTipPopups final : public CTipPopupRunner {
public:
    // Unpacks the arrow into the pop-up's own arguments. inWorld goes along with x and y because
    // the same pair means different places on the island and on the screen.
    int32_t RunTipPopup(int32_t tipId, const TipArrow& arrow, mwkScene* parent) override {
        CTutorialTipPopup popup(tipId, arrow.kind, arrow.x, arrow.y, arrow.inWorld);
        return popup.RunModal(parent, true);
    }
};

// The saved game's parts in the game's order. The load takes the blocks in this order and
// settles the villagers before it takes the memorial list; a new game resets in this order,
// the puzzles last of the managers (their objects stamp the island anew). Saving only copies
// each block out, so its order does not matter.
std::vector<SavedGamePart> SavedGameParts() {
    using namespace payload;
    // A row reads: name, block, block size, check, load, save, reset. A null entry means that the
    // part has nothing to do there. Rows with kNoBlock and size 0 have no saved data: they take
    // part in the reset or, for settling, in the load. The puzzles row has no reset of its own;
    // the puzzle objects row does that later, after the collision map, decorations, villagers and
    // weather have been reset.
    return {
        {"trophies", kAchievements, kAchievementsSize, nullptr, LoadAchievements, SaveAchievements,
         ResetAchievements},
        {"ground birds", kNoBlock, 0, nullptr, nullptr, nullptr, ResetGroundBirds},
        // Built anew, so no visit or meeting point of the tribe before is left in them.
        {"flying creatures", kNoBlock, 0, nullptr, nullptr, nullptr,
         [] {
             // Both kinds are freed, so what they remember goes with them and need not be cleared
             // field by field.
             FreeHummingbirds();
             FreeButterflies();
         }},
        {"collision map", kNoBlock, 0, nullptr, nullptr, nullptr, [] { GetCollisionMap().Load(); }},
        {"collectibles", kCollectibles, kCollectiblesSize, CheckCollectibles, LoadCollectibles,
         SaveCollectibles, ResetCollectibles},
        {"decorations", kNoBlock, 0, nullptr, nullptr, nullptr, InitDecorations},
        {"effects", kNoBlock, 0, nullptr, nullptr, nullptr, ClearEffects},
        FoodPart(),
        StatisticsPart(),
        GameClockPart(),
        {"puzzles", kPuzzles, kPuzzlesSize, CheckPuzzles, LoadPuzzles,
         [](uint8_t* b) { return SavePuzzles(b, kPuzzlesSize); }, nullptr},
        {"emitters", kNoBlock, 0, nullptr, nullptr, nullptr, ClearEmitters},
        TechLevelsPart(),
        TechPointsPart(),
        {"tips", kTips, kTipsSize, CheckTips, LoadTips, SaveTips, ResetTips},
        {"villagers", kVillagers, kVillagersSize, nullptr, LoadVillagerBlock, SaveVillagerBlock,
         [] { GetVillagerManager().Init(); }},
        {"weather", kNoBlock, 0, nullptr, nullptr, nullptr, [] { GetWeather().Reset(); }},
        // A new tribe's island sounds only its own: nothing the tribe before it started or added.
        {"island ambience", kNoBlock, 0, nullptr, nullptr, nullptr,
         [] {
             // Cleared before the rebuild; the other way round would wipe out the sounds just
             // added.
             GetAmbientSounds().ClearAmbientSounds();
             RebuildIslandAmbience(true);
         }},
        {"puzzle objects", kNoBlock, 0, nullptr, nullptr, nullptr, ResetAllPuzzles},
        // Built anew, so no event holds a villager or a roll of the tribe before.
        {"island events", kNoBlock, 0, nullptr, nullptr, nullptr, FreeIslandEventManager},
        {"settling", kNoBlock, 0, nullptr,
         [](const uint8_t*) {
             // This row has no block, so the pointer it is given is not used. Returning true lets
             // the load go on to the memorials whatever SettleAll reports.
             GetVillagerManager().SettleAll(); // its result is not examined
             return true;
         },
         nullptr, nullptr},
        {"memorials", kMemorials, kMemorialsSize, CMemorialList::CheckMemorials,
         [](const uint8_t* b) { return GetMemorialList().LoadMemorials(b); },
         [](uint8_t* b) { return GetMemorialList().SaveMemorials(b); },
         [] { GetMemorialList().ClearMemorials(); }},
    };
}

// Gives DrawVillager the shape the draw queue calls, with a number alone as argument. For villager
// entries that number is the slot.
void DrawVillagerEntry(int32_t slot) {
    GetVillagerManager().DrawVillager(slot, 1.0f);
}

} // namespace

// Must run before a service is asked for, because the pointers behind the interfaces are set here.
// A second call hands over the same objects and functions again.
void WireGame() {
    // Static because the setters are given bare addresses, which have to stay good after WireGame
    // returns. Ordinary locals would leave the interfaces pointing at dead objects.
    static CWorld world;
    static CVillagers villagers;
    static CProgression progression;
    static CDialogs dialogs;
    static CVillagerActions villagerActions;
    static CTipPopups tipPopups;
    static CIsland island;
    SetWorldServices(&world);
    SetVillagerServices(&villagers);
    SetProgressionServices(&progression);
    SetDialogServices(&dialogs);
    SetVillagerActionServices(&villagerActions);
    SetTipPopupRunner(&tipPopups);
    SetIslandLinks(&island);
    // The puzzle object is itself the handler for its owner id. It is passed by address, so it has
    // to live as long as drops can be handled.
    SetDropActionHandler(eDropOwnerFire, &GetPuzzleFire());
    // Puzzles nothing else names register themselves once their objects are linked in.
    GetPuzzleFrogRescue();
    // The results of these calls are dropped on purpose. Taking one out as dead code would leave
    // its puzzle unregistered.
    GetPuzzleButterflies();
    GetPuzzleNurserySchool();
    GetPuzzleMossyRocks();
    GetPuzzleHonorTree();
    GetSavedGameTable().Assemble(SavedGameParts());
    // The drawers are picked by kind of entry, so a new kind put into the queue needs its own line
    // here.
    GetDrawQueue().SetDrawer(eDrawPuzzle, DrawPuzzle);
    GetDrawQueue().SetDrawer(eDrawVillager, DrawVillagerEntry);
    // The check is handed over as a function to be asked later; nothing about burials is decided
    // during the wiring.
    GetMemorialList().SetBurierCheck(CarriesBodyToGrave);
    // Weather.
    static CWeatherVillagers weatherVillagers;
    // The weather has its own narrow interface beside CWorld: CWorld lets others set the weather,
    // this one lets the weather act on villagers.
    SetWeatherLinks(&weatherVillagers);
    // Boiling water: its object registers its scripts and hotspots; this links it in.
    GetPuzzleBoilingWater();
    // Soap: the bars villagers carry are the soap supply's.
    SetDropActionHandler(eDropOwnerSoap, &GetPuzzleSoap());
    // Cooking pot and ingredient table: the table is asked before the pot.
    SetDropActionHandler(eDropOwnerIngredientTable, &GetIngredientTable());
    SetDropActionHandler(eDropOwnerCookingPot, &GetCookingPot());
}
