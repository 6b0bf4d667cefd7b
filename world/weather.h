// Weather and its fog and sunbeam effects.
#pragma once

class CFogEffect {
public:
    static void LoadImage();
};

class CSunbeamEffect {
public:
    static void LoadImage();
};
