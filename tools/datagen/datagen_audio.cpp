/*
 * Makes the game's sounds and music by calculation and packs them as WAV or Ogg Vorbis bytes. An
 * effect's lower-cased file name both seeds the random numbers and selects a recipe by the words
 * in it, so a name gives the same sound on every run. Recipes mix tones, noise, vowels and bells
 * into one float buffer; the result is then levelled and either turned into a loop or faded at its
 * ends. Music is built bar by bar from a track number. The encoders take the finished samples and
 * know nothing of how they were made.
 */
#include "tools/datagen/datagen_audio.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include <vorbis/vorbisenc.h>

#include "tools/datagen/datagen_canvas.h"

namespace datagen {

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kRate = static_cast<float>(kSampleRate);

// Rounds down, so a buffer may be a sample shorter than the sum of its parts; the Add functions
// stop at the buffer's end for that reason.
int32_t SamplesFor(float seconds) {
    return static_cast<int32_t>(seconds * kRate);
}

std::string Lower(const std::string& s) {
    std::string out = s;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Has(const std::string& name, const char* word) {
    return name.find(word) != std::string::npos;
}

// One-pole filters.
struct LowPass {
    // Each sample moves y by the fraction a towards the input; a higher cutoff gives a larger a
    // and a quicker follow. The state lives on between calls, so each sound needs its own filter.
    float a, y = 0;
    explicit LowPass(float cutoff) : a(1.0f - std::exp(-kTwoPi * cutoff / kRate)) {}
    float operator()(float x) { return y += a * (x - y); }
};
struct HighPass {
    LowPass lp;
    explicit HighPass(float cutoff) : lp(cutoff) {}
    // What the low pass lets through is taken away, which leaves the quick part of the signal.
    float operator()(float x) { return x - lp(x); }
};
// A resonant band pass (state-variable filter).
struct BandPass {
    // f sets the tuning and q the damping; a smaller q rings longer. The centre is capped at a
    // sixth of the sample rate, where f is 2 * sin(pi / 6) = 1, because this kind of filter
    // becomes unstable when f grows too large.
    float f, q, low = 0, band = 0;
    BandPass(float centre, float damping)
        : f(2.0f * std::sin(3.14159265f * std::min(centre, kRate / 6) / kRate)), q(damping) {}
    float operator()(float x) {
        // The order counts: low is moved with the previous band, and high then uses the new low.
        low += f * band;
        const float high = x - low - q * band;
        band += f * high;
        return band;
    }
};

// Adds a sine sweep from f0 to f1 with an attack and an exponential decay.
void AddTone(Samples& s, float start, float length, float f0, float f1, float amp, float attack,
             float decay) {
    // Adds to what is already in the buffer, and drops whatever would run past its end. The start
    // must not be negative, as only the upper end is checked.
    const int32_t i0 = SamplesFor(start), n = SamplesFor(length);
    float phase = 0;
    for (int32_t i = 0; i < n && i0 + i < static_cast<int32_t>(s.size()); ++i) {
        const float t = i / kRate, u = static_cast<float>(i) / n;
        const float f = f0 + (f1 - f0) * u;
        // The phase is summed step by step rather than computed from t, so a changing frequency
        // bends smoothly without jumps in the wave.
        phase += kTwoPi * f / kRate;
        // Three factors: a linear rise over the attack, an exponential decay, and a ramp to zero
        // over the last 4 ms that prevents a click. The attack is at least 0.5 ms, so an attack of
        // zero cannot divide by zero.
        const float env = std::min(1.0f, t / std::max(attack, 0.0005f)) * std::exp(-t * decay) *
                          std::min(1.0f, (n - i) / (0.004f * kRate));
        s[i0 + i] += amp * env * std::sin(phase);
    }
}

// Adds filtered noise with an envelope.
void AddNoise(Samples& s, Rng& rng, float start, float length, float amp, float cutoffLow,
              float cutoffHigh, float attack, float decay) {
    const int32_t i0 = SamplesFor(start), n = SamplesFor(length);
    LowPass lp(cutoffHigh);
    HighPass hp(cutoffLow);
    // One random number is drawn for each sample written, so a changed length or start also
    // changes all later draws from the same generator.
    for (int32_t i = 0; i < n && i0 + i < static_cast<int32_t>(s.size()); ++i) {
        const float t = i / kRate;
        const float env = std::min(1.0f, t / std::max(attack, 0.0005f)) * std::exp(-t * decay) *
                          std::min(1.0f, (n - i) / (0.004f * kRate));
        s[i0 + i] += amp * env * hp(lp(rng.Range(-1, 1)));
    }
}

// A bell: inharmonic partials that ring out.
void AddBell(Samples& s, float start, float f, float amp, float decay) {
    // The ratios are not whole numbers, which makes the sound metallic. Higher partials are
    // quieter and die sooner: the four decays are 1, 1.7, 2.4 and 3.1 times the given one.
    const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    const float gains[] = {1.0f, 0.5f, 0.25f, 0.12f};
    for (int k = 0; k < 4; ++k)
        AddTone(s, start, static_cast<float>(s.size()) / kRate - start, f * ratios[k],
                f * ratios[k], amp * gains[k], 0.002f, decay * (1.0f + k * 0.7f));
}

// A drum: a tone that drops in pitch, with a click.
void AddDrum(Samples& s, Rng& rng, float start, float f, float amp) {
    // For f = 100 the tone slides from 160 down to 80 Hz; the 0.03 second noise burst is the
    // stick's click.
    AddTone(s, start, 0.45f, f * 1.6f, f * 0.8f, amp, 0.001f, 9.0f);
    AddNoise(s, rng, start, 0.03f, amp * 0.4f, 800, 6000, 0.0005f, 80.0f);
}

// A vowel: a buzzing source through two formants, with a pitch glide.
void AddVowel(Samples& s, Rng& rng, float start, float length, float p0, float p1, float amp,
              float f1, float f2) {
    const int32_t i0 = SamplesFor(start), n = SamplesFor(length);
    BandPass a(f1, 0.18f), b(f2, 0.22f);
    LowPass smooth(3500);
    float phase = 0;
    for (int32_t i = 0; i < n && i0 + i < static_cast<int32_t>(s.size()); ++i) {
        const float u = static_cast<float>(i) / n;
        // A straight glide from p0 to p1, with a wobble of 3 Hz either way five times a second.
        const float pitch = p0 + (p1 - p0) * u + 3.0f * std::sin(kTwoPi * 5.0f * i / kRate);
        // Here the phase counts whole cycles and is kept from 0 to 1, so that 2 * phase - 1 is a
        // sawtooth.
        phase += pitch / kRate;
        phase -= std::floor(phase);
        const float source = (2.0f * phase - 1.0f) + rng.Range(-0.05f, 0.05f);
        // Half a sine wave, so the vowel swells and fades without clicks. The factor 1.1 ends it
        // at ten elevenths of the length; the rest is silent.
        const float env = std::sin(3.14159265f * std::min(1.0f, u * 1.1f));
        // The two band passes work side by side on the same source, and their sum is softened
        // once.
        s[i0 + i] += amp * env * smooth(a(source) * 1.2f + b(source) * 0.7f);
    }
}

void Normalise(Samples& s, float peak) {
    float m = 0;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    // A silent buffer stays as it is; scaling it would divide by zero.
    if (m <= 0) return;
    const float g = peak / m;
    for (float& v : s)
        v *= g;
}

void Fade(Samples& s, float inSeconds, float outSeconds) {
    const int32_t n = static_cast<int32_t>(s.size());
    // Both fades are cut to the buffer's length. In a very short sound they overlap and multiply.
    // A fade of zero samples runs no loop, so it never divides.
    const int32_t fi = std::min(n, SamplesFor(inSeconds)), fo = std::min(n, SamplesFor(outSeconds));
    for (int32_t i = 0; i < fi; ++i)
        s[i] *= static_cast<float>(i) / fi;
    for (int32_t i = 0; i < fo; ++i)
        s[n - 1 - i] *= static_cast<float>(i) / fo;
}

// Makes a continuous sound loop without a seam: the tail of a longer render is cross-faded into
// its head, so the last sample runs on into the first.
Samples LoopSeamlessly(const Samples& longer, int32_t length) {
    // The overlap must not be negative or longer than length, since both the head and the tail are
    // read for each of its samples.
    const int32_t overlap = static_cast<int32_t>(longer.size()) - length;
    Samples out(longer.begin(), longer.begin() + length);
    for (int32_t i = 0; i < overlap; ++i) {
        const float t = static_cast<float>(i) / overlap;
        // At i = 0 only longer[length] counts, the very sample that follows the last one of the
        // loop; by the end of the overlap the head has taken over.
        out[i] = longer[i] * t + longer[length + i] * (1.0f - t);
    }
    return out;
}

struct Vowel {
    float f1, f2;
};
// Pairs of formant frequencies in Hz. The draws of Below(6) rely on there being six.
constexpr Vowel kVowels[] = {{730, 1090}, {530, 1840}, {270, 2290},
                             {570, 840},  {300, 870},  {660, 1720}};

Samples MakeVoice(const std::string& name, Rng& rng) {
    // The later test wins, so a name with both words gets the child's pitch. A name with neither
    // keeps 120 Hz.
    float base = 120;
    if (Has(name, "fem")) base = 220;
    if (Has(name, "child")) base = 320;
    base *= rng.Range(0.85f, 1.2f);
    const bool rising = Has(name, "pick");
    const float length = rng.Range(0.25f, 0.5f);
    // The extra 0.05 seconds leave a little silence after the voice.
    Samples s(SamplesFor(length + 0.05f), 0.0f);
    const Vowel v = kVowels[rng.Below(6)];
    if (Has(name, ".no")) {
        // "No": two falling syllables.
        AddVowel(s, rng, 0.0f, length * 0.45f, base * 1.2f, base, 0.6f, v.f1, v.f2);
        AddVowel(s, rng, length * 0.5f, length * 0.5f, base * 1.1f, base * 0.8f, 0.6f, v.f1, v.f2);
    } else {
        // Normally the pitch falls from 1.3 times the base to the base; for "pick" it climbs from
        // the base to 1.5 times it, like a question.
        AddVowel(s, rng, 0.0f, length, rising ? base : base * 1.3f, rising ? base * 1.5f : base,
                 0.7f, v.f1, v.f2);
    }
    return s;
}

Samples MakeBabble(Rng& rng, float seconds, float pitch) {
    Samples s(SamplesFor(seconds), 0.0f);
    float t = 0.1f;
    // The margin of 0.3 seconds lets the longest syllable, 0.28 seconds, end inside the buffer.
    while (t < seconds - 0.3f) {
        const float len = rng.Range(0.12f, 0.28f);
        const Vowel v = kVowels[rng.Below(6)];
        AddVowel(s, rng, t, len, pitch * rng.Range(0.9f, 1.15f), pitch * rng.Range(0.8f, 1.1f),
                 0.5f, v.f1, v.f2);
        // About one gap in five is a longer pause, which groups the syllables into something like
        // words.
        t += len + (rng.Below(5) == 0 ? rng.Range(0.15f, 0.35f) : rng.Range(0.01f, 0.05f));
    }
    return s;
}

Samples MakeChirps(Rng& rng, float seconds, int count) {
    Samples s(SamplesFor(seconds), 0.0f);
    // One base pitch serves all chirps, so they sound like one kind of bird. Chirps are placed
    // independently and may overlap.
    const float f = rng.Range(2200, 4200);
    for (int k = 0; k < count; ++k) {
        const float at = rng.Range(0.0f, seconds - 0.2f);
        const float len = rng.Range(0.04f, 0.14f);
        AddTone(s, at, len, f * rng.Range(0.9f, 1.2f), f * rng.Range(0.6f, 1.4f), 0.5f, 0.005f,
                8.0f);
    }
    return s;
}

// Filtered noise that goes on: the sea, a waterfall, wind, rain.
Samples MakeRush(Rng& rng, float seconds, float low, float high, float swellHz, float swell) {
    Samples s(SamplesFor(seconds), 0.0f);
    // Two low passes in a row cut the highs more steeply than one would.
    LowPass lp(high), lp2(high * 1.5f);
    HighPass hp(low);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / kRate;
        // The level moves between 1 - swell and 1: a swell of 0.7 gives 0.3 to 1, and a swell of 0
        // keeps it steady.
        const float m = 1.0f - swell * 0.5f * (1.0f + std::sin(kTwoPi * swellHz * t));
        s[i] = m * hp(lp2(lp(rng.Range(-1, 1))));
    }
    return s;
}

Samples MakeBuzz(Rng& rng, float seconds, float pitch, float tremolo, int voices) {
    Samples s(SamplesFor(seconds), 0.0f);
    for (int v = 0; v < voices; ++v) {
        // Slightly different pitches, filters and starting phases keep the voices from merging
        // into a single tone.
        const float p = pitch * rng.Range(0.9f, 1.1f);
        BandPass bp(rng.Range(1500, 3500), 0.3f);
        float phase = rng.Unit();
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = i / kRate;
            phase += (p + 6.0f * std::sin(kTwoPi * 1.3f * t + v)) / kRate;
            phase -= std::floor(phase);
            // The loudness swings between 0.2 and 1; the offset by v puts the voices out of step.
            const float am = 0.6f + 0.4f * std::sin(kTwoPi * tremolo * t + v * 1.7f);
            s[i] += 0.4f * am * bp(2.0f * phase - 1.0f);
        }
    }
    return s;
}

