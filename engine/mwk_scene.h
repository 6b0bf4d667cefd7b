// Scenes: every screen of the game. A scene listens to the router while active, owns a list of
// child widgets (not their lifetime), and draws itself, its children, then the overlays.
#pragma once

#include <cstdint>

#include "engine/mwk_events.h"
#include "engine/mwk_types.h"
#include "engine/mwk_widget.h"

class mwkScreen;

class mwkScene : public mwkEventListener {
public:
    mwkScene();
    ~mwkScene() override;
    mwkScene(const mwkScene&) = delete;
    mwkScene& operator=(const mwkScene&) = delete;

    // Listener slots come from mwkEventListener (false by default).
    virtual void Tick();
    virtual void Render();
    virtual void Draw() = 0;
    virtual void DrawOverlay() {}
    virtual void Update() {}
    virtual void OnActiveChanged(bool /*active*/) {}

    bool IsActive() const { return active_ != 0; }
    mwkRect GetRect() const { return rect_; }
    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);

    void AddChild(mwkControl* widget);
    mwkControl* FindChild(int32_t id) const;
    void RemoveChild(mwkControl* widget);
    void DeleteChildren();
    // Every child's EnableInput, head first.
    void EnableChildrenInput(bool on);

protected:
    friend void SetSceneActive(mwkScene* scene, bool active);

    struct ChildNode {
        mwkControl* widget;
        ChildNode* next;
    };

    uint8_t active_ = 0;
    mwkRect rect_;
    mwkScreen* screen_ = nullptr;
    ChildNode* children_ = nullptr;
};

void SetSceneActive(mwkScene* scene, bool active);
// The scene whose Tick ran last while active; null once that scene is deactivated.
mwkScene* GetCurrentScene();
