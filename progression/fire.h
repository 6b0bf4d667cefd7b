// The fire pit (puzzle 18): firewood, dry grass and the lighting are its three steps; a lit fire
// burns 72000 game seconds, and more firewood while it burns starts them again.
#pragma once

#include <cstdint>

#include "game/game_clock.h"
#include "game/image_bank.h"
#include "progression/puzzles.h"
#include "world/items.h"

class mwkFrameStrip;
class mwkImage;

constexpr int32_t kFireBurnSeconds = 72000;
constexpr int32_t kFireSaveSize = 20;

// What a tribe's game changes of the fire pit, besides its burn timer.
struct FireTribeState {
    uint8_t kindling_ = 0;
    uint8_t firewood_ = 0;
    int32_t totalBurnTime_ = 0;
    int32_t lastRemaining_ = 0;
    int32_t smokeEmitter_ = -1;
};

// Also the owner of the items laid into the pit: firewood, dry grass and water.
class CPuzzleFire : public CPuzzle, public CDropActionHandler, private FireTribeState {
public:
    CPuzzleFire();

    void Reset() override;
    void LoadGraphics() override;
    void ReleaseGraphics() override;
    int32_t Load(const uint8_t* data) override;
    int32_t Save(uint8_t* out, int32_t room) override;
    int32_t GetSaveSize() const override { return kFireSaveSize; }
    std::string Dump() const override;
    bool Check(const uint8_t* data) const override;
    void Refresh() override;
    void DrawEntry(int32_t word) override;
    void QueueDraws() override;
    void Update() override;
    void VillagerAction(CVillager& villager, int32_t argument) override;
    void OnComplete() override;
    void VillagerCheck(CVillager& villager, int32_t argument) override;

    // An item a villager lays down: firewood and dry grass count only in the fire pit's zone.
    void PutDownItem(CVillager& villager, int32_t item);
    // As an item owner: anything may be taken, and what is let go is laid down.
    bool TakeItem(CVillager* /*villager*/, int32_t /*item*/) override { return true; }
    void ItemReleased(CVillager* villager, int32_t item) override {
        if (villager) PutDownItem(*villager, item);
    }

    int32_t GetTimeLeft() const; // game seconds left on the burn timer
    bool HasFirewood() const { return firewood_ != 0; }
    bool HasKindling() const { return kindling_ != 0; } // dry grass lies in the pit
    int32_t GetTotalBurnTime() const { return totalBurnTime_; }
    // A timer never started (or found due while time stood still) has burnt out, whatever the
    // clock reads.
    bool IsBurning() const {
        return burnTimer_.IsRunning() && burnTimer_.GetDeadline() != 0xFFFFFFFFu &&
               !burnTimer_.IsExpired();
    }
    // Both bytes cleared, the timer stopped and the flames, smoke and crackle gone.
    void PutOut();
    // One puff of smoke at the pit.
    void PuffSmoke();
    void BurstSmoke();

private:
    friend struct PuzzleObjectLayouts; // their saved bytes
    void EffectsOn();
    void EffectsOff();

    // Registered with the clock and not to be copied: a reset stops it instead of renewing it.
    CGameTimer burnTimer_;
    CHeldImage woodpile_;
    CHeldSheet carried_;
};

CPuzzleFire& GetPuzzleFire();
// The burn timer runs (a timer never started counts as burnt out).
bool IsFireBurning();
