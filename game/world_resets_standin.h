// Stand-ins for the island world's calls that the game state makes when a game starts, a tribe
// is chosen or a new tribe begins, until the world issues build them: each does nothing. The
// camera, weather, effects and emitters, decorations, ground birds and the island world's
// ambience take these names in their own headers then; delete this file and its .cpp.
#pragma once

void ResetGroundBirds();
void InitDecorations();
void ClearEffects();
void ClearEmitters();
void RebuildIslandAmbience(bool clearStates);
void ResetCamera();
void SetCameraPosition(int x, int y);

class CWeather {
public:
    static void Reset();
    static void SetWeather(int type, int argument);
};
