/*
 * Routes mouse, key and system events to registered listeners, and translates virtual keys to
 * engine codes. The free functions at the end work on one router, which is created on first need
 * and kept in gRouter. An event runs through a linked list from the newest registration to the
 * oldest, until a listener answers true or a modal one blocks the rest; a mouse capture bypasses
 * the list. Listeners may register, unregister, post events or destroy the router from inside a
 * callback, so running walks are recorded in walks_ and deletion of the router waits for the
 * outermost one to end.
 */
#include "engine/mwk_events.h"

#include <new>

#include "platform/platform.h"

namespace {

mwkEventRouter* gRouter = nullptr;

struct KeyMapping {
    int32_t virtualKey;
    int32_t code;
};

constexpr KeyMapping kKeyTable[] = {
    {27, eKey_Escape},    {8, eKey_Backspace},   {9, eKey_Tab},         {13, eKey_Enter},
    {37, eKey_Left},      {39, eKey_Right},      {38, eKey_Up},         {40, eKey_Down},
    {33, eKey_PageUp},    {34, eKey_PageDown},   {36, eKey_Home},       {35, eKey_End},
    {45, eKey_Insert},    {46, eKey_Delete},     {160, eKey_LeftShift}, {161, eKey_RightShift},
    {162, eKey_LeftCtrl}, {163, eKey_RightCtrl}, {112, eKey_F1},        {113, eKey_F2},
    {114, eKey_F3},       {115, eKey_F4},        {116, eKey_F5},        {117, eKey_F6},
    {118, eKey_F7},       {119, eKey_F8},        {120, eKey_F9},        {121, eKey_F10},
};

} // namespace

mwkEventRouter::~mwkEventRouter() {
    Clear();
}

// previous is the node before this one, or null when node is the head. Deletes the node but not
// the listener, which the router does not own.
void mwkEventRouter::Unlink(Node* node, Node* previous) {
    if (previous)
        previous->next = node->next;
    else
        head_ = node->next;
    // A walk about to visit this node goes on with the one after it.
    for (int i = 0; i < walkCount_; ++i)
        if (*walks_[i] == node) *walks_[i] = node->next;
    delete node;
}

// Registering again replaces the old mask and modal flag, moves the listener to the front and
// drops a capture it held. If the allocation fails, the listener is left unregistered. A walk
// already under way does not reach the new node, because it goes in at the head.
void mwkEventRouter::Register(mwkEventListener* listener, uint32_t mask, bool modal) {
    if (!listener) return;
    Unregister(listener);
    Node* node =
        new (std::nothrow) Node{listener, mask, static_cast<uint8_t>(modal ? 1 : 0), head_};
    if (!node) return;
    head_ = node;
}

void mwkEventRouter::Unregister(mwkEventListener* listener) {
    if (!listener) return;
    // A listener that goes away must not keep the mouse.
    if (capture_ == listener) capture_ = nullptr;
    Node* previous = nullptr;
    for (Node* node = head_; node; previous = node, node = node->next) {
        if (node->listener == listener) {
            Unlink(node, previous);
            return;
        }
    }
}

// Keeps the listener's place in the list. Called from the listener's own callback, it takes effect
// from the next event, since Walk has already copied the flag.
void mwkEventRouter::SetModal(mwkEventListener* listener) {
    for (Node* node = head_; node; node = node->next) {
        if (node->listener == listener) {
            node->modal = 1;
            return;
        }
    }
}

bool mwkEventRouter::IsRegistered(const mwkEventListener* listener) const {
    for (Node* node = head_; node; node = node->next)
        if (node->listener == listener) return true;
    return false;
}

int mwkEventRouter::NodeCount() const {
    int n = 0;
    for (Node* node = head_; node; node = node->next)
        ++n;
    return n;
}

// Leaves capture_ alone, so DestroyEventRouter resets it separately.
void mwkEventRouter::Clear() {
    while (head_)
        Unlink(head_, nullptr);
}

bool mwkEventRouter::Walk(Family family, int32_t kind, int32_t a, int32_t b) {
    // Deeper nesting than this is a runaway loop; the event is dropped rather than walked blind.
    if (walkCount_ >= kMaxWalks) return false;
    const uint32_t bit = family == kMouse ? eListenMouse
                         : family == kKey ? eListenKey
                                          : eListenSystem;
    Node* next = head_;
    // Unlink changes this local through its address, so the entry must be popped before the
    // function returns.
    walks_[walkCount_++] = &next;
    bool consumed = false;
    while (next) {
        Node* node = next;
        mwkEventListener* listener = node->listener;
        const uint32_t mask = node->mask;
        const bool modal = node->modal != 0;
        // Step on and copy the fields before the callback, which may unregister the listener and
        // so free the node.
        next = node->next;
        if (mask & bit) {
            bool answer = false;
            switch (family) {
            case kMouse:
                answer = listener->OnMouse(kind, a, b);
                break;
            case kKey:
                answer = listener->OnKey(kind, a, b);
                break;
            case kSystem:
                answer = listener->OnSystem(kind, a);
                break;
            }
            if (answer) {
                consumed = true;
                break;
            }
        }
        // A modal listener blocks older ones even when its mask skipped the event: a modal one
        // listening for keys only still stops a mouse event. System events with the broadcast bit
        // pass it, unless it answered true.
        if (modal && !(family == kSystem && (kind & eBroadcastEvent))) break;
    }
    --walkCount_;
    // Nothing may touch a member after this; the result is in a local.
    if (walkCount_ == 0 && deletePending_) delete this;
    return consumed;
}