// Regular hits: hammering, chiselling, digging, sweeping. The period divides the length, so the
// sound loops by itself.
Samples MakeHits(Rng& rng, float period, int hits, float toneHz, float noiseLow, float noiseHigh,
                 float decay) {
    Samples s(SamplesFor(period * hits), 0.0f);
    for (int k = 0; k < hits; ++k) {
        // A hit starts up to a tenth of a period late and lasts 0.8 periods, so it has ended by
        // 0.9 periods, before the next one.
        const float at = k * period + rng.Range(0.0f, period * 0.1f);
        // A toneHz of 0 leaves noise alone, as for digging and sweeping, and skips the tone's
        // random draw.
        if (toneHz > 0)
            AddTone(s, at, period * 0.8f, toneHz * rng.Range(0.95f, 1.05f), toneHz * 0.9f, 0.5f,
                    0.001f, decay);
        AddNoise(s, rng, at, period * 0.8f, 0.6f, noiseLow, noiseHigh, 0.001f, decay);
    }
    return s;
}

Samples MakeMelody(Rng& rng, int notes, float base, float noteLength, bool breathy) {
    const float scale[] = {1.0f, 9.0f / 8, 5.0f / 4, 3.0f / 2, 5.0f / 3, 2.0f};
    // Notes ring for 1.3 note lengths, so the last needs room after its slot; the 0.4 seconds
    // provide it.
    Samples s(SamplesFor(notes * noteLength + 0.4f), 0.0f);
    for (int k = 0; k < notes; ++k) {
        const float f = base * scale[rng.Below(6)];
        AddTone(s, k * noteLength, noteLength * 1.3f, f, f * 1.002f, 0.5f, 0.03f, 2.5f);
        // A quiet octave above, dying faster, brightens the start of each note.
        AddTone(s, k * noteLength, noteLength * 1.3f, f * 2, f * 2, 0.12f, 0.03f, 4.0f);
        if (breathy) AddNoise(s, rng, k * noteLength, noteLength, 0.05f, 1500, 5000, 0.02f, 4.0f);
    }
    return s;
}

