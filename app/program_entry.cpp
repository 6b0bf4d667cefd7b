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

namespace {

// Says what stops the start: in a message box (which also reaches stderr), else on stderr, and
// in the log when it can be written.
void ReportStartFailure(const std::string& text) {
    LogMessage(GetLog(), "%s", text.c_str());
    if (plat::IWindowSystem* ws = plat::GetWindowSystem())
        ws->ShowMessageBox("Quillory", text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace

int RunProgram() {
    // Only a lock that another copy holds means another copy runs: end at once, before any
    // window opens. A folder where no lock can be made is said, and the program ends.
    plat::InstanceLock lock;
    plat::EnsureUserDir();
    std::string why;
    switch (lock.Acquire(plat::UserDir() + kInstanceLockName + ".lock", &why)) {
    case plat::LockResult::Acquired:
        break;
    case plat::LockResult::HeldByAnother:
        return 0;
    case plat::LockResult::Failed:
        ReportStartFailure("The folder " + plat::UserDir() + " cannot be used: " + why);
        DestroyLog();
        return 1;
    }

    WireGame();
    CreateGameState();
    auto* app = new CGameApp();

    int exitCode = 0;
    mwkScreen* screen = GetScreen();
    const mwkWindow* window = screen ? screen->GetDisplay()->GetWindow() : nullptr;
    if (!window || !window->IsOpen()) {
        // Nothing can be drawn without a back buffer: say why and end.
        const std::string reason = window ? window->OpenError() : std::string("no configuration");
        ReportStartFailure("The display could not be opened: " + reason);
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