// Keeps buttonDown_ in step with the events. After a down, a move that finds the button released
// is delivered as an up, and the next move is an ordinary one.
bool mwkEventRouter::PostMouse(int32_t kind, int32_t x, int32_t y) {
    if (kind == eMouseDown) {
        buttonDown_ = 1;
    } else if (kind == eMouseUp) {
        buttonDown_ = 0;
    } else if (kind == eMouseMove && buttonDown_ && !IsLeftButtonDown()) {
        // The release happened outside the window or was lost.
        kind = eMouseUp;
        buttonDown_ = 0;
    }
    if (capture_) {
        if (walkCount_ >= kMaxWalks) return false;
        // The capture holder may unregister itself or destroy the router while it runs.
        Node* none = nullptr;
        // The null entry matches no node in Unlink, but it raises walkCount_, which holds off
        // deletion during the callback.
        walks_[walkCount_++] = &none;
        const bool answer = capture_->OnMouse(kind, x, y);
        --walkCount_;
        if (walkCount_ == 0 && deletePending_) delete this;
        return answer;
    }
    return Walk(kMouse, kind, x, y);
}

bool mwkEventRouter::PostKey(int32_t kind, int32_t code, int32_t character) {
    return Walk(kKey, kind, code, character);
}

bool mwkEventRouter::PostSystem(int32_t kind, int32_t value) {
    return Walk(kSystem, kind, value, 0);
}

mwkEventRouter* GetEventRouter() {
    if (!gRouter) gRouter = new (std::nothrow) mwkEventRouter();
    return gRouter;
}

void DestroyEventRouter() {
    mwkEventRouter* router = gRouter;
    if (!router) return;
    // Cleared first, so that a call to GetEventRouter from here on makes a new router.
    gRouter = nullptr;
    if (router->IsDispatching()) {
        // Emptying the list also moves the pending step of each running walk to null, so it ends
        // once its current callback returns.
        router->Clear();
        router->capture_ = nullptr;
        router->deletePending_ = true;
        return;
    }
    delete router;
}

// Answers -1 for a key outside the table: 27 gives eKey_Escape, 65 gives -1.
int32_t FindEngineKeyCode(int32_t virtualKey) {
    for (const KeyMapping& k : kKeyTable)
        if (k.virtualKey == virtualKey) return k.code;
    return -1;
}

void RegisterListener(mwkEventListener* listener, uint32_t mask, bool modal) {
    if (mwkEventRouter* r = GetEventRouter()) r->Register(listener, mask, modal);
}

// Removes the whole registration whatever the mask, and does not create a router just for that.
void UnregisterListener(mwkEventListener* listener, uint32_t /*mask*/) {
    if (gRouter) gRouter->Unregister(listener);
}

void SetListenerModal(mwkEventListener* listener) {
    if (gRouter) gRouter->SetModal(listener);
}

bool PostMouseEvent(int32_t kind, int32_t x, int32_t y) {
    mwkEventRouter* r = GetEventRouter();
    return r && r->PostMouse(kind, x, y);
}

bool PostKeyEvent(int32_t kind, int32_t code, int32_t character) {
    mwkEventRouter* r = GetEventRouter();
    return r && r->PostKey(kind, code, character);
}

bool PostSystemEvent(int32_t kind, int32_t value) {
    mwkEventRouter* r = GetEventRouter();
    return r && r->PostSystem(kind, value);
}

void SetMouseCapture(mwkEventListener* listener) {
    if (mwkEventRouter* r = GetEventRouter()) r->SetCapture(listener);
}

void ReleaseMouseCapture() {
    if (gRouter) gRouter->ReleaseCapture();
}

// Answers (0, 0) without a window system.
mwkPoint GetMousePosition() {
    int x = 0, y = 0;
    if (plat::IWindowSystem* system = plat::GetWindowSystem()) system->GetMousePos(&x, &y);
    return {x, y};
}

bool IsLeftButtonDown() {
    plat::IWindowSystem* system = plat::GetWindowSystem();
    return system && system->IsLeftButtonDown();
}
