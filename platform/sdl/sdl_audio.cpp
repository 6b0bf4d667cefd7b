#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#ifdef QUILLORY_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "platform/files.h"

namespace plat {

namespace {

// 0..255 (or 0..256 for songs) to the mixer's 0..128.
int ToMixVolume(int volume, int most) {
    return ClampVolume(volume, most) * MIX_MAX_VOLUME / most;
}

#ifdef QUILLORY_HAVE_ALSA
// ALSA prints a dozen lines on stderr when it looks for a sound card that is not there; the
// device says what matters itself (no card: it opened silent, and why). Kept quiet while the
// mixer opens.
class QuietAlsa {
public:
    QuietAlsa() { snd_lib_error_set_handler(&Ignore); }
    ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    static void Ignore(const char*, int, const char*, int, const char*, ...) {}
};
#else
struct QuietAlsa {
    QuietAlsa() {}
};
#endif

// SDL's driver that plays into nothing: taken when no sound card opens.
constexpr const char* kUnheardDriver = "dummy";

bool IsUnheard(const char* driver) {
    return driver && std::strcmp(driver, kUnheardDriver) == 0;
}

int MixerBufferFrames(const char* driver) {
    // Nobody hears the dummy driver, which wakes its thread once a buffer: a long one wakes it a
    // quarter as often, while the channels and the timed music still advance by the frames
    // mixed (a sound's end is seen up to a buffer late, about three frames of the game).
    return IsUnheard(driver) ? 4096 : 1024;
}

bool OpenMixer(int mixRate, int channels) {
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(mixRate, MIX_DEFAULT_FORMAT, 2,
                      MixerBufferFrames(SDL_GetCurrentAudioDriver())) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(channels);
    return true;
}

// Samples and songs are read whole into memory when they load: our sound effects last some
// seconds (the music is all streams), and a file past this is none of them. Streams are read as
// they play, whatever their length.
constexpr int64_t kMaxWholeSoundFileBytes = int64_t{32} << 20;

// A stream is opened as the kind its name says: left to guess, the mixer takes a file of no
// kind it knows for a song module and reads all of it.
Mix_MusicType StreamTypeOf(const std::string& path) {
    std::string ext = path.size() >= 3 ? path.substr(path.size() - 3) : "";
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "ogg") return MUS_OGG;
    if (ext == "wav") return MUS_WAV;
    if (ext == "mp3") return MUS_MP3;
    return MUS_NONE;
}

// The mixer sets aside as many bytes as a WAV chunk claims before it reads any: a chunk that
// claims more than the file holds is cut to what it holds, which is all the mixer would read.
void ClampWaveChunks(std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint8_t* field = bytes.data() + at + 4;
        const uint32_t claimed = static_cast<uint32_t>(field[0]) | field[1] << 8 | field[2] << 16 |
                                 static_cast<uint32_t>(field[3]) << 24;
        const size_t there = bytes.size() - at - 8;
        if (claimed > there) {
            for (int i = 0; i < 4; ++i)
                field[i] = static_cast<uint8_t>(there >> (8 * i));
            return;
        }
        at += 8 + size_t{claimed} + (claimed & 1); // chunks are padded to even lengths
    }
}

Mix_Chunk* DecodeSample(const std::vector<uint8_t>& bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return source ? Mix_LoadWAV_RW(source, 1) : nullptr; // decoded into the chunk's own memory
}

// The file through the checked opener, so nothing but a regular file reaches the mixer (a FIFO
// in a sound's place would hold its open forever). Null when it cannot be read or holds more
// than maxBytes (0: any size).
SDL_RWops* OpenSoundFile(const std::string& path, int64_t maxBytes = 0) {
    std::FILE* file = OpenFileForReading(path);
    if (!file) return nullptr;
    struct stat st {};
    if (maxBytes > 0 && (::fstat(::fileno(file), &st) != 0 || st.st_size > maxBytes)) {
        std::fclose(file);
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromFP(file, SDL_TRUE);
    if (!source) std::fclose(file);
    return source;
}

} // namespace

SdlAudioDevice::~SdlAudioDevice() {
    Shutdown();
}

bool SdlAudioDevice::Init(int mixRate, int channels) {
    if (open_) return true;
    silentReason_.clear();
    Mix_Init(MIX_INIT_OGG);
    bool ok = OpenMixer(mixRate, channels);
    if (!ok) {
        silentReason_ = SDL_GetError();
        if (silentReason_.empty()) silentReason_ = "no sound card";
        // No usable sound card: the dummy driver keeps loading and timing alive.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kUnheardDriver, SDL_HINT_OVERRIDE);
        ok = OpenMixer(mixRate, channels);
    }
    if (!ok) {
        silentReason_.clear();
        Mix_Quit();
        return false;
    }
    open_ = true;
    channels_ = Mix_AllocateChannels(-1);
    Mix_MasterVolume(ToMixVolume(master_, 255));
    int rate = 0, mixChannels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &mixChannels)) {
        mixRate_ = rate;
        frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * mixChannels;
        stereo16_ = mixChannels == 2 && SDL_AUDIO_BITSIZE(format) == 16;
    }
    outputUnheard_ = IsUnheard(SDL_GetCurrentAudioDriver()) && mixRate_ > 0 && frameBytes_ > 0;
    return true;
}

