#include "world/weather.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "engine/mwk_remake.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_time.h"
#include "engine/mwk_types.h"
#include "game/core_services.h"
#include "game/game_clock.h"
#include "game/sound_bank.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/sound_ids.h"
#include "ids/trophy_ids.h"
#include "world/camera.h"
#include "world/items.h"

namespace {

constexpr int kSunny = 0;
constexpr int kCloudy = 1;
constexpr int kRaining = 2;
constexpr int kStormy = 3;
constexpr int kFoggy = 4;
constexpr int kFadeSeconds = 30;
// Behaviour 0 is started by nothing: a villager in it has none, one switched to it stops.
constexpr int kNoBehavior = 0;

CWeatherLinks gDefaultLinks;
CWeatherLinks* gLinks = &gDefaultLinks;

bool Wet(int type) {
    return type == kRaining || type == kStormy;
}

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

} // namespace

CWeatherLinks& GetWeatherLinks() {
    return *gLinks;
}

void SetWeatherLinks(CWeatherLinks* links) {
    gLinks = links ? links : &gDefaultLinks;
}

CWeather& GetWeather() {
    static CWeather weather;
    return weather;
}

float GetWeatherIntensity() {
    return GetWeather().GetIntensity();
}

int GetWetness() {
    return GetWeather().GetWetness();
}

// Built before the random numbers are seeded: it starts plain sunny, and the new game's reset
// rolls the first change.
CWeather::CWeather() = default;

void CWeather::SetClock(int (*now)()) {
    clock_ = now;
}

int CWeather::Now() const {
    return clock_ ? clock_() : GetGameTime();
}

int CWeather::GetType() const {
    return type_;
}

void CWeather::Reset() {
    // Fresh weather (the last fade's times included) with fresh effects; only the clock it reads
    // stays. A start that stays sunny switches to nothing, so the last type's rain sound and fog
    // end here as a switch ends them.
    const auto clock = clock_;
    *this = CWeather();
    clock_ = clock;
    GetSoundBank().StopSound(eSound_Rain);
    GetFogEffect().Stop();
    mwkRemake(GetFogEffect());
    mwkRemake(GetSunbeamEffect());
    mwkRemake(GetRainEffect());
    mwkRemake(GetLightningEffect());
    const int roll = Random(100);
    if (roll < 20) {
        ForceNext(TypeFromClock(kSunny));
    } else {
        SetWeather(kSunny);
        ForceNext(kSunny);
    }
}

std::string CWeather::Dump() const {
    mwkDump d;
    d.Field("type", type_).Field("forcedNext", forcedNext_).Field("nextChange", nextChange_);
    d.Field("nextFlute", nextFlute_).Field("wetnessStart", wetnessStart_);
    d.Field("wetnessStartValue", wetnessStartValue_).Field("wetness", wetness_);
    d.Field("darknessTarget", darknessTarget_).Field("darkness", darkness_);
    d.Field("darknessStart", darknessStart_).Field("intensityTarget", intensityTarget_);
    d.Field("intensity", intensity_).Field("intensityStart", intensityStart_);
    d.Field("fadeStart", fadeStart_).Field("fadeDuration", fadeDuration_);
    d.Part("fog", GetFogEffect().Dump()).Part("sunbeams", GetSunbeamEffect().Dump());
    d.Part("rain", GetRainEffect().Dump()).Part("lightning", GetLightningEffect().Dump());
    return d.Text();
}

void CWeather::ForceNext(int type) {
    forcedNext_ = type;
    nextChange_ = TimePlus(Now(), kFadeSeconds);
}

void CWeather::SetWetness(int value) {
    wetnessStart_ = Now();
    wetnessStartValue_ = value;
    wetness_ = value;
}

void CWeather::FadeIntensity(float target, int duration) {
    intensityTarget_ = Clamp01(target);
    fadeStart_ = Now();
    intensityStart_ = intensity_;
    darknessStart_ = darkness_;
    fadeDuration_ = duration;
}

int CWeather::TypeFromMinute(int minute, int avoid) {
    int type = minute % 5;
    if (type == avoid) type = (type + 1) % 5;
    return type;
}

int CWeather::TypeFromClock(int avoid) {
    return TypeFromMinute(GetLocalMinute(), avoid);
}

void CWeather::SetWeather(int type, int /*argument*/) {
    const int now = Now();
    // The last type's sounds end here; its pictures rest until their next reset.
    GetSoundBank().StopSound(eSound_Rain);
    GetFogEffect().Stop();
    nextFlute_ = 0;
    type_ = (type >= kSunny && type <= kFoggy) ? type : kSunny;
    switch (type_) {
    case kSunny:
        darknessTarget_ = 0.0f;
        break;
    case kCloudy:
        GetSunbeamEffect().Reset();
        darknessTarget_ = 0.2f;
        break;
    case kStormy:
        GetLightningEffect().Reset();
        [[fallthrough]];
    case kRaining:
        GetRainEffect().Reset();
        darknessTarget_ = 0.3f;
        break;
    case kFoggy: {
        GetFogEffect().Reset();
        darknessTarget_ = 0.2f;
        const int wait = Random(30);
        nextFlute_ = TimePlus(now, wait + 60);
        break;
    }
    }
    if (nextChange_ != 0) {
        intensity_ = 0.0f;
    } else {
        const int roll = Random(1000);
        intensity_ = static_cast<float>(roll) / 1000.0f;
        darkness_ = darknessTarget_ * intensity_;
    }
    FadeIntensity(1.0f, kFadeSeconds);
    if (type_ == kSunny) {
        const int wait = Random(1320);
        nextChange_ = TimePlus(now, wait + 480);
    } else {
        const int wait = Random(180);
        nextChange_ = TimePlus(now, wait + 180);
    }
    wetnessStart_ = now;
    wetnessStartValue_ = wetness_;
}

