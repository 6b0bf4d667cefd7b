// The weather: sun, cloud, rain, storm and fog on a schedule of game time, with fades, the grey
// veil, the island's wetness, the weather's effects and sounds, and the fog's wind flutes.
#pragma once

#include <cstdint>
#include <string>

#include "world/weather_effects.h"

constexpr int32_t kWeatherTypeCount = 5;
// The names of the weather types, in type order.
inline constexpr const char* kWeatherNames[kWeatherTypeCount] = {"Sunny", "Cloudy", "Raining",
                                                                 "Stormy", "Foggy"};

// What the weather asks of the villagers above it; the default does nothing.
class CWeatherLinks {
public:
    virtual ~CWeatherLinks() = default;
    // Every villager in behaviour `from` switches to `to`.
    virtual void SwitchBehavior(int32_t /*from*/, int32_t /*to*/) {}
};

// The installed links; null puts the default back.
CWeatherLinks& GetWeatherLinks();
void SetWeatherLinks(CWeatherLinks* links);

class CWeather {
public:
    CWeather();

    void Reset();
    // Switch now; the argument is unused.
    void SetWeather(int type, int argument = 0);
    // 0 sunny, 1 cloudy, 2 raining, 3 stormy, 4 foggy.
    int GetType() const;
    void ForceNext(int type);
    void SetWetness(int value);
    void FadeIntensity(float target, int duration);
    // The local minute of the program's calendar clock modulo 5, skipping `avoid`.
    static int TypeFromClock(int avoid);
    static int TypeFromMinute(int minute, int avoid);
    void Update();
    void Draw();
    std::string Dump() const; // every field but the clock it reads, and the four effects'

    float GetIntensity() const { return intensity_; }
    float GetDarkness() const { return darkness_; }
    int GetWetness() const { return wetness_; }
    int GetNextChange() const { return nextChange_; }
    int GetForcedNext() const { return forcedNext_; }
    int GetNextFlute() const { return nextFlute_; }

    // Game seconds come from here; tests put their own clock in (null restores the game clock).
    void SetClock(int (*now)());

private:
    int Now() const;
    // The steps of an update, in order.
    void UpdateTypeEffect(int now);
    void SoundFlutes(int now);
    void UpdateIntensity(int64_t sinceFade);
    void UpdateWetness(int64_t sinceWetness);
    void UpdateDarkness(int64_t sinceFade);
    void ChangeWeather();

    int32_t type_ = 0;
    int32_t forcedNext_ = -1;
    int32_t nextChange_ = 0;
    int32_t nextFlute_ = 0;
    int32_t wetnessStart_ = 0;
    int32_t wetnessStartValue_ = 0;
    int32_t wetness_ = 0;
    float darknessTarget_ = 0.0f;
    float darkness_ = 0.0f;
    float darknessStart_ = 0.0f;
    float intensityTarget_ = 0.0f;
    float intensity_ = 0.0f;
    float intensityStart_ = 0.0f;
    int32_t fadeStart_ = 0;
    int32_t fadeDuration_ = 0;
    int (*clock_)() = nullptr;
};

CWeather& GetWeather();
float GetWeatherIntensity();
int GetWetness();