void SdlAudioDevice::Shutdown() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (countingFrames_) Mix_HookMusic(nullptr, nullptr);
    countingFrames_ = false;
    outputUnheard_ = false;
    for (auto& [handle, record] : samples_) {
        LetGoChunk(record);
        LetGoChannel(record);
    }
    samples_.clear();
    for (auto& [handle, record] : music_)
        Mix_FreeMusic(record.music);
    music_.clear();
    currentMusic_ = 0;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    channels_ = 0;
}

int SdlAudioDevice::LoadSample(const std::string& path) {
    if (!open_) return 0;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, kMaxWholeSoundFileBytes, bytes) || bytes.empty()) return 0;
    ClampWaveChunks(bytes);
    SampleRecord record;
    record.file = std::move(bytes);
    // Decoded once now, so a sound that cannot be decoded fails to load as before.
    Mix_Chunk* chunk = DecodeFile(record);
    if (!chunk) return 0;
    const int handle = nextHandle_++;
    SampleRecord& kept = samples_[handle] = std::move(record);
    KeepChunk(kept, chunk, HasSameChannels(chunk));
    TrimDecoded(nullptr);
    return handle;
}

void SdlAudioDevice::FreeSample(int sample) {
    auto it = samples_.find(sample);
    if (it == samples_.end()) return;
    LetGoChunk(it->second);
    LetGoChannel(it->second);
    samples_.erase(it);
}

Mix_Chunk* SdlAudioDevice::DecodeFile(const SampleRecord& record) {
    ++fileDecodes_;
    return DecodeSample(record.file);
}

bool SdlAudioDevice::HasSameChannels(const Mix_Chunk* chunk) const {
    if (!stereo16_ || chunk->alen % 4 != 0) return false;
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    const size_t frames = chunk->alen / 4;
    size_t i = 0;
    while (i < frames && s[2 * i] == s[2 * i + 1])
        ++i;
    return i == frames;
}

void SdlAudioDevice::KeepChunk(SampleRecord& record, Mix_Chunk* chunk, bool sameChannels) {
    record.chunk = chunk;
    record.sameChannels = sameChannels;
    decodedBytes_ += chunk->alen;
}

void SdlAudioDevice::LetGoChunk(SampleRecord& record) {
    if (!record.chunk) return;
    decodedBytes_ -= record.chunk->alen;
    Mix_FreeChunk(record.chunk); // halts the channels still playing it
    record.chunk = nullptr;
    record.madeChunk = std::vector<uint8_t>(); // after the chunk that played from it
}

void SdlAudioDevice::KeepOneChannel(SampleRecord& record) {
    const auto* s = reinterpret_cast<const int16_t*>(record.chunk->abuf);
    std::vector<int16_t> channel(record.chunk->alen / 4);
    for (size_t i = 0; i < channel.size(); ++i)
        channel[i] = s[2 * i];
    LetGoChunk(record);
    LetGoChannel(record); // one kept already when the chunk was decoded beside it
    record.channel = std::move(channel);
    decodedBytes_ += record.channel.size() * 2;
}

void SdlAudioDevice::LetGoChannel(SampleRecord& record) {
    decodedBytes_ -= record.channel.size() * 2;
    record.channel = std::vector<int16_t>(); // its memory too
}

Mix_Chunk* SdlAudioDevice::ChunkOf(SampleRecord& record) {
    if (record.chunk) return record.chunk;
    Mix_Chunk* chunk = nullptr;
    if (!record.channel.empty()) {
        // The same samples the decoding made, both channels from the one kept.
        std::vector<uint8_t> made(record.channel.size() * 4);
        auto* d = reinterpret_cast<int16_t*>(made.data());
        for (size_t i = 0; i < record.channel.size(); ++i)
            d[2 * i] = d[2 * i + 1] = record.channel[i];
        chunk = Mix_QuickLoad_RAW(made.data(), static_cast<Uint32>(made.size()));
        if (chunk) {
            LetGoChannel(record);
            record.madeChunk = std::move(made); // the chunk points into it, and is freed first
        }
    }
    if (chunk) {
        KeepChunk(record, chunk, true);
    } else {
        chunk = DecodeFile(record);
        if (!chunk) return nullptr;
        KeepChunk(record, chunk, HasSameChannels(chunk));
    }
    TrimDecoded(&record);
    return record.chunk;
}

