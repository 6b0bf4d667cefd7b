// Temporary: dispatches nothing until the router lands.
#include "engine/mwk_events.h"

int32_t FindEngineKeyCode(int32_t) { return -1; }
void RegisterListener(mwkEventListener*, uint32_t, bool) {}
void UnregisterListener(mwkEventListener*, uint32_t) {}
void SetListenerModal(mwkEventListener*) {}
bool PostMouseEvent(int32_t, int32_t, int32_t) { return false; }
bool PostKeyEvent(int32_t, int32_t, int32_t) { return false; }
bool PostSystemEvent(int32_t, int32_t) { return false; }
void DestroyEventRouter() {}
