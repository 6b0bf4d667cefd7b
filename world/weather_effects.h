// The weather's four effects: sunbeams hanging into the view when cloudy, rain drops and their
// splashes, lightning flashes in a storm, and drifting fog puffs. Each is one global object the
// weather controller resets, updates and draws while its type is current.
#pragma once

#include <cstdint>
#include <string>

#include "engine/mwk_types.h"

// A fog puff or a sunbeam: fades in, rests, fades out, and moves elsewhere while invisible.
struct WeatherPuff {
    float x = 0.0f; // world pixels
    float y = 0.0f;
    float alpha = 0.0f;
    uint32_t dwellEnd = 0; // game time; 0 = not set
    uint8_t growing = 1;
};

// One step of a puff's fade at game time now.
void UpdateWeatherPuff(WeatherPuff& puff, uint32_t now);
// A new place with alpha 0, growing.
void ResetWeatherPuff(WeatherPuff& puff);

constexpr int32_t kFogLayers = 4;
constexpr int32_t kFogPuffsPerLayer = 64;

class CFogEffect {
public:
    // Loads the fog's picture into the image bank, where the draw finds it.
    static void LoadImage();

    // Also holds back the chance-rolled ambient sounds until Stop.
    void Reset();
    void Stop();
    void Update(uint32_t now);
    void Draw(float intensity);

    const WeatherPuff& GetPuff(int32_t layer, int32_t i) const { return puffs_[layer][i]; }
    std::string Dump() const;

private:
    WeatherPuff puffs_[kFogLayers][kFogPuffsPerLayer];
    mwkPoint lastCamera_;
};

constexpr int32_t kSunbeamCount = 64;

class CSunbeamEffect {
public:
    // Loads the sunbeam's picture into the image bank, where the draw finds it.
    static void LoadImage();

    void Reset();
    void Update(uint32_t now);
    void Draw(float intensity);

    const WeatherPuff& GetBeam(int32_t i) const { return beams_[i]; }
    std::string Dump() const;

private:
    WeatherPuff beams_[kSunbeamCount];
};

// In screen pixels.
struct RainDrop {
    int32_t x = 0;
    int32_t y = 0;
    int32_t previousX = 0;
    int32_t previousY = 0;
    int32_t velocityX = 0;
    int32_t velocityY = 0;
};

constexpr int32_t kRainDropCount = 512;

class CRainEffect {
public:
    // With sound, the rain's loop starts silent; its volume follows the intensity.
    void Reset(bool withSound = true);
    void Update(float intensity);
    void Draw(float intensity);

    const RainDrop& GetDrop(int32_t i) const { return drops_[i]; }
    RainDrop& Drop(int32_t i) { return drops_[i]; }
    std::string Dump() const;

private:
    RainDrop drops_[kRainDropCount];
    mwkPoint lastCamera_;
};

class CLightningEffect {
public:
    // With sound, a roll of thunder.
    void Reset(bool withSound = true);
    // On the millisecond clock; flashes only at full intensity.
    void Update(float intensity);
    void Draw();

    bool IsFlashing() const { return flash_ != 0; }
    bool InBurst() const { return burst_ != 0; }
    uint32_t GetNextEvent() const { return nextEvent_; }
    std::string Dump() const;

private:
    uint32_t nextEvent_ = 0;
    uint32_t lastBurstCheck_ = 0;
    uint8_t flash_ = 0;
    uint8_t burst_ = 0;
};

CFogEffect& GetFogEffect();
CSunbeamEffect& GetSunbeamEffect();
CRainEffect& GetRainEffect();
CLightningEffect& GetLightningEffect();