// Tests run from top to bottom and the first word found anywhere in the name wins, so special
// words must stand before general ones. A name with "birds_loop" gives chirps; were the test for
// "loop" first, it would give hits. The flag tells the caller to turn the sound into a loop.
Samples MakeEffect(const std::string& name, Rng& rng, bool* continuous) {
    *continuous = false;
    // Sounds that keep going.
    if (Has(name, "ocean")) {
        *continuous = true;
        return MakeRush(rng, 4.2f, 80, 900, 0.25f, 0.7f);
    }
    if (Has(name, "waterfall")) {
        *continuous = true;
        return MakeRush(rng, 3.2f, 200, 4000, 0.0f, 0.0f);
    }
    if (Has(name, "wind")) {
        *continuous = true;
        return MakeRush(rng, 3.2f, 300, 1200, 0.5f, 0.6f);
    }
    if (Has(name, "fire")) {
        *continuous = true;
        Samples s = MakeRush(rng, 3.2f, 60, 500, 0.0f, 0.0f);
        // Forty tiny bursts at random places are the crackle over the low rush.
        for (int k = 0; k < 40; ++k)
            AddNoise(s, rng, rng.Range(0.0f, 3.1f), 0.02f, 1.5f, 1500, 8000, 0.0005f, 200.0f);
        return s;
    }
    if (Has(name, "insect") || Has(name, "bees")) {
        *continuous = true;
        return MakeBuzz(rng, 3.2f, Has(name, "bees") ? 190.0f : 420.0f, Has(name, "bees") ? 3 : 28,
                        Has(name, "bees") ? 5 : 2);
    }
    if (Has(name, "birds_loop") || Has(name, "parrots")) {
        *continuous = true;
        return MakeChirps(rng, 3.2f, Has(name, "parrots") ? 10 : 18);
    }
    if (Has(name, "crowd") || Has(name, "mumble")) {
        *continuous = true;
        Samples s(SamplesFor(3.2f), 0.0f);
        // Five babbles of the same length as s, so one index serves both buffers.
        for (int v = 0; v < 5; ++v) {
            const Samples b = MakeBabble(rng, 3.2f, rng.Range(110, 260));
            for (size_t i = 0; i < s.size(); ++i)
                s[i] += b[i] * 0.4f;
        }
        return s;
    }
    if (Has(name, "cooking")) {
        *continuous = true;
        Samples s = MakeRush(rng, 3.2f, 100, 700, 0.0f, 0.0f);
        for (int k = 0; k < 30; ++k)
            AddTone(s, rng.Range(0.0f, 3.0f), 0.06f, rng.Range(300, 700), rng.Range(700, 1200),
                    0.8f, 0.002f, 30.0f);
        return s;
    }
    if (Has(name, "frog")) {
        *continuous = true;
        Samples s(SamplesFor(3.2f), 0.0f);
        // Croaks come every 0.53 seconds; the last starts by 2.75 and ends by 2.97, inside the 3.2
        // seconds.
        for (int k = 0; k < 6; ++k)
            AddVowel(s, rng, k * 0.53f + rng.Range(0.0f, 0.1f), 0.22f, 90, 70, 1.0f, 400, 1100);
        return s;
    }
    if (Has(name, "tribaldrums")) {
        *continuous = true;
        Samples s(SamplesFor(3.2f), 0.0f);
        // Sixteen steps of 0.2 seconds fill the buffer. The first of each four is the low drum,
        // and the fourth is left out about half the time.
        for (int k = 0; k < 16; ++k)
            if (k % 4 != 3 || rng.Below(2))
                AddDrum(s, rng, k * 0.2f, k % 4 == 0 ? 90.0f : 160.0f, 0.8f);
        return s;
    }
    if (Has(name, "loop") || Has(name, "masonry") || Has(name, "digging") || Has(name, "carving") ||
        Has(name, "scraping") || Has(name, "sweeping")) {
        *continuous = true;
        if (Has(name, "hammer")) return MakeHits(rng, 0.4f, 6, 320, 400, 4000, 18);
        if (Has(name, "chisel") || Has(name, "carving") || Has(name, "masonry"))
            return MakeHits(rng, 0.28f, 9, 1800, 2000, 9000, 30);
        if (Has(name, "digging")) return MakeHits(rng, 0.6f, 4, 0, 100, 1500, 10);
        return MakeHits(rng, 0.45f, 6, 0, 1200, 6000, 7);
    }
    // Single sounds.
    if (Has(name, "fem.") || Has(name, "male.") || Has(name, "child")) return MakeVoice(name, rng);
    // "end" is short and matches inside longer words too, so a new name containing it becomes
    // speech unless an earlier test catches it.
    if (Has(name, "intro") || Has(name, "midgame") || Has(name, "end"))
        return MakeBabble(rng, rng.Range(3.0f, 4.0f), rng.Range(110, 140));
    if (Has(name, "owl")) {
        Samples s(SamplesFor(1.4f), 0.0f);
        AddTone(s, 0.05f, 0.35f, 420, 380, 0.6f, 0.05f, 3.0f);
        AddTone(s, 0.55f, 0.6f, 420, 360, 0.6f, 0.05f, 2.5f);
        return s;
    }
    // Looping birds were caught above, so this is a short call of three to seven chirps.
    if (Has(name, "bird")) return MakeChirps(rng, rng.Range(0.6f, 1.2f), 3 + rng.Below(5));
    if (Has(name, "chime") || Has(name, "gong") || Has(name, "angel") || Has(name, "gratz") ||
        Has(name, "clam") || Has(name, "testtube") || Has(name, "beaker") || Has(name, "sparkle")) {
        const bool gong = Has(name, "gong");
        const float length = gong ? 2.5f : rng.Range(0.8f, 1.6f);
        Samples s(SamplesFor(length), 0.0f);
        const float f = gong ? rng.Range(110, 160) : rng.Range(600, 1500);
        // Only the plural "chimes", or "twisted", rings four times. The last strike comes at 0.54
        // seconds, within the shortest length of 0.8.
        const int strikes = Has(name, "chimes") || Has(name, "twisted") ? 4 : 1;
        // Each strike takes the base pitch times 1, 1.25, 1.5 or 1.75.
        for (int k = 0; k < strikes; ++k)
            AddBell(s, k * 0.18f, f * (1.0f + 0.25f * rng.Below(4)), 0.5f, gong ? 1.5f : 3.5f);
        return s;
    }
    if (Has(name, "flute") || Has(name, "whistling"))
        return MakeMelody(rng, Has(name, "whistling") ? 6 : 3, rng.Range(500, 800), 0.28f,
                          Has(name, "flute"));
    if (Has(name, "thunder")) {
        Samples s(SamplesFor(2.6f), 0.0f);
        // A name with a 1 in it gets a sudden crack with a 5 ms attack; others roll in over 0.2
        // seconds.
        AddNoise(s, rng, 0.0f, 2.6f, 1.0f, 20, 300, Has(name, "1") ? 0.005f : 0.2f, 1.4f);
        return s;
    }
    if (Has(name, "boing") || Has(name, "flick") || Has(name, "hou") || Has(name, "ping") ||
        Has(name, "pulm") || Has(name, "puwump") || Has(name, "sock") || Has(name, "tap") ||
        Has(name, "thump")) {
        Samples s(SamplesFor(0.6f), 0.0f);
        AddDrum(s, rng, 0.0f, rng.Range(70, 400), 0.9f);
        return s;
    }
    if (Has(name, "splash") || Has(name, "spray") || Has(name, "drop")) {
        Samples s(SamplesFor(0.7f), 0.0f);
        AddNoise(s, rng, 0.0f, 0.7f, 1.0f, 300, 5000, 0.003f, 7.0f);
        AddTone(s, 0.0f, 0.15f, 900, 300, 0.3f, 0.002f, 20.0f);
        return s;
    }
    if (Has(name, "drip")) {
        Samples s(SamplesFor(0.25f), 0.0f);
        AddTone(s, 0.0f, 0.2f, 1400, 700, 0.8f, 0.001f, 25.0f);
        return s;
    }
    if (Has(name, "cough") || Has(name, "sneeze")) {
        Samples s(SamplesFor(0.6f), 0.0f);
        // A cough has two or three bursts; the third ends at 0.54 seconds, inside the 0.6.
        const int bursts = Has(name, "sneeze") ? 1 : 2 + rng.Below(2);
        for (int k = 0; k < bursts; ++k)
            AddNoise(s, rng, k * 0.18f, 0.18f, 0.9f, 300, Has(name, "fem") ? 4000 : 2500, 0.005f,
                     14.0f);
        return s;
    }
    if (Has(name, "kiss")) {
        Samples s(SamplesFor(0.2f), 0.0f);
        AddTone(s, 0.0f, 0.08f, 1800, 2400, 0.6f, 0.001f, 40.0f);
        AddNoise(s, rng, 0.0f, 0.05f, 0.4f, 2000, 8000, 0.0005f, 60.0f);
        return s;
    }
    if (Has(name, "belch")) {
        Samples s(SamplesFor(0.6f), 0.0f);
        AddVowel(s, rng, 0.0f, 0.5f, 70, 55, 1.0f, 500, 900);
        return s;
    }
    if (Has(name, "hicup")) {
        Samples s(SamplesFor(0.25f), 0.0f);
        AddVowel(s, rng, 0.0f, 0.12f, 260, 420, 1.0f, 700, 1700);
        return s;
    }
    if (Has(name, "eating") || Has(name, "drinking")) {
        Samples s(SamplesFor(1.2f), 0.0f);
        for (int k = 0; k < 4; ++k)
            AddNoise(s, rng, k * 0.28f, 0.12f, 0.8f, Has(name, "eat") ? 800 : 100,
                     Has(name, "eat") ? 5000 : 900, 0.005f, 20.0f);
        return s;
    }
    if (Has(name, "gurgle") || Has(name, "giggles"))
        return MakeBabble(rng, Has(name, "giggles") ? 1.0f : 0.8f,
                          Has(name, "giggles") ? 380 : 420);
    if (Has(name, "button") || Has(name, "menubutton")) {
        Samples s(SamplesFor(0.08f), 0.0f);
        AddNoise(s, rng, 0.0f, 0.03f, 0.8f, 1500, 9000, 0.0005f, 120.0f);
        AddTone(s, 0.0f, 0.05f, 2200, 1800, 0.4f, 0.0005f, 60.0f);
        return s;
    }
    if (Has(name, "whoosh") || Has(name, "tearing") || Has(name, "branchtear") ||
        Has(name, "bush")) {
        const float length = rng.Range(0.5f, 0.9f);
        Samples s(SamplesFor(length), 0.0f);
        BandPass bp(600, 0.5f);
        for (size_t i = 0; i < s.size(); ++i) {
            const float u = static_cast<float>(i) / s.size();
            // Retuning the running filter from 300 towards 2800 Hz keeps its state, so the sweep
            // has no steps. Writing f directly passes by the constructor's cap, so this range must
            // stay below a sixth of the sample rate.
            bp.f = 2.0f * std::sin(3.14159265f * (300 + 2500 * u) / kRate);
            s[i] = std::sin(3.14159265f * u) * bp(rng.Range(-1, 1));
        }
        return s;
    }
    // Crunches, thuds and anything else: a short knock whose pitch comes from the name.
    Samples s(SamplesFor(0.4f), 0.0f);
    // Names that match nothing still get a sound instead of an error.
    AddNoise(s, rng, 0.0f, 0.3f, 0.8f, rng.Range(80, 600), rng.Range(1500, 6000), 0.002f, 14.0f);
    AddTone(s, 0.0f, 0.2f, rng.Range(120, 500), rng.Range(80, 300), 0.5f, 0.001f, 18.0f);
    return s;
}

} // namespace

