// The fading panel under every game dialog: a tiled frame centred on the screen that fades in,
// shows its contents (and lets its children take input) only once fully opaque, fades out
// when closed, and closes at once when the game moves to another screen.
#pragma once

#include <cstdint>

#include "engine/mwk_dialog.h"
#include "engine/mwk_held_picture.h"

class mwkFrameStrip;

class mwkFadePanelDialog : public mwkDialog {
public:
    explicit mwkFadePanelDialog(bool fade);
    ~mwkFadePanelDialog() override;

    void Draw() override;
    void Update() override;
    void OnActiveChanged(bool active) override;
    bool IsDone() override { return closed_ != 0; }
    // The dialog's own pictures and texts, drawn only while the panel is fully opaque.
    virtual void DrawContents() = 0;

    // Builds the panel from a picture of 3 x 3 tiles (asked for at each draw), centres the dialog
    // at the panel's size (whole tiles), and with the fade flag starts the fade-in.
    void CreateDialogFrame(mwkHeldFrames image, int32_t width, int32_t height);
    void CloseDialog();
    void MoveTo(int32_t x, int32_t y);
    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Clips the panel frame (not the contents).
    void SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);

    float GetAlpha() const { return alpha_; }
    bool IsFadingIn() const { return fadingIn_ != 0; }
    bool IsFadingOut() const { return fadingOut_ != 0; }
    mwkRect GetPanelRect() const { return panelRect_; }
    mwkFrameRenderer* GetPanelFrame() const { return panelFrame_; }

protected:
    bool SceneChanged() const;

    mwkRect panelRect_;
    mwkRect clipRect_;
    uint8_t clip_ = 0;
    int32_t sceneIdAtStart_ = 0;
    mwkTiledFrame* panelFrame_ = nullptr;
    uint8_t fade_ = 0;
    uint8_t fadingIn_ = 0;
    uint8_t fadingOut_ = 0;
    float alpha_ = 1.0f;
    uint8_t closed_ = 0;
};
