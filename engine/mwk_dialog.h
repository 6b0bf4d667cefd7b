// Modal dialogs: a scene that runs its own update, draw and present loop until it is done,
// nested inside whatever handler opened it. The scene behind is drawn under a dark veil, or,
// with a live parent, keeps running and is drawn as it is.
#pragma once

#include <cstdint>

#include "engine/mwk_scene.h"

class mwkDialog : public mwkScene {
public:
    mwkDialog() = default;
    // Deletes the dialog's children.
    ~mwkDialog() override;

    void Tick() override;
    void Render() override;
    virtual bool IsDone() = 0;
    virtual int32_t Result() = 0;

    // Runs the loop until IsDone or the window closes; answers Result.
    int32_t RunModal(mwkScene* parent, bool live);
    void CenterOnScreen(int32_t width, int32_t height);
    void MoveTo(int32_t x, int32_t y);

    mwkScene* GetParent() const { return parent_; }
    bool IsLiveParent() const { return liveParent_ != 0; }

protected:
    mwkScene* parent_ = nullptr;
    uint8_t liveParent_ = 0;
    mwkScreen* loopScreen_ = nullptr;
};
