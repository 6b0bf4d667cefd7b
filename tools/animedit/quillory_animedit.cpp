// The animation editor in a window: the game's services, its pictures and the animation files
// of the data folder, and the editor screen until Done, Escape or the window's close.
//
//   quillory-animedit [--data-dir DIR]
//
// --data-dir DIR   the folder standing in for the executable's: the data folders (images,
//                  sounds, assets) are found there or one level up, and Save writes
//                  anims.dat and animpts.dat into that assets folder

#include <cstdio>
#include <string>

#include "app/game_wiring.h"
#include "engine/mwk_app.h"
#include "engine/mwk_events.h"
#include "engine/mwk_screen.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "game/text_manager.h"
#include "platform/audio.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window_system.h"
#include "screens/anim_editor_scene.h"
#include "villagers/animations.h"

namespace {

class CAnimationEditorApp : public mwkApp {
public:
    bool Init() override {
        GetTextManager()->CreateFonts();
        LoadAnimations();
        editor_ = new CAnimationEditorScene();
        SetSceneActive(editor_, true);
        return true;
    }
    void Update() override {
        editor_->Tick();
        // Done leaves the editor; nothing else runs here.
        if (!editor_->IsActive()) RequestQuit();
    }
    void Draw() override { editor_->Render(); }
    void Shutdown() override {
        if (editor_ && editor_->IsActive()) SetSceneActive(editor_, false);
        delete editor_;
        editor_ = nullptr;
        GetSoundBank().UnloadAllSounds();
        FreeTextManager();
        FreeImageBank();
    }

private:
    CAnimationEditorScene* editor_ = nullptr;
};

int Usage(const char* why) {
    std::fprintf(stderr, "quillory-animedit: %s\nusage: quillory-animedit [--data-dir DIR]\n", why);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc)
            plat::SetExecutableDirOverride(argv[++i]);
        else
            return Usage(("unknown argument " + arg).c_str());
    }
    plat::InstallCloseSignalHandlers();
    plat::SdlWindowSystem windowSystem;
    plat::SdlAudioDevice audioDevice;
    plat::SetWindowSystem(&windowSystem);
    plat::SetAudioDevice(&audioDevice);
    plat::EnsureUserDir();

    WireGame();
    CreateGameState();
    int code = 0;
    {
        CAnimationEditorApp app;
        mwkScreen* screen = GetScreen();
        if (!screen || !screen->GetDisplay()) {
            std::fprintf(stderr, "quillory-animedit: the display could not be opened\n");
            code = 1;
        } else if (app.Init()) {
            app.RunMainLoop();
            app.Shutdown();
        }
    }
    DestroyGameState();
    DestroyEventRouter();
    plat::SetAudioDevice(nullptr);
    plat::SetWindowSystem(nullptr);
    return code;
}
