/*
 * Returns the island world's process-wide objects to their starting state, one call for each
 * object or group. The reset only goes downwards: the world's own state first, then the game
 * core's through ResetGameProcessState.
 */
#include "world/process_state.h"

#include "engine/mwk_remake.h"
#include "game/process_state.h"
#include "world/ambient_sounds.h"
#include "world/background_tiles.h"
#include "world/camera.h"
#include "world/collision_map.h"
#include "world/creatures.h"
#include "world/decorations.h"
#include "world/draw_queue.h"
#include "world/effects.h"
#include "world/emitters.h"
#include "world/island_links.h"
#include "world/island_world.h"
#include "world/items.h"
#include "world/leaf_gust.h"
#include "world/path_finder.h"
#include "world/waypoints.h"
#include "world/weather.h"
#include "world/weather_effects.h"

void ResetWorldProcessState() {
    SetIslandLinks(nullptr);
    // Null reinstalls the default links, whose SwitchBehavior does nothing, so weather updates
    // after this no longer reach the villagers.
    SetWeatherLinks(nullptr);
    FreeHummingbirds();
    FreeButterflies();
    FreeBackgroundTiles();
    mwkRemake(GetGroundBirds());
    mwkRemake(GetIslandBackground());
    mwkRemake(GetIslandDecorations());
    ClearWorldArrow();
    mwkRemake(GetDrawQueue());
    mwkRemake(GetEffectManager());
    mwkRemake(GetEffectEmitters());
    mwkRemake(GetAmbientSounds());
    mwkRemake(GetCamera());
    mwkRemake(GetWaypoints());
    mwkRemake(GetFogEffect());
    mwkRemake(GetSunbeamEffect());
    mwkRemake(GetRainEffect());
    mwkRemake(GetLightningEffect());
    mwkRemake(GetWeather());
    FreeLeafGust();
    FreeIslandWorld();
    FreeItems();
    // Map versions stay unique over the process, so work kept for one never fits another map.
    mwkRemake(GetCollisionMap());
    // Also drops the kept floods, which would otherwise outlive the map they were measured on.
    ResetPathFinder();
    ResetGameProcessState();
}