bool SdlAudioDevice::IsChunkPlaying(const Mix_Chunk* chunk) const {
    for (int channel = 0; channel < channels_; ++channel)
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
    return false;
}

void SdlAudioDevice::TrimDecoded(const SampleRecord* spare) {
    while (decodedBytes_ > kDecodedSampleBudget) {
        SampleRecord* oldestPair = nullptr; // a chunk of two channels the same
        SampleRecord* oldest = nullptr;     // anything kept
        for (auto& [handle, record] : samples_) {
            if (&record == spare || (!record.chunk && record.channel.empty())) continue;
            if (record.chunk && IsChunkPlaying(record.chunk)) continue;
            if (record.chunk && record.sameChannels &&
                (!oldestPair || record.lastPlayed < oldestPair->lastPlayed))
                oldestPair = &record;
            if (!oldest || record.lastPlayed < oldest->lastPlayed) oldest = &record;
        }
        if (oldestPair) {
            KeepOneChannel(*oldestPair);
        } else if (oldest) {
            LetGoChunk(*oldest);
            LetGoChannel(*oldest);
        } else {
            return; // everything kept is playing
        }
    }
}

Mix_Chunk* SdlAudioDevice::OwnChunkOn(int channel, int sample) {
    if (!open_ || channel < 0 || channel >= channels_) return nullptr;
    auto it = samples_.find(sample);
    if (it == samples_.end() || !it->second.chunk) return nullptr;
    if (!Mix_Playing(channel) || Mix_GetChunk(channel) != it->second.chunk) return nullptr;
    return it->second.chunk;
}

