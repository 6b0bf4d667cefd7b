// Stand-in until the weather is built.
#include "world/weather.h"

#include "game/standin_trace.h"

void CFogEffect::LoadImage() {
    StandInTrace("CFogEffect::LoadImage");
}
void CSunbeamEffect::LoadImage() {
    StandInTrace("CSunbeamEffect::LoadImage");
}

void CWeather::Reset() {}
void CWeather::SetWeather(int, int) {}
