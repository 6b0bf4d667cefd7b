// Sound synthesis and the WAV and Ogg Vorbis writers of the generated sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

constexpr int32_t kSampleRate = 22050;

// Mono samples in -1..1.
using Samples = std::vector<float>;

// The sound of a sound-bank file, chosen by what its name says (a bird, water, a drum, a voice)
// and varied by the name's hash, so that every file sounds different. Sounds that keep going
// (the sea, a fire, the loops) end where they begin, so they loop without a seam.
Samples SynthesizeEffect(const std::string& fileName);
// One of the five music tracks, 10 to 15 seconds.
Samples SynthesizeMusic(int32_t track);

// 16-bit PCM mono at kSampleRate.
std::vector<uint8_t> EncodeWav(const Samples& samples);
// Ogg Vorbis mono at kSampleRate; empty on failure.
std::vector<uint8_t> EncodeOgg(const Samples& samples, uint32_t serial);

} // namespace datagen
