// The villager manager: the 150 villager slots.
#pragma once

class CVillagerManager {
public:
    static void LoadImages();
    static void Release();
};