Samples SynthesizeEffect(const std::string& fileName) {
    // Lower-casing comes before both the seed and the word tests, so names that differ only in
    // case sound the same.
    const std::string name = Lower(fileName);
    Rng rng(HashString(name));
    bool continuous = false;
    Samples s = MakeEffect(name, rng, &continuous);
    // Levelling comes first; neither the cross-fade, a weighted mean of two samples, nor the fades
    // can then lift the peak above 0.7.
    Normalise(s, 0.7f);
    // A render of 3.2 seconds becomes a loop of about 2.91 with a cross-fade of 0.29. Loops get no
    // fade at the ends, as that would be heard as a dip at each repeat.
    if (continuous) {
        // The render is a tenth longer than the loop; that tenth becomes the cross-fade.
        const int32_t length = static_cast<int32_t>(s.size() * 10 / 11);
        return LoopSeamlessly(s, length);
    }
    Fade(s, 0.002f, 0.01f);
    return s;
}

Samples SynthesizeMusic(int32_t track) {
    Rng rng(0xC0FFEEull + static_cast<uint64_t>(track) * 7919u);
    const float roots[] = {196.0f, 220.0f, 174.6f, 246.9f, 207.7f};
    const float bpms[] = {84, 100, 92, 110, 96};
    // Tracks five apart share key and tempo but not the seed, so their tunes differ. The track
    // must not be negative, or the index would be too.
    const float root = roots[track % 5];
    const float beat = 60.0f / bpms[track % 5];
    // Whole bars that last at least 12 seconds: at 84 beats a minute a bar takes 2.86 seconds, so
    // five bars make 14.3, and half a second is added for the last notes to ring.
    const int32_t bars = static_cast<int32_t>(std::ceil(12.0f / (beat * 4)));
    const float seconds = bars * beat * 4 + 0.5f;
    Samples s(SamplesFor(seconds), 0.0f);
    const float pentatonic[] = {1.0f, 9.0f / 8, 5.0f / 4, 3.0f / 2, 5.0f / 3};
    const float chords[4] = {1.0f, 4.0f / 3, 3.0f / 2, 9.0f / 8};
    // A position on two octaves of the five-note scale, 0 to 9. It is kept across bars so the tune
    // goes on where it was.
    int note = 2;
    for (int32_t bar = 0; bar < bars; ++bar) {
        // The track number shifts the start of the chord cycle: track 1 begins on 4/3.
        const float c = chords[(bar + track) % 4];
        const float at = bar * beat * 4;
        // A soft pad of the chord, the bass on the first and third beat.
        for (float r : {1.0f, 5.0f / 4, 3.0f / 2})
            AddTone(s, at, beat * 4.2f, root * c * r, root * c * r, 0.08f, beat, 0.6f);
        AddTone(s, at, beat * 1.8f, root * c / 2, root * c / 2, 0.35f, 0.01f, 2.0f);
        AddTone(s, at + beat * 2, beat * 1.8f, root * c / 2, root * c / 2, 0.3f, 0.01f, 2.0f);
        // The tune: a walk over the pentatonic scale, eighths and quarters.
        float t = 0;
        // The small margin stops rounding in t from adding a note at the bar's end. A quarter
        // begun on the last eighth runs into the next bar, which still starts on its own beat.
        while (t < beat * 4 - 0.01f) {
            // Moves by at most two steps either way and is held at the ends of the range.
            note = std::clamp(note + rng.Below(5) - 2, 0, 9);
            // Note 7 with a root of 220: 7 % 5 picks 5/4, and the upper octave doubles it, so 220
            // * 2 * 1.25 * 2 = 1100 Hz.
            const float f = root * 2 * pentatonic[note % 5] * (note >= 5 ? 2.0f : 1.0f);
            const float len = rng.Below(3) == 0 ? beat : beat / 2;
            // One note in six is a rest; the time still moves on by its length.
            if (rng.Below(6) != 0) {
                AddTone(s, at + t, len * 1.5f, f, f, 0.22f, 0.005f, 4.0f);
                AddTone(s, at + t, len, f * 2, f * 2, 0.05f, 0.005f, 7.0f);
            }
            t += len;
        }
        // A shaker on the off-beats.
        for (int k = 0; k < 4; ++k)
            AddNoise(s, rng, at + k * beat + beat / 2, 0.08f, 0.06f, 4000, 10000, 0.002f, 40.0f);
    }
    Normalise(s, 0.6f);
    // The closing fade lasts a full second, so it covers the ring-out and the end of the last bar.
    Fade(s, 0.05f, 1.0f);
    return s;
}

