// The engine's application base: opens the window and display from the configuration object,
// runs the frame loop, and tears the engine services down.
#pragma once

#include "engine/mwk_events.h"

class mwkApp : public mwkEventListener {
public:
    mwkApp();
    ~mwkApp() override;
    mwkApp(const mwkApp&) = delete;
    mwkApp& operator=(const mwkApp&) = delete;

    virtual bool Init() = 0;
    virtual void Shutdown() = 0;
    virtual int RunMainLoop();
    virtual void Update() = 0;
    virtual void Draw() = 0;
};
