/*
 * Moves and draws the fog, sunbeams, rain and lightning that CWeather switches between, with one
 * shared object for each. CWeather resets an effect when its weather starts, then calls its Update
 * and Draw. The weather's intensity, from 0 to 1, scales the pictures and the rain, and lightning
 * strikes only at full intensity. Fog and sunbeams run the same fade cycle on world positions,
 * timed in game seconds, while raindrops live in screen coordinates and lightning runs on
 * millisecond ticks. The fog and rain draws also shift their positions with the camera, so they
 * must run even without a screen.
 */
#include "world/weather_effects.h"

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_time.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "ids/image_ids.h"
#include "ids/sound_ids.h"
#include "world/ambient_sounds.h"
#include "world/camera.h"
#include "world/collision_map.h"
#include "world/effects.h"

namespace {

// A full fade takes about 200 updates. PuffThreshold depends on this size: from alpha 1 one step
// gives 1.005, which passes the limit of 1.0025 for a draw of 99 but not the 1.00505 for 98. A
// larger step would let more draws through.
constexpr float kPuffStep = 0.005f;
// Must stay below the slowest fall of 20: a drop restarts at y 0, and one still above this edge
// after its next fall would be restarted by each draw.
constexpr int32_t kDropTopEdge = 17;
constexpr int32_t kDropLeftEdge = -12;
constexpr int32_t kViewBottom = 462;
constexpr int32_t kViewRight = 790;
constexpr int32_t kRainSplashLimit = 128;
constexpr int32_t kSunbeamFadeHeight = 120;

// The roll lies just above 1 (or below 0) on most frames, so a puff at full or zero alpha only
// passes when the draw is 99.
float PuffThreshold() {
    const int roll = Random(100);
    return 100.0f / static_cast<float>(roll + 100);
}

// The picture once the bank has loaded it; none before, or after the bank was freed.
mwkImage* LoadedPicture(ImageId id) {
    const ImageRecord* record = FindImageRecord(id);
    return record ? record->image : nullptr;
}

void DumpPuff(mwkDump& d, const WeatherPuff& puff) {
    d.Field("x", puff.x).Field("y", puff.y).Field("alpha", puff.alpha);
    d.Field("dwellEnd", puff.dwellEnd).Field("growing", puff.growing);
}

} // namespace

void ResetWeatherPuff(WeatherPuff& puff) {
    const mwkPoint p = RandomWorldPoint();
    puff.x = static_cast<float>(p.x);
    puff.y = static_cast<float>(p.y - 300);
    puff.alpha = 0.0f;
    puff.growing = 1;
    puff.dwellEnd = 0;
}

// At full alpha the first passing draw sets dwellEnd 1 to 4 seconds ahead (0 means not set yet),
// and a passing draw at or after that time starts the fade out. At zero alpha one passing draw
// turns the puff back to growing.
void UpdateWeatherPuff(WeatherPuff& puff, uint32_t now) {
    if (puff.growing) {
        puff.alpha += kPuffStep;
        if (puff.alpha >= PuffThreshold() + 0.5f) {
            if (puff.dwellEnd != 0 && now >= puff.dwellEnd) {
                puff.growing = 0;
            } else if (puff.dwellEnd == 0) {
                const int wait = Random(4);
                puff.dwellEnd = now + static_cast<uint32_t>(wait) + 1;
            }
        }
    } else {
        puff.alpha -= kPuffStep;
        if (puff.alpha <= 0.5f - PuffThreshold()) {
            puff.growing = 1;
            puff.dwellEnd = 0;
        }
    }
    // The cap keeps a waiting puff exactly one step from the limit tested above, however long it
    // waits.
    if (puff.alpha >= 1.0f) puff.alpha = 1.0f;
    if (puff.alpha <= 0.0f) {
        puff.alpha = 0.0f;
        // A puff changes place only while invisible, and does so on each update that leaves it at
        // zero.
        const mwkPoint p = RandomWorldPoint();
        puff.x = static_cast<float>(p.x);
        puff.y = static_cast<float>(p.y - 300);
    }
}

