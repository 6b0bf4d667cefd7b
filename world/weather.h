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

class CWeather {
public:
    void Reset();
    void SetWeather(int type, int argument);
};

CWeather& GetWeather();
