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
    // 0 sunny, 1 cloudy, 2 raining, 3 stormy, 4 foggy.
    int GetType() const;
    void Update();
    void Draw();
};

CWeather& GetWeather();