CFogEffect& GetFogEffect() {
    static CFogEffect fog;
    return fog;
}

CSunbeamEffect& GetSunbeamEffect() {
    static CSunbeamEffect sunbeams;
    return sunbeams;
}

CRainEffect& GetRainEffect() {
    static CRainEffect rain;
    return rain;
}

CLightningEffect& GetLightningEffect() {
    static CLightningEffect lightning;
    return lightning;
}

// --- Fog ---

void CFogEffect::LoadImage() {
    // Draw only looks the picture up and paints nothing until the bank has loaded it.
    GetImageBank()->GetImage(eImage_MapFog);
}

void CFogEffect::Reset() {
    for (auto& layer : puffs_)
        for (WeatherPuff& puff : layer)
            ResetWeatherPuff(puff);
    // Holds until Stop, which CWeather calls before each switch of weather.
    SetAmbientSuppressed();
}

void CFogEffect::Stop() {
    ClearAmbientSuppressed();
}

void CFogEffect::Update(uint32_t now) {
    for (int32_t i = 0; i < kFogLayers; ++i) {
        const float drift = static_cast<float>(i + 1) * 0.2f;
        for (WeatherPuff& puff : puffs_[i]) {
            UpdateWeatherPuff(puff, now);
            puff.x -= drift;
        }
    }
}

void CFogEffect::Draw(float intensity) {
    mwkScreen* screen = GetScreen();
    mwkImage* image = LoadedPicture(eImage_MapFog);
    const mwkPoint camera = GetCamera().GetPosition();
    const float cx = static_cast<float>(camera.x);
    const float cy = static_cast<float>(camera.y);
    // Skips the painting only: the shift below must follow the camera in any case.
    if (screen && image) {
        for (int32_t i = 0; i < kFogLayers; ++i) {
            // Higher layers are denser: at intensity 0.5, layer 1 gets 0.25, and a puff there with
            // alpha 0.8 is drawn at 0.2.
            const float layerAlpha = intensity * static_cast<float>(i + 1) * 0.25f;
            for (const WeatherPuff& puff : puffs_[i]) {
                const float alpha = layerAlpha * puff.alpha;
                if (alpha <= 0.0f) continue;
                screen->DrawImageAlpha(image, static_cast<int32_t>(puff.x - cx),
                                       static_cast<int32_t>(puff.y - cy), alpha);
            }
        }
    }
    // The near layers slide against the camera's motion: the fog has depth.
    const float dx = static_cast<float>(camera.x - lastCamera_.x);
    const float dy = static_cast<float>(camera.y - lastCamera_.y);
    for (int32_t i = 0; i < kFogLayers; ++i) {
        // When the camera moves 100 to the right, layer 0 slides 7.5 to the left in the world and
        // layer 1 slides 15.
        const float parallax = static_cast<float>(i + 1) * 0.075f;
        for (WeatherPuff& puff : puffs_[i]) {
            puff.x -= parallax * dx;
            puff.y -= parallax * dy;
        }
    }
    lastCamera_ = camera;
}

// --- Sunbeams ---

void CSunbeamEffect::LoadImage() {
    GetImageBank()->GetImage(eImage_Sunbeam);
}

void CSunbeamEffect::Reset() {
    for (WeatherPuff& beam : beams_)
        ResetWeatherPuff(beam);
}

void CSunbeamEffect::Update(uint32_t now) {
    for (WeatherPuff& beam : beams_)
        UpdateWeatherPuff(beam, now);
}

