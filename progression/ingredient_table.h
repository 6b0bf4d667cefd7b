// The ingredient table (puzzle 17) beside the cooking pot: herb gatherers lay up to three herbs
// or vines on it, a cook carries them into the pot, and it keeps the ready stew's timer. Nothing
// of it is saved: loading a game empties the pot and leaves the table as it was.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"
#include "game/image_bank.h"
#include "progression/puzzles.h"
#include "world/items.h"

class CVillager;
class mwkFrameStrip;

constexpr int32_t kTablePlaces = 3;
constexpr int32_t kTableSaveSize = 1;
// A ready stew evaporates this many real seconds after it was cooked.
constexpr int32_t kStewSeconds = 300;
constexpr mwkPoint kTablePlacePoints[kTablePlaces] = {{390, 996}, {413, 976}, {433, 988}};

// What a tribe's game changes of the ingredient table.
struct TableTribeState {
    uint32_t stewTimer_ = 0; // real seconds, 0 none
    int32_t items_[kTablePlaces] = {-1, -1, -1};
    int32_t count_ = 0;
    int32_t cook_ = -1;
};

// Also the first owner of the herbs and vines (items 31..37), asked before the pot.
class CPuzzleAlchemyTable : public CPuzzle, public CDropActionHandler, private TableTribeState {
public:
    CPuzzleAlchemyTable();

    void Reset() override;
    void LoadGraphics() override;
    void ReleaseGraphics() override { sheet_.LetGo(); }
    // Empties the pot; the table keeps what it holds.
    int32_t Load(const uint8_t* data) override;
    int32_t Save(uint8_t* out, int32_t room) override;
    int32_t GetSaveSize() const override { return kTableSaveSize; }
    std::string Dump() const override;
    void QueueDraws() override;
    void DrawEntry(int32_t word) override;
    // The stew's evaporation and the cook who gave up half-way.
    void Update() override;

    // The cook takes an item off the table; a herb gatherer is sent to lay its herb here.
    bool TakeItem(CVillager* villager, int32_t item) override;
    void ItemReleased(CVillager* villager, int32_t item) override {
        if (villager) PutDownItem(*villager, item);
    }
    // A herb or vines laid down in the table's zone.
    void PutDownItem(CVillager& villager, int32_t item);

    // The item in place 0..2; -1 for an empty place or one outside the table.
    int32_t GetIngredient(int32_t place) const;
    int32_t GetItemCount() const { return count_; }
    bool HasAllIngredients() const { return count_ > 2; }
    int32_t GetMissingIngredients() const { return kTablePlaces - count_; }
    // The recorded cook is a member in use.
    bool HasActiveCook() const;
    // The recorded cook's record, null when none is recorded.
    CVillager* GetCook() const;
    int32_t GetCookSlot() const { return cook_; }

    void StartStewTimer();
    // Real seconds until the stew evaporates, 0 when due or not running.
    int32_t GetStewSecondsLeft() const;
    void ClearStewTimer() { stewTimer_ = 0; }
    bool IsStewTimerRunning() const { return stewTimer_ != 0; }
    // Empties the pot while the table keeps its items (and its steps follow them).
    void ClearPotKeepingIngredients();

private:
    void AdvanceForItems(int32_t count);

    CHeldSheet sheet_;
};

CPuzzleAlchemyTable& GetIngredientTable();
