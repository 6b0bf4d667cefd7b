// Engine events and the event router. Every input reaches the game as one of these events,
// offered to the registered listeners newest first until one consumes it or a modal listener
// ends the walk.
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"

enum mwkEventKind : int32_t {
    eMouseMove = 1,
    eMouseDown = 2,
    eMouseUp = 3,
    eMouseClick = 4,
    eKeyChar = 5,
    eKeyDown = 6,
    eKeyUp = 7,
    eControlClicked = 8,
    eControlReleased = 9,
    eTextEditBegin = 10,
    eTextEditEnd = 11,
    eTextChanged = 12,
    eAppActivate = 32769,
    eMusicPause = 32770,
};

// Kinds with this bit reach every system listener, modal ones or not.
constexpr int32_t eBroadcastEvent = 0x8000;

enum mwkListenMask : uint32_t {
    eListenMouse = 1,
    eListenKey = 2,
    eListenSystem = 4,
};

// Engine key codes: the code argument of key-down and key-up events.
enum mwkKeyCode : int32_t {
    eKey_Escape = 1000,
    eKey_Backspace = 1001,
    eKey_Tab = 1002,
    eKey_Enter = 1003,
    eKey_Left = 1004,
    eKey_Right = 1005,
    eKey_Up = 1006,
    eKey_Down = 1007,
    eKey_PageUp = 1008,
    eKey_PageDown = 1009,
    eKey_Home = 1010,
    eKey_End = 1011,
    eKey_Insert = 1012,
    eKey_Delete = 1013,
    eKey_LeftShift = 1014,
    eKey_RightShift = 1015,
    eKey_LeftCtrl = 1016,
    eKey_RightCtrl = 1017,
    eKey_F1 = 1018,
    eKey_F2 = 1019,
    eKey_F3 = 1020,
    eKey_F4 = 1021,
    eKey_F5 = 1022,
    eKey_F6 = 1023,
    eKey_F7 = 1024,
    eKey_F8 = 1025,
    eKey_F9 = 1026,
    eKey_F10 = 1027,
};

class mwkEventListener {
public:
    virtual ~mwkEventListener() = default;
    virtual bool OnMouse(int32_t /*kind*/, int32_t /*x*/, int32_t /*y*/) { return false; }
    virtual bool OnKey(int32_t /*kind*/, int32_t /*code*/, int32_t /*character*/) { return false; }
    virtual bool OnSystem(int32_t /*kind*/, int32_t /*value*/) { return false; }
};

// The one router. Handlers may register and unregister listeners (themselves included) and run
// nested dispatches while an event is being walked: the walks keep cursors that the router moves
// past any node it frees, so no walk ever reads a freed node.
class mwkEventRouter {
public:
    mwkEventRouter() = default;
    ~mwkEventRouter();
    mwkEventRouter(const mwkEventRouter&) = delete;
    mwkEventRouter& operator=(const mwkEventRouter&) = delete;

    void Register(mwkEventListener* listener, uint32_t mask, bool modal);
    void Unregister(mwkEventListener* listener);
    void SetModal(mwkEventListener* listener);
    bool PostMouse(int32_t kind, int32_t x, int32_t y);
    bool PostKey(int32_t kind, int32_t code, int32_t character);
    bool PostSystem(int32_t kind, int32_t value);
    void SetCapture(mwkEventListener* listener) { capture_ = listener; }
    void ReleaseCapture() { capture_ = nullptr; }
    mwkEventListener* GetCapture() const { return capture_; }
    bool IsButtonDown() const { return buttonDown_ != 0; }

    // Frees every node; listeners are not touched.
    void Clear();
    bool IsRegistered(const mwkEventListener* listener) const;
    int NodeCount() const;
    bool IsDispatching() const { return walkCount_ > 0; }

private:
    friend void DestroyEventRouter();

    struct Node {
        mwkEventListener* listener;
        uint32_t mask;
        uint8_t modal;
        Node* next;
    };
    enum Family { kMouse, kKey, kSystem };

    void Unlink(Node* node, Node* previous);
    bool Walk(Family family, int32_t kind, int32_t a, int32_t b);

    static constexpr int kMaxWalks = 64;
    Node* head_ = nullptr;
    mwkEventListener* capture_ = nullptr;
    uint8_t buttonDown_ = 0;
    // The "next node" of every walk in progress, innermost last.
    Node** walks_[kMaxWalks] = {};
    int walkCount_ = 0;
    // Destroyed inside a dispatch: the outermost walk frees the router.
    bool deletePending_ = false;
};

// The router, created empty on first use.
mwkEventRouter* GetEventRouter();
// Frees every node and the router; listeners are not touched. Harmless when there is none.
void DestroyEventRouter();

// The engine key code of a window-system virtual key, or -1 when the key has none.
int32_t FindEngineKeyCode(int32_t virtualKey);

void RegisterListener(mwkEventListener* listener, uint32_t mask, bool modal);
// Also ends a mouse capture held by the listener. The mask is not examined.
void UnregisterListener(mwkEventListener* listener, uint32_t mask = 0);
void SetListenerModal(mwkEventListener* listener);
bool PostMouseEvent(int32_t kind, int32_t x, int32_t y);
bool PostKeyEvent(int32_t kind, int32_t code, int32_t character);
bool PostSystemEvent(int32_t kind, int32_t value);
void SetMouseCapture(mwkEventListener* listener);
void ReleaseMouseCapture();

// Live from the window system at the moment of the call; (0, 0) and false without one.
mwkPoint GetMousePosition();
bool IsLeftButtonDown();
