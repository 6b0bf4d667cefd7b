// Stand-in until the weather is built.
#include "world/weather.h"

// Hands out one weather object, built on first use, whose updates and draws do nothing.
void CFogEffect::LoadImage() {}
void CSunbeamEffect::LoadImage() {}

CWeather& GetWeather() {
    static CWeather weather;
    return weather;
}
void CWeather::Reset() {}
void CWeather::SetWeather(int, int) {}
// Stays 0 whatever SetWeather was given.
int CWeather::GetType() const {
    return 0;
}
void CWeather::Update() {}
void CWeather::Draw() {}
