// The animation editor: a developer's screen over the live animation tables. "Align
// Animations" moves the attach points that put heads on bodies and bodies on the ground;
// "Edit Animations" changes an animation's frames, play mode, speed and name, and adds and
// removes animations. Save writes animpts.dat and anims.dat. No game screen opens it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/mwk_scene.h"
#include "engine/mwk_types.h"
#include "game/image_bank.h"
#include "villagers/animations.h"

class mwkButton;
class mwkCheckBox;
class mwkFont;
class mwkFrameStrip;
class mwkImage;
class mwkTextField;

// A group of the editor's widgets, shown and enabled together; it handles nothing itself.
class CAnimationEditorPanel : public mwkScene {
public:
    ~CAnimationEditorPanel() override { DeleteChildren(); }
    void Draw() override {}
};

class CAnimationEditorScene : public mwkScene {
public:
    enum Mode : int32_t { eModeAlign = 0, eModeEdit = 1 };
    // Widget ids, as OnSystem receives them.
    enum Control : int32_t {
        eIdDone = 1,
        eIdSave = 2,
        eIdNextAnimation = 3,
        eIdPreviousAnimation = 4,
        eIdBodySetUp = 5,
        eIdHeadSetDown = 6,
        eIdHeadSetUp = 7,
        eIdBodySetDown = 8,
        eIdMale = 9,
        eIdFemale = 10,
        eIdScrollLeft = 11,
        eIdScrollRight = 12,
        eIdPalette1Forward = 13,
        eIdPalette1Back = 14,
        eIdPalette2Forward = 15,
        eIdPalette2Back = 16,
        eIdHeadViewNext = 17,
        eIdHeadViewPrevious = 18,
        eIdModeUp = 19,
        eIdModeDown = 20,
        eIdSpeedDown = 21,
        eIdSpeedUp = 22,
        eIdNew = 23,
        eIdDelete = 24,
        eIdName = 25,
    };
    static constexpr int32_t kMaxBoxes = kMaxAnimationFrames + 1;
    static constexpr int32_t kSets = kVillagerLooks;

    CAnimationEditorScene();
    ~CAnimationEditorScene() override;

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    void Draw() override;
    void DrawOverlay() override;
    void Update() override;
    void OnActiveChanged(bool active) override;

    // The state a person sees, for the tool and the tests.
    int32_t GetMode() const { return mode_; }
    int32_t GetCurrentAnimation() const { return current_; }
    int32_t GetBodySet() const { return bodySet_; }
    int32_t GetHeadSet() const { return headSet_; }
    int32_t GetVariant() const { return variant_; }
    int32_t GetHeadViewCell() const { return headViewCell_; }
    int32_t GetScroll() const { return scroll_; }
    int32_t GetBoxCount() const { return boxCount_; }
    int32_t GetVisibleBoxes() const { return visibleBoxes_; }
    float GetSpeedFps() const { return speedFps_; }
    bool AreHeadsHidden() const { return hideHeads_ != 0; }
    const std::string& GetLastSaveError() const { return saveError_; }
    mwkTextField* GetNameField() const { return nameField_; }
    mwkTextField* GetSpeedLabel() const { return speedLabel_; }
    mwkTextField* GetModeLabel() const { return modeLabel_; }
    mwkTextField* GetHeadSetLabel() const { return headSetLabel_; }
    CAnimationEditorPanel* GetPanel(int32_t mode) const {
        return mode == eModeEdit ? &editPanel_ : &alignPanel_;
    }

    // Layout, on the screen.
    mwkRect GetTabRect(int32_t mode) const;
    mwkRect GetPreviewBox() const { return previewBox_; }
    mwkRect GetHeadView() const { return headView_; }
    // The i-th shown box (0 the first shown, at the strip scroll).
    mwkRect GetBoxRect(int32_t i) const;
    mwkRect GetPaletteRect(int32_t palette) const; // 1..3
    mwkRect GetGuideHandle(bool horizontal) const { return horizontal ? hGuide_ : vGuide_; }
    // Where a frame's parts are drawn in the i-th shown box (-1 the preview box).
    mwkPoint GetBodyPlace(int32_t i) const;
    mwkPoint GetHeadPlace(int32_t i) const;
    mwkPoint GetCellSize() const { return cellSize_; }
    mwkPoint GetHeadCellSize() const { return headCellSize_; }

private:
    // A frame as the boxes show it.
    struct ShownFrame {
        int32_t body = 0;
        int32_t head = 0;
    };
    // Where the parts of one box are drawn, and from which cells.
    struct Parts {
        mwkFrameStrip* layer = nullptr; // the second picture layer, when the cell has one
        int32_t layerColumn = 0;
        mwkPoint layerAt;
        mwkFrameStrip* body = nullptr;
        int32_t bodyColumn = 0;
        mwkPoint bodyAt, neck;
        mwkFrameStrip* head = nullptr;
        int32_t headColumn = 0;
        int32_t headRow = 0;
        mwkPoint headAt;
    };
    struct PointFlags {
        uint8_t dragging = 0;
        uint8_t selected = 0;
    };

