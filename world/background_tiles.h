// Camera, waypoints and the background tiles.
#pragma once

bool LoadWaypoints();
void LoadBackgroundTiles();
void FreeBackgroundTiles();
