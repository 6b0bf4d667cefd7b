// The screens by number, as the game state record keeps the current one.
#pragma once

#include <cstdint>

enum SceneId : int32_t {
    eSceneIsland = 0,
    eSceneMainMenu = 1,
    eSceneSplash = 2,
    eSceneSelect = 3,
    eSceneOverview = 4,
    eSceneTech = 5,
    eSceneVillagerDetail = 6,
    eSceneStory = 15,
    eSceneCollections = 17,
    eScenePuzzles = 18,
    eSceneTrophies = 19,
    eSceneMausoleum = 20,
    eSceneLoading = 24,
    eSceneHelp = 25,
};