    // scene
    void BuildControls();
    void LoadAnimation(bool keepScroll);
    void RefreshLabels();
    void PlacePreviewAndStrip();
    void RemakeScrollButtons();
    void SwitchMode(int32_t mode);
    void StepAnimation(int32_t step);
    void NewAnimation();
    void DeleteAnimation();
    void Save();
    bool Ask(const char* text, bool withCancel);
    void ClearInteraction();
    mwkFrameStrip* Sheet(int32_t imageId);
    AnimationRecord* Record();
    int32_t ShownCount() const;
    Parts PlaceParts(int32_t body, int32_t head, const mwkRect& box, float scale) const;
    Parts PartsOfBox(int32_t i) const; // -1 the preview
    int32_t PreviewBodyCell() const;
    void DrawBox(int32_t i, bool withCross, bool fill = true);
    void DrawReferenceBox(int32_t lastShown);
    void DrawGuides(const mwkRect& box);
    void DrawBoxNumber(int32_t i);
    float BlinkAlpha() const;
    bool HitBoxes(mwkPoint p);
    void MovePoints(mwkPoint delta, bool head);
    // A release that ends a drag of the head or body point moves the points by the drag; false
    // when neither was dragged.
    bool DropAttachPoint(mwkPoint p);

    // align mode
    bool AlignMouse(int32_t kind, mwkPoint p);
    bool AlignKey(int32_t code);
    void CopyToAllSets();
    void StepHeadViewCell(int32_t step);
    void DrawAlignView();

    // edit mode
    bool EditMouse(int32_t kind, mwkPoint p);
    void ApplyDrop(int32_t target, int32_t body, int32_t head, bool insert);
    void DeleteFrame();
    void StepPlayMode(int32_t step);
    void StepSpeed(int32_t step);
    void StepPalette(int32_t palette, bool forward);
    void DrawEditView();

    static constexpr int32_t kSheetCount = 8; // the villager sheets, image ids 277..284
    CHeldSheet sheets_[kSheetCount];
    CHeldImage glow_;
    mwkFont* font_ = nullptr;
    int32_t mode_ = eModeAlign;
    uint8_t hideHeads_ = 0;
    mutable CAnimationEditorPanel alignPanel_, editPanel_;

    int32_t current_ = 0;
    int32_t bodySet_ = 0, headSet_ = 0, variant_ = 0;

    int32_t playMode_ = eAnimLooped;
    float speedFps_ = 0.0f;
    int32_t frameCount_ = 0;
    ShownFrame frames_[kMaxAnimationFrames];

    CAnimationPlayer preview_;
    int32_t previewBody_ = 0, previewHead_ = 0, previewFacing_ = 0;

    mwkPoint cellSize_, headCellSize_;
    mwkRect previewBox_, headView_, hGuide_, vGuide_;
    bool guidesPlaced_ = false;
    int32_t scroll_ = 0, visibleBoxes_ = 0, boxCount_ = 0;
    float frameScale_ = 2.0f; // drags in boxes are divided by it
    float drawScale_ = 2.0f;  // boxes are drawn at it
    int32_t headViewCell_ = 0;
    int32_t paletteFirst_[2] = {0, 0};

    int32_t selectedFrame_ = -1;
    PointFlags headViewPoint_, headPoint_, bodyPoint_;
    int32_t guideDrag_ = 0; // 1 horizontal, 2 vertical
    int32_t dragPalette_ = 0, dragItem_ = -1, overBox_ = -1;
    bool dropInserts_ = false;
    mwkPoint pressPoint_, mousePoint_, guideMouse_;
    uint32_t counter_ = 0;
    std::string saveError_;

    mwkButton* doneButton_ = nullptr;
    mwkButton* saveButton_ = nullptr;
    mwkButton* previousButton_ = nullptr;
    mwkButton* nextButton_ = nullptr;
    mwkButton* scrollLeft_ = nullptr;
    mwkButton* scrollRight_ = nullptr;
    mwkTextField* nameCaption_ = nullptr;
    mwkTextField* nameField_ = nullptr;
    mwkTextField* modeLabel_ = nullptr;
    mwkTextField* speedLabel_ = nullptr;
    mwkTextField* headSetLabel_ = nullptr;
    mwkTextField* bodySetLabel_ = nullptr;
    mwkCheckBox* maleBox_ = nullptr;
    mwkCheckBox* femaleBox_ = nullptr;
};