void CSunbeamEffect::Draw(float intensity) {
    mwkScreen* screen = GetScreen();
    mwkImage* image = LoadedPicture(eImage_Sunbeam);
    // Beams have no parallax, so nothing is left to do without a screen or picture.
    if (!screen || !image) return;
    const mwkPoint camera = GetCamera().GetPosition();
    for (const WeatherPuff& beam : beams_) {
        const float sy = beam.y - static_cast<float>(camera.y);
        if (!(sy < 1.0f)) continue;
        // A beam fades out as its top comes down into the view.
        const float f = sy < -static_cast<float>(kSunbeamFadeHeight)
                            ? 1.0f
                            : sy / -static_cast<float>(kSunbeamFadeHeight);
        // With the top 60 above the view f is 0.5; from 0 downwards it is zero or less, and the
        // test below drops the beam.
        const float alpha = intensity * f * beam.alpha;
        if (alpha <= 0.0f) continue;
        screen->DrawImageAlpha(image, static_cast<int32_t>(beam.x - static_cast<float>(camera.x)),
                               static_cast<int32_t>(sy), alpha);
    }
}

// --- Rain ---

void CRainEffect::Reset(bool withSound) {
    for (RainDrop& d : drops_) {
        const int x = Random(800);
        const int y = Random(600);
        const int vx = Random(2);
        const int vy = Random(40);
        d.x = d.previousX = x;
        d.y = d.previousY = y;
        d.velocityX = vx + 10;
        d.velocityY = vy + 20;
    }
    // Otherwise the first draw would shift the drops by all the camera's movement since the rain
    // was last drawn.
    lastCamera_ = GetCamera().GetPosition();
    if (withSound) GetSoundBank().PlaySoundEx(eSound_Rain, true, 0.0f);
}

void CRainEffect::Update(float intensity) {
    for (RainDrop& d : drops_) {
        // Wraps before previousY is taken, so the line never spans the view. This mainly serves
        // drops beyond the number shown, as Draw restarts the others itself.
        if (d.y > kViewBottom) d.y -= 485;
        d.previousX = d.x;
        d.previousY = d.y;
        d.x += d.velocityX;
        d.y += d.velocityY;
    }
    CEffectManager& effects = GetEffectManager();
    const int32_t splashes =
        effects.CountEffectsOfType(eEffectRaindrops) + effects.CountEffectsOfType(eEffectRipple);
    // At most one splash starts per update, and none while the count is at the limit: at intensity
    // 0.5 that is 64.
    if (intensity * static_cast<float>(kRainSplashLimit) > static_cast<float>(splashes)) {
        const CCamera& camera = GetCamera();
        const mwkPoint view = RandomViewPoint();
        const mwkPoint p(camera.GetPosition().x + view.x, camera.GetPosition().y + view.y);
        if (camera.IsPointInView(p.x, p.y)) {
            const int32_t ground = GetCollisionMap().GetGroundTypeAt(p.x, p.y);
            if (ground < 4 || ground == 6)
                effects.SpawnEffect(eEffectRaindrops, p.x, p.y, 1, false, eEffectMotionNone, 3,
                                    true);
            else if (ground == 4 || ground == 5)
                effects.SpawnEffect(eEffectRipple, p.x, p.y, 1, false, eEffectMotionNone, 1, true);
        }
    }
    // The sound fades together with the number of drops drawn.
    GetSoundBank().SetSoundVolume(eSound_Rain, intensity);
}

