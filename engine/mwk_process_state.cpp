/*
 * Tears down the engine's process-wide objects and puts its remaining state back to starting
 * values, with the platform layer reset last.
 */
#include "engine/mwk_process_state.h"

#include "engine/mwk_blend.h"
#include "engine/mwk_config.h"
#include "engine/mwk_events.h"
#include "engine/mwk_log.h"
#include "engine/mwk_movie_player.h"
#include "engine/mwk_music.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_sound.h"
#include "engine/mwk_tooltip.h"
#include "platform/process_state.h"

void ResetEngineProcessState() {
    FreeMoviePlayer();
    ResetAudioLibrary();
    ResetMusicFlags();
    DestroyEventRouter();
    DestroyScreen();
    DestroyLog();
    ForgetLogOpenedThisRun();
    SetSaveHeader(mwkSaveHeader());
    ResetTooltipDefaults();
    // 1 is also the generator's initial state, so the draws match those of a never seeded process.
    SeedRandom(1);
    ClearPathBuffer();
    mwkResetBlendPath();
    plat::ResetPlatformProcessState();
}
