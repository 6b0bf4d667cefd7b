/*
 * Puts the game's process-wide state back to its start, step by step, and the engine's last. The
 * installed services are unset first, then the drawers, the game state and the texts are freed,
 * and the remaining objects are remade through their getters.
 */
#include "game/process_state.h"

#include "engine/mwk_process_state.h"
#include "engine/mwk_remake.h"
#include "game/core_services.h"
#include "game/debug_overlay.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/hud_drawers.h"
#include "game/image_bank.h"
#include "game/music_player.h"
#include "game/saved_game_table.h"
#include "game/sound_bank.h"
#include "game/statistics.h"
#include "game/status_line.h"
#include "game/tech_levels.h"
#include "game/text_formatter.h"
#include "game/text_manager.h"
#include "game/tribe_counters.h"

void ResetGameProcessState() {
    SetWorldServices(nullptr);
    SetVillagerServices(nullptr);
    SetProgressionServices(nullptr);
    SetDialogServices(nullptr);
    FreeTextFormatter();
    FreeMeterDrawer();
    FreeProgressBarDrawer();
    DestroyGameState();
    FreeTextManager();
    mwkRemake(GetMusicPlayer());
    mwkRemake(GetSoundBank());
    // Comes after the drawers are freed, because they hold pictures and this reset expects that
    // nothing does.
    ResetImageRecords();
    mwkRemake(*GetDebugOverlay());
    mwkRemake(GetGameClock());
    mwkRemake(GetStatusLine());
    mwkRemake(GetSavedGameTable());
    mwkRemake(GetStatistics());
    mwkRemake(GetTechLevels());
    mwkRemake(GetFood());
    mwkRemake(GetTechPoints());
    ResetEngineProcessState();
}
