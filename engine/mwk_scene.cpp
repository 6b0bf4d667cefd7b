/*
 * Keeps what all screens share: whether a scene is active, its rectangle and its linked list of
 * child widgets. SetSceneActive drives the rest, registering the scene as a listener, switching
 * its children's input and then calling its own hook. Tick and Render do nothing until then. Tick
 * also records the scene as the current one, a pointer that deactivation and the destructor clear.
 */
#include "engine/mwk_scene.h"

#include "engine/mwk_config.h"
#include "engine/mwk_screen.h"

namespace {
mwkScene* gCurrentScene = nullptr;
} // namespace

mwkScene::mwkScene() : screen_(GetScreen()) {
    // A scene made before the screen takes the configured size; with neither, it is 800 by 600.
    int width = 800, height = 600;
    if (screen_) {
        width = screen_->GetWidth();
        height = screen_->GetHeight();
    } else if (mwkConfig* config = GetConfig()) {
        width = config->GetScreenWidth();
        height = config->GetScreenHeight();
    }
    rect_ = mwkRect(0, 0, width, height);
}

mwkScene::~mwkScene() {
    if (active_) UnregisterListener(this, 15);
    if (gCurrentScene == this) gCurrentScene = nullptr;
    // Frees the list nodes only; the widgets stay alive.
    while (children_) {
        ChildNode* next = children_->next;
        delete children_;
        children_ = next;
    }
}

void mwkScene::Tick() {
    if (!active_) return;
    Update();
    // Update may have deactivated the scene (a screen that leaves itself).
    if (active_) gCurrentScene = this;
}

void mwkScene::Render() {
    if (!active_) return;
    Draw();
    for (ChildNode* n = children_; n; n = n->next)
        n->widget->Draw();
    // Overlays get a second pass so that they lie over every child's normal drawing.
    DrawOverlay();
    for (ChildNode* n = children_; n; n = n->next)
        n->widget->DrawOverlay();
}

void mwkScene::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    rect_ = mwkRect(left, top, right, bottom);
}

void mwkScene::AddChild(mwkControl* widget) {
    if (!widget) return;
    // New nodes go to the front, so the child added last is drawn first.
    ChildNode* node = new ChildNode{widget, children_};
    children_ = node;
    widget->EnableInput(active_ != 0);
}

mwkControl* mwkScene::FindChild(int32_t id) const {
    for (ChildNode* n = children_; n; n = n->next)
        if (n->widget->GetId() == id) return n->widget;
    return nullptr;
}

void mwkScene::RemoveChild(mwkControl* widget) {
    if (!widget) return;
    ChildNode* previous = nullptr;
    for (ChildNode* n = children_; n; previous = n, n = n->next) {
        if (n->widget == widget) {
            (previous ? previous->next : children_) = n->next;
            delete n;
            break;
        }
    }
    widget->EnableInput(false);
}

void mwkScene::DeleteChildren() {
    while (children_) {
        ChildNode* node = children_;
        // The node is unlinked before its widget is deleted, so the list never holds a deleted
        // widget.
        children_ = node->next;
        mwkControl* widget = node->widget;
        delete node;
        delete widget;
    }
}

void mwkScene::EnableChildrenInput(bool on) {
    for (ChildNode* n = children_; n; n = n->next)
        n->widget->EnableInput(on);
}

void SetSceneActive(mwkScene* scene, bool active) {
    if (!scene) return;
    scene->active_ = active ? 1 : 0;
    if (active) {
        RegisterListener(scene, 15, false);
    } else {
        UnregisterListener(scene, 15);
        if (gCurrentScene == scene) gCurrentScene = nullptr;
    }
    scene->EnableChildrenInput(active);
    // The hook runs last and sees the flag, listener and children already switched.
    scene->OnActiveChanged(active);
}

mwkScene* GetCurrentScene() {
    return gCurrentScene;
}
