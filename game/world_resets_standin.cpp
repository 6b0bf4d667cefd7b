/*
 * Empty bodies let callers run their whole reset sequence without changing any state.
 */
#include "game/world_resets_standin.h"

void ResetGroundBirds() {}
void InitDecorations() {}
void ClearEffects() {}
void ClearEmitters() {}
void RebuildIslandAmbience(bool) {}
void ResetCamera() {}
void SetCameraPosition(int, int) {}
void CWeather::Reset() {}
void CWeather::SetWeather(int, int) {}