void CWeather::Update() {
    const int now = Now();
    UpdateTypeEffect(now);
    SoundFlutes(now);
    // Game times may lie anywhere in the 32-bit range (a loaded clock), so every difference of
    // two of them is taken in 64 bits.
    const uint32_t toChange = static_cast<uint32_t>(nextChange_) - static_cast<uint32_t>(now);
    if (intensityTarget_ != 0.0f && toChange < static_cast<uint32_t>(kFadeSeconds))
        FadeIntensity(0.0f, static_cast<int>(toChange));
    const int64_t sinceFade = int64_t{now} - fadeStart_;
    UpdateIntensity(sinceFade);
    UpdateWetness(int64_t{now} - wetnessStart_);
    UpdateDarkness(sinceFade);
    if (nextChange_ != 0 && now > nextChange_) ChangeWeather();
}

void CWeather::UpdateTypeEffect(int now) {
    switch (type_) {
    case kCloudy:
        GetSunbeamEffect().Update(static_cast<uint32_t>(now));
        break;
    case kRaining:
        GetRainEffect().Update(intensity_);
        break;
    case kStormy:
        GetLightningEffect().Update(intensity_);
        GetRainEffect().Update(intensity_);
        break;
    case kFoggy:
        GetFogEffect().Update(static_cast<uint32_t>(now));
        break;
    }
}

// The wind flutes of the player's collection sound through the fog.
void CWeather::SoundFlutes(int now) {
    if (nextFlute_ == 0 || nextFlute_ >= now) return;
    const int wait = Random(30);
    nextFlute_ = TimePlus(now, wait + 60);
    const int32_t pieces = CountOwnedPieces(eItemFirstWindFlute);
    if (pieces < 1) return;
    GetProgressionServices().AddAchievementProgress(eAchievementWindBlows, 1);
    const int32_t flute =
        pieces >= 10 ? eSound_Flute5 : (pieces >= 5 ? eSound_Flute3 : eSound_Flute1);
    GetSoundBank().PlaySoundAtVolume(flute, 3.0f);
}

void CWeather::UpdateIntensity(int64_t sinceFade) {
    // A fade of no length is at its target at once.
    if (fadeDuration_ == 0) {
        intensity_ = intensityTarget_;
        return;
    }
    const float t = static_cast<float>(sinceFade) / static_cast<float>(fadeDuration_);
    intensity_ = Clamp01(intensityStart_ + (intensityTarget_ - intensityStart_) * t);
}

// Rain soaks the island in 120 game seconds and sends the idle and the unwell to shelter; it
// dries in 240.
void CWeather::UpdateWetness(int64_t sinceWetness) {
    if (!Wet(type_)) {
        const int64_t wetness = wetnessStartValue_ - sinceWetness * 100 / 240;
        wetness_ = static_cast<int32_t>(std::clamp<int64_t>(wetness, 0, INT32_MAX));
        return;
    }
    const int64_t wetness = wetnessStartValue_ + sinceWetness * 100 / 120;
    if (wetness > 30) {
        static constexpr int kSentToShelter[] = {eBehaviorUnsureWhatToDo, eBehaviorNotFeelingWell,
                                                 kNoBehavior};
        for (const int b : kSentToShelter)
            GetWeatherLinks().SwitchBehavior(b, eBehaviorGettingOutOfRain);
    }
    wetness_ = static_cast<int32_t>(std::clamp<int64_t>(wetness, INT32_MIN, 100));
}

void CWeather::UpdateDarkness(int64_t sinceFade) {
    if (darkness_ == darknessTarget_) return;
    if (fadeDuration_ == 0) {
        darkness_ = darknessTarget_;
        return;
    }
    const float step = static_cast<float>(sinceFade) * (darknessTarget_ - darknessStart_) /
                       static_cast<float>(fadeDuration_);
    darkness_ = darknessStart_ + step;
    const bool rising = darknessTarget_ > darknessStart_;
    if ((rising && darkness_ > darknessTarget_) || (!rising && darkness_ < darknessTarget_))
        darkness_ = darknessTarget_;
}

// What villagers do in the rain ends with it; sunny weather follows any other, and any other
// follows sunny weather.
void CWeather::ChangeWeather() {
    if (Wet(type_)) {
        for (const int b :
             {eBehaviorDrinkingRain, eBehaviorGettingOutOfRain, eBehaviorPlayingInPuddles})
            GetWeatherLinks().SwitchBehavior(b, kNoBehavior);
    }
    int next;
    if (forcedNext_ != -1) {
        next = forcedNext_;
        forcedNext_ = -1;
    } else if (type_ != kSunny) {
        next = kSunny;
    } else {
        do {
            next = Random(5);
        } while (next == kSunny);
    }
    SetWeather(next);
}

void CWeather::Draw() {
    // The effects' draws also move their drops and puffs with the camera, screen or not.
    mwkScreen* screen = GetScreen();
    if (screen && darkness_ > 0.0f)
        screen->FillRectFloat(&kIslandViewRect, 0.3f, 0.3f, 0.3f, darkness_);
    switch (type_) {
    case kCloudy:
        GetSunbeamEffect().Draw(intensity_);
        break;
    case kRaining:
        GetRainEffect().Draw(intensity_);
        break;
    case kStormy:
        GetLightningEffect().Draw();
        GetRainEffect().Draw(intensity_);
        break;
    case kFoggy:
        GetFogEffect().Draw(intensity_);
        break;
    }
}