std::vector<uint8_t> EncodeWav(const Samples& samples) {
    std::vector<uint8_t> out;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    // The header is 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data
    // chunk's head.
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    // Written byte by byte, low byte first, so the host's byte order does not matter.
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    tag("RIFF");
    // This size leaves out the tag and the size field themselves, hence 36 and not 44.
    PutU32(out, 36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    PutU32(out, 16);
    u16(1); // PCM
    u16(1); // mono
    PutU32(out, kSampleRate);
    // Bytes per second, then bytes per sample frame and bits per sample; all three follow from
    // 16-bit mono and must change together.
    PutU32(out, kSampleRate * 2);
    u16(2);
    u16(16);
    tag("data");
    PutU32(out, dataBytes);
    for (float v : samples) {
        // Clamping first keeps a sample beyond 1 from wrapping to the opposite sign. The scale is
        // symmetric: 1 gives 32767, -1 gives -32767 and 0.7 gives 22937.
        const int32_t q = static_cast<int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return out;
}

std::vector<uint8_t> EncodeOgg(const Samples& samples, uint32_t serial) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // If the encoder refuses these settings the result is empty, so callers can tell failure by
    // that. The info structure needs clearing even then.
    if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, 0.3f) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number keeps the file the same on every run.
    ogg_stream_init(&os, static_cast<int>(serial & 0x7FFFFFFF));
    ogg_page og;
    ogg_packet op;
    // The page's memory belongs to the stream and is valid only until the next call on it, so it
    // is copied out at once.
    auto putPage = [&]() {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    {
        ogg_packet header, comments, code;
        // Vorbis needs its three header packets in this order before any audio.
        vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &comments);
        ogg_stream_packetin(&os, &code);
        // Flushing, unlike pageout, forces out a page that is not full, so the audio starts on a
        // page of its own as the format requires.
        while (ogg_stream_flush(&os, &og) != 0)
            putPage();
    }
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        const size_t chunk = std::min<size_t>(4096, samples.size() - done);
        if (chunk == 0) {
            // Writing zero samples declares the end of the input; the encoder then marks its last
            // packet, and that mark finally sets eos and ends the loop. Empty input comes here on
            // the first pass.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            // The buffer belongs to the encoder and must be filled before the call to
            // vorbis_analysis_wrote; mono uses channel 0 only.
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
            std::memcpy(buffer[0], samples.data() + done, chunk * sizeof(float));
            vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
            done += chunk;
        }
        // One chunk may yield no block or several, as the encoder holds samples back until it can
        // choose its block sizes.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // The packet argument is null because packets are fetched from the bitrate manager
            // below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    putPage();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Cleared in reverse order of set-up, because the block refers to the encoder state and that
    // state to vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace datagen
