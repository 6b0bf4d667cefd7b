// Stand-in until the camera, waypoints and background tiles are built.
#include "world/background_tiles.h"

#include "game/standin_trace.h"

bool LoadWaypoints() {
    StandInTrace("LoadWaypoints");
    return false;
}
void LoadBackgroundTiles() { StandInTrace("LoadBackgroundTiles"); }
void FreeBackgroundTiles() { StandInTrace("FreeBackgroundTiles"); }