int SdlAudioDevice::PlaySample(int sample, bool loop, int volume) {
    if (!open_) return -1;
    auto it = samples_.find(sample);
    if (it == samples_.end()) return -1;
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return -1;
    Mix_Chunk* chunk = ChunkOf(it->second);
    if (!chunk) return -1;
    it->second.lastPlayed = ++plays_;
    // The volume goes on before the sound starts, so no frame is mixed at a stale level.
    Mix_Volume(channel, ToMixVolume(volume, 255));
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudioDevice::StopChannel(int channel, int sample) {
    if (OwnChunkOn(channel, sample)) Mix_HaltChannel(channel);
}

bool SdlAudioDevice::IsChannelPlaying(int channel, int sample) {
    return OwnChunkOn(channel, sample) != nullptr;
}

void SdlAudioDevice::SetChannelVolume(int channel, int sample, int volume) {
    if (OwnChunkOn(channel, sample)) Mix_Volume(channel, ToMixVolume(volume, 255));
}

void SdlAudioDevice::StopAllChannels() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudioDevice::SetEffectsMasterVolume(int volume) {
    master_ = ClampVolume(volume, 255);
    if (open_) Mix_MasterVolume(ToMixVolume(master_, 255));
}

SdlAudioDevice::MusicRecord* SdlAudioDevice::FindMusic(int handle, bool song) {
    auto it = music_.find(handle);
    if (it == music_.end() || it->second.song != song) return nullptr;
    return &it->second;
}

int SdlAudioDevice::LoadMusic(const std::string& path, bool song) {
    if (!open_) return 0;
    SDL_RWops* source = OpenSoundFile(path, song ? kMaxWholeSoundFileBytes : 0);
    if (!source) return 0;
    const Mix_MusicType type = song ? MUS_NONE : StreamTypeOf(path);
    // The music keeps the file open while it plays.
    Mix_Music* music =
        type == MUS_NONE ? Mix_LoadMUS_RW(source, 1) : Mix_LoadMUSType_RW(source, type, 1);
    if (!music) return 0;
    const int handle = nextHandle_++;
    MusicRecord record;
    record.music = music;
    record.song = song;
    record.volume = song ? 256 : 255;
    // Music that loops on points of its own is decoded however it is heard.
    const double seconds = outputUnheard_ ? Mix_MusicDuration(music) : 0.0;
    if (seconds > 0 && Mix_GetMusicLoopStartTime(music) < 0)
        record.frames = static_cast<uint64_t>(std::llround(seconds * mixRate_));
    music_[handle] = record;
    return handle;
}

int SdlAudioDevice::OpenStream(const std::string& path) {
    return LoadMusic(path, false);
}
int SdlAudioDevice::LoadSong(const std::string& path) {
    return LoadMusic(path, true);
}

void SdlAudioDevice::FreeMusic(int handle, bool song) {
    MusicRecord* record = FindMusic(handle, song);
    if (!record) return;
    if (currentMusic_ == handle) {
        Mix_HaltMusic();
        currentMusic_ = 0;
    }
    Mix_FreeMusic(record->music);
    music_.erase(handle);
}

void SdlAudioDevice::ApplyMusicVolume(const MusicRecord& record) {
    Mix_VolumeMusic(ToMixVolume(record.volume, record.song ? 256 : 255));
}

void SdlAudioDevice::CountMixedFrames(void* device, uint8_t*, int len) {
    auto* self = static_cast<SdlAudioDevice*>(device);
    self->mixedFrames_.fetch_add(static_cast<uint64_t>(len / self->frameBytes_),
                                 std::memory_order_relaxed);
}

uint64_t SdlAudioDevice::TimedFramesPlayed(const MusicRecord& record) const {
    return mixedFrames_.load(std::memory_order_relaxed) - record.startFrame;
}

bool SdlAudioDevice::IsMusicTimedOnly() const {
    auto it = music_.find(currentMusic_);
    return it != music_.end() && it->second.timedOnly;
}

bool SdlAudioDevice::StartMusic(int handle, MusicRecord& record) {
    ApplyMusicVolume(record);
    record.timedOnly = record.frames > 0;
    if (record.timedOnly) {
        // Nobody hears it, so nothing decodes it: it stops what played, as a start does, and
        // its time runs with the frames the mixer plays, looping or ending at its length.
        Mix_HaltMusic();
        if (!countingFrames_) Mix_HookMusic(&CountMixedFrames, this);
        countingFrames_ = true;
        record.startFrame = mixedFrames_.load(std::memory_order_relaxed);
        record.timedLoop = record.loop;
        currentMusic_ = handle;
        return true;
    }
    if (countingFrames_) Mix_HookMusic(nullptr, nullptr); // the mixer's own player back
    countingFrames_ = false;
    if (IsMusicTimedOnly()) currentMusic_ = 0; // stopped by this start, whether it starts or not
    if (Mix_PlayMusic(record.music, record.loop ? -1 : 0) != 0) {
        if (currentMusic_ == handle) currentMusic_ = 0;
        return false;
    }
    currentMusic_ = handle;
    return true;
}

int SdlAudioDevice::PlayStream(int stream, bool loop, int volume) {
    MusicRecord* record = FindMusic(stream, false);
    if (!record) return -1;
    record->loop = loop;
    record->volume = ClampVolume(volume, 255);
    return StartMusic(stream, *record) ? 0 : -1;
}

void SdlAudioDevice::StopMusic(int handle, bool song) {
    if (!FindMusic(handle, song) || currentMusic_ != handle) return;
    Mix_HaltMusic();
    currentMusic_ = 0;
}

bool SdlAudioDevice::IsMusicPlaying(int handle, bool song) {
    const MusicRecord* record = FindMusic(handle, song);
    if (!record || currentMusic_ != handle) return false;
    if (record->timedOnly) return record->timedLoop || TimedFramesPlayed(*record) < record->frames;
    return Mix_PlayingMusic();
}

uint32_t SdlAudioDevice::MusicTimeMs(int handle, bool song) {
    MusicRecord* record = FindMusic(handle, song);
    if (!record || currentMusic_ != handle) return 0;
    if (record->timedOnly) {
        const uint64_t played = TimedFramesPlayed(*record);
        const uint64_t at =
            record->timedLoop ? played % record->frames : std::min(played, record->frames);
        return static_cast<uint32_t>(at * 1000 / static_cast<uint64_t>(mixRate_));
    }
    const double seconds = Mix_GetMusicPosition(record->music);
    return seconds > 0 ? static_cast<uint32_t>(seconds * 1000.0) : 0;
}

void SdlAudioDevice::SetStreamVolume(int stream, int volume) {
    MusicRecord* record = FindMusic(stream, false);
    if (!record) return;
    record->volume = ClampVolume(volume, 255);
    if (currentMusic_ == stream) ApplyMusicVolume(*record);
}

void SdlAudioDevice::SetSongLooping(int song, bool loop) {
    if (MusicRecord* record = FindMusic(song, true)) record->loop = loop;
}

void SdlAudioDevice::PlaySong(int song) {
    if (MusicRecord* record = FindMusic(song, true)) StartMusic(song, *record);
}

void SdlAudioDevice::SetSongVolume(int song, int volume) {
    MusicRecord* record = FindMusic(song, true);
    if (!record) return;
    record->volume = ClampVolume(volume, 256);
    if (currentMusic_ == song) ApplyMusicVolume(*record);
}

void SdlAudioDevice::StopAllSongs() {
    auto it = music_.find(currentMusic_);
    if (it == music_.end() || !it->second.song) return;
    Mix_HaltMusic();
    currentMusic_ = 0;
}

} // namespace plat