void CRainEffect::Draw(float intensity) {
    mwkScreen* screen = GetScreen();
    const mwkPoint camera = GetCamera().GetPosition();
    const int32_t dx = camera.x - lastCamera_.x;
    const int32_t dy = camera.y - lastCamera_.y;
    const mwkColor grey(127, 127, 127, 255);
    // At intensity 0.5 the first half of the drops is drawn; the rest keep falling in Update
    // unseen.
    const float shown = intensity * static_cast<float>(kRainDropCount);
    for (int32_t i = 0; i < kRainDropCount && static_cast<float>(i) < shown; ++i) {
        RainDrop& d = drops_[i];
        if (screen) {
            // Faster drops are brighter: about 0.23 at the slowest speed of 20, 0.69 at 59.
            const float head = static_cast<float>(d.velocityY) * 0.7f / 60.0f;
            screen->DrawLineAlphaRamp(d.x, d.y, d.previousX, d.previousY, grey, head, 0.0f);
        }
        // Screen positions move against the camera, so the rain seems to stay in the world.
        d.x -= dx;
        d.y -= dy;
        d.previousX -= dx;
        d.previousY -= dy;
        if (d.x < kDropLeftEdge || d.x > kViewRight || d.y < kDropTopEdge || d.y > kViewBottom) {
            d.x = Random(800);
            d.y = 0;
            d.previousX = d.x - d.velocityX;
            d.previousY = d.y - d.velocityY;
        }
    }
    lastCamera_ = camera;
}

// --- Lightning ---

void CLightningEffect::Reset(bool withSound) {
    // Zero lets the first update at full intensity flash without a wait.
    nextEvent_ = 0;
    lastBurstCheck_ = 0;
    flash_ = 0;
    burst_ = 0;
    if (withSound) GetSoundBank().PlaySoundLooped(eSound_Thunder, false);
}

void CLightningEffect::Update(float intensity) {
    // The exact comparison works because CWeather clamps a finished fade to 1.
    if (intensity != 1.0f) {
        flash_ = 0;
        return;
    }
    const uint32_t now = GetTickMs();
    if (now <= nextEvent_) return;
    if (!flash_) {
        // One frame of light; the next update ends it.
        flash_ = 1;
        // nextEvent_ stays unchanged, so the next update passes the time check and ends the flash.
        GetSoundBank().PlaySoundEx(eSound_Lightning, false, 0.6f);
        return;
    }
    flash_ = 0;
    if (burst_) {
        // With updates every 10 ms, flashes follow the burst's start at 60, 130 and 200 ms; the
        // third ends at 210 ms, and the burst with it.
        if (now - lastBurstCheck_ > 150) burst_ = 0;
    } else if (now - lastBurstCheck_ > 20000) {
        burst_ = Random(100) < 30 ? 1 : 0;
        lastBurstCheck_ = now;
    }
    if (burst_) {
        nextEvent_ = now + 50;
    } else {
        // The gap is 15 to just under 40 seconds. After one so short that 20 seconds have not
        // passed since the last burst roll, no new burst can begin.
        const int wait = Random(25000);
        nextEvent_ = now + static_cast<uint32_t>(wait) + 15000;
    }
}

void CLightningEffect::Draw() {
    mwkScreen* screen = GetScreen();
    if (!screen || !flash_) return;
    screen->FillRect(&kIslandViewRect, mwkColor(224, 240, 255, 127));
}

std::string CFogEffect::Dump() const {
    mwkDump d;
    for (int32_t i = 0; i < kFogLayers; ++i)
        d.Each("layer" + std::to_string(i) + ".puff", puffs_[i], DumpPuff);
    // Part of the state, since the next Draw shifts the puffs by the camera's distance from it.
    d.Field("lastCamera", lastCamera_);
    return d.Text();
}

std::string CSunbeamEffect::Dump() const {
    return mwkDump().Each("beam", beams_, DumpPuff).Text();
}

std::string CRainEffect::Dump() const {
    mwkDump d;
    d.Each("drop", drops_, [](mwkDump& one, const RainDrop& drop) {
        one.Field("x", drop.x).Field("y", drop.y);
        one.Field("previousX", drop.previousX).Field("previousY", drop.previousY);
        one.Field("velocityX", drop.velocityX).Field("velocityY", drop.velocityY);
    });
    d.Field("lastCamera", lastCamera_);
    return d.Text();
}

std::string CLightningEffect::Dump() const {
    mwkDump d;
    d.Field("nextEvent", nextEvent_).Field("lastBurstCheck", lastBurstCheck_);
    d.Field("flash", flash_).Field("burst", burst_);
    return d.Text();
}
