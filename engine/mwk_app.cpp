#include "engine/mwk_app.h"

#include "engine/mwk_config.h"
#include "engine/mwk_log.h"
#include "engine/mwk_screen.h"

mwkApp::mwkApp() {
    mwkConfig* config = GetConfig();
    if (!config) return;
    CreateScreen(config->GetScreenWidth(), config->GetScreenHeight(), config->GetWindowTitle(),
                 config->IsWindowed(), config->GetColorDepth());
}

mwkApp::~mwkApp() {
    DestroyScreen();
    DestroyEventRouter();
    DestroyLog();
}

int mwkApp::RunMainLoop() {
    mwkScreen* screen = GetScreen();
    if (!screen) return 0;
    // Update and Draw run before the first test, so every frame that is tested has been drawn.
    do {
        Update();
        Draw();
        screen->PresentFrame();
    } while (!screen->IsWindowClosed());
    return 1;
}
