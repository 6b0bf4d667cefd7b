// Engine events and the event router.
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

enum mwkListenMask : uint32_t {
    eListenMouse = 1,
    eListenKey = 2,
    eListenSystem = 4,
};

class mwkEventListener {
public:
    virtual ~mwkEventListener() = default;
    virtual bool OnMouse(int32_t /*kind*/, int32_t /*x*/, int32_t /*y*/) { return false; }
    virtual bool OnKey(int32_t /*kind*/, int32_t /*code*/, int32_t /*character*/) { return false; }
    virtual bool OnSystem(int32_t /*kind*/, int32_t /*value*/) { return false; }
};

// The engine key code of a window-system virtual key, or -1 when the key has none.
int32_t FindEngineKeyCode(int32_t virtualKey);

void RegisterListener(mwkEventListener* listener, uint32_t mask, bool modal);
void UnregisterListener(mwkEventListener* listener, uint32_t mask = 0);
void SetListenerModal(mwkEventListener* listener);
bool PostMouseEvent(int32_t kind, int32_t x, int32_t y);
bool PostKeyEvent(int32_t kind, int32_t code, int32_t character);
bool PostSystemEvent(int32_t kind, int32_t value);
void DestroyEventRouter();
