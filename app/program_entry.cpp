#include "app/program_entry.h"

#include <cstdio>
#include <string>

#include "app/game_app.h"
#include "app/game_wiring.h"
#include "engine/mwk_display.h"
#include "engine/mwk_events.h"
#include "engine/mwk_log.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_window.h"
#include "game/game_state.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/platform.h"

int RunProgram() {
    // Another copy holds the lock: end at once, before any window opens.
    plat::InstanceLock lock;
    if (!plat::EnsureUserDir())
        std::fprintf(stderr, "quillory: cannot make the folder %s\n", plat::UserDir().c_str());
    if (!lock.Acquire(plat::UserDir() + kInstanceLockName + ".lock")) return 0;

    WireGame();
    CreateGameState();
    auto* app = new CGameApp();

    int exitCode = 0;
    mwkScreen* screen = GetScreen();
    const mwkWindow* window = screen ? screen->GetDisplay()->GetWindow() : nullptr;
    if (!window || !window->IsOpen()) {
        // Nothing can be drawn without a back buffer: say why and end.
        const std::string reason = window ? window->OpenError() : std::string("no configuration");
        const std::string text = "The display could not be opened: " + reason;
        LogMessage(GetLog(), "%s", text.c_str());
        if (plat::IWindowSystem* ws = plat::GetWindowSystem())
            ws->ShowMessageBox("Quillory", text);
        else
            std::fprintf(stderr, "%s\n", text.c_str());
        exitCode = 1;
    } else if (app->Init()) {
        app->RunMainLoop();
        app->Shutdown();
    }

    delete app;
    DestroyGameState();
    DestroyEventRouter();
    return exitCode;
}
