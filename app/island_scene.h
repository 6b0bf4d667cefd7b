// The island screen (scene 0), where the game is played: the view of the island, the head-up
// display with its buttons and labels, and the focus lens on the selected villager. Its update
// drives the simulation every frame and runs the slower work on a two-second tick; the mouse
// selects, carries and drops villagers and drags the view or a building.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/mwk_scene_instance.h"
#include "engine/mwk_types.h"
#include "game/debug_overlay.h"
#include "game/image_bank.h"

class CVillager;
class CGameState;
class mwkButton;
class mwkFrameStrip;
class mwkImage;
class mwkTextField;

// The island view on the screen.
mwkRect GetIslandViewRect();

class CIslandScene : public mwkSingleScene<CIslandScene>, public CDebugger {
public:
    enum ButtonId : int32_t {
        eButtonMenu = 0,
        eButtonDetail = 1,
        eButtonPrevVillager = 2,
        eButtonNextVillager = 3,
        eButtonTech = 4,
        eButtonMap = 5,
        eButtonCollections = 6,
        eButtonPuzzles = 7,
        eButtonReplay = 8,
        eButtonTrophies = 9,
    };
    // The HUD labels in their order of making.
    enum LabelId : int32_t {
        eLabelPopulationCaption,
        eLabelPopulation,
        eLabelFoodCaption,
        eLabelFood,
        eLabelTechCaption,
        eLabelTech,
        eLabelNameCaption,
        eLabelName,
        eLabelSkillCaption,
        eLabelSkill,
        eLabelActionCaption,
        eLabelAction,
        eLabelStatus,
        eLabelCount
    };

    static constexpr mwkRect kLensRect = mwkRect(669, 408, 782, 518);
    static constexpr mwkRect kBongoRect = mwkRect(171, 488, 221, 584);
    static constexpr int32_t kPickUpDistance = 5;
    static constexpr int32_t kSettleGapSeconds = 40;
    static constexpr int32_t kTickSeconds = 2;

    CIslandScene();
    ~CIslandScene() override;

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    void Draw() override;
    void Update() override;
    void OnActiveChanged(bool active) override;
    // The island has no debug page of its own.
    void PrintDebugPage() override {}

    bool OnMousePress(int32_t x, int32_t y);
    bool OnMouseMove(int32_t x, int32_t y);
    bool OnMouseRelease(int32_t x, int32_t y);
    void DropVillager();
    void DropOnVillager(CVillager& villager);
    void ShowHoverInfo(int32_t x, int32_t y);
    void OnGroundClick(int32_t x, int32_t y);
    void DrawHudTexts();
    bool IsInFocusLens(int32_t x, int32_t y) const;

    // The selected villager's skill title as the HUD shows it.
    static void SkillTitle(const CVillager& villager, char* out, int32_t size);

    int32_t GetCarriedSlot() const { return carriedSlot_; }
    bool IsPickUpPending() const { return pendingPickUp_ != 0; }
    bool IsViewDragging() const { return viewDrag_ != 0; }
    bool IsReplayShown() const { return replayShown_ != 0; }
    uint32_t GetNextTickTime() const { return nextTickTime_; }
    void SetNextTickTime(uint32_t t) { nextTickTime_ = t; }
    mwkPoint GetHandPoint() const { return handPoint_; }
    mwkTextField* GetLabel(int32_t label) const { return labels_[label]; }
    mwkButton* GetButton(int32_t id) const;

private:
    void RunTwoSecondTick();
    void RunIslandEventTimer(int32_t now);
    void RunTutorialTips();
    void RunTipPopup();
    void RunVisitTimers(int32_t now);
    void DrawWorld(const mwkRect& rect);
    void DrawLens();
    void FillBlackWhereItShows();
    // Leaves for another screen: the carried villager is put down first.
    void LeaveFor(int32_t sceneId);
    // The head-up display's buttons that leave the island.
    void OpenVillagerDetail();
    void OpenOverviewMap();
    void LeaveRemembering(int32_t sound, int32_t sceneId);
    void ReleaseCarried();
    // The villager in the hand; null when its slot was freed (or taken anew) meanwhile.
    CVillager* CarriedVillager() const;
    void ShowReplayButton(bool show);
    void PickUp(CVillager& villager);
    void Dust(int32_t x, int32_t y, int32_t dxBase, int32_t dyBase);
    bool OnCharacter(int32_t character);

    CGameState* state_ = nullptr;
    std::unique_ptr<mwkImage> lens_;
    CHeldSheet lensMask_;
    mwkPoint dragAnchor_;
    uint32_t nextTickTime_ = 0;
    uint8_t buildingDrag_ = 0;
    uint8_t lensPress_ = 0;
    mwkPoint cameraMark_;
    mwkPoint pressPoint_;
    int32_t markArmed_ = 0;
    uint8_t pendingPickUp_ = 0;
    uint8_t frozen_ = 0;
    uint8_t viewDrag_ = 0;
    int32_t carriedSlot_ = -1;
    mwkRect viewRect_;
    mwkRect screenRect_;
    mwkPoint handPoint_;
    CHeldImage hud_;
    CHeldImage openHand_;
    CHeldImage closedHand_;
    mwkButton* buttons_[10] = {};
    uint8_t replayShown_ = 0;
    mwkTextField* labels_[eLabelCount] = {};
};

CIslandScene* GetIslandScene();
