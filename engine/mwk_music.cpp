/*
 * Plays music through the audio device as either a stream or a song, picked once from the file
 * name and remembered as a non-zero handle. An object holds at most one handle, and has none
 * without a device, so later device calls are guarded by testing the handle. Two process-wide
 * flags sit above the objects: muting blocks new starts, while pausing is broadcast and makes each
 * listening object swap its volume for silence. An object made during a pause has missed the
 * broadcast and reads the flag itself.
 */
#include "engine/mwk_music.h"

#include <cctype>
#include <cstring>

#include "engine/mwk_config.h"
#include "engine/mwk_sound.h"
#include "platform/audio.h"

namespace {

uint8_t gMusicMuted = 0;
uint8_t gMusicPaused = 0;

const char* SoundPath(const char* fileName) {
    mwkConfig* config = GetConfig();
    return config ? config->GetSoundPath(fileName) : fileName;
}

// mp3, wav and ogg are streams; anything else, short names included, is a song.
bool IsStreamName(const char* name) {
    const size_t n = std::strlen(name);
    if (n < 3) return false;
    // The last three characters decide, in either case and with no look for a dot: "theme.OGG"
    // gives "ogg", a stream. The fourth byte stays zero and ends the text for strcmp.
    char ext[4] = {};
    for (int i = 0; i < 3; ++i)
        ext[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[n - 3 + i])));
    return !std::strcmp(ext, "mp3") || !std::strcmp(ext, "wav") || !std::strcmp(ext, "ogg");
}

} // namespace

mwkMusic::mwkMusic(const char* fileName) {
    AcquireAudioLibrary();
    inner_.owner = this;
    inner_.device = plat::GetAudioDevice();
    if (inner_.device && fileName) {
        const char* path = SoundPath(fileName);
        if (IsStreamName(fileName))
            inner_.stream = inner_.device->OpenStream(path);
        else
            inner_.song = inner_.device->LoadSong(path);
    }
    inner_.paused = gMusicPaused;
    // volumeKept stays 1.0, so this object comes up at full volume on resume unless SetVolume is
    // called during the pause.
    if (inner_.paused) inner_.volume = 0.0f;
    RegisterListener(&inner_, eListenSystem, false);
}

mwkMusic::~mwkMusic() {
    if (IsPlaying()) Stop();
    UnregisterListener(&inner_);
    if (inner_.stream)
        inner_.device->CloseStream(inner_.stream);
    else if (inner_.song)
        inner_.device->FreeSong(inner_.song);
    inner_.stream = inner_.song = 0;
    ReleaseAudioLibrary();
}

// A stream without a channel is skipped, because PlayMusic passes the volume along when it starts
// one.
void mwkMusic::ApplyVolume() {
    if (inner_.song)
        inner_.device->SetSongVolume(inner_.song, ToDeviceVolume(inner_.volume, 256));
    else if (inner_.stream && inner_.channel != -1)
        inner_.device->SetStreamVolume(inner_.stream, ToDeviceVolume(inner_.volume, 255));
}

void PlayMusic(mwkMusic* music, bool loop) {
    if (!music || gMusicMuted) return;
    mwkMusic::Inner& in = music->inner_;
    if (in.stream) {
        in.channel = in.device->PlayStream(in.stream, loop, ToDeviceVolume(in.volume, 255));
    } else if (in.song) {
        in.device->SetSongLooping(in.song, loop);
        music->ApplyVolume();
        in.device->PlaySong(in.song);
    }
}

void mwkMusic::Stop() {
    if (inner_.stream) {
        if (inner_.channel != -1) inner_.device->StopStream(inner_.stream);
        // From here IsPlaying answers false for the stream without asking the device.
        inner_.channel = -1;
    } else if (inner_.song) {
        inner_.device->StopSong(inner_.song);
    }
}

bool mwkMusic::IsPlaying() {
    if (inner_.stream) return inner_.channel != -1 && inner_.device->IsStreamPlaying(inner_.stream);
    if (inner_.song) return inner_.device->IsSongPlaying(inner_.song);
    return false;
}

uint32_t mwkMusic::GetTime() {
    if (!IsPlaying()) return 0;
    return inner_.stream ? inner_.device->GetStreamTimeMs(inner_.stream)
                         : inner_.device->GetSongTimeMs(inner_.song);
}

void mwkMusic::SetVolume(float volume) {
    if (inner_.paused) {
        inner_.volumeKept = volume;
        volume = 0.0f;
    }
    inner_.volume = volume;
    ApplyVolume();
}

bool mwkMusic::Inner::OnSystem(int32_t kind, int32_t value) {
    if (kind != eMusicPause) return false;
    if (value == 1 && !paused) {
        // Set before the call, so SetVolume files the current volume away: 0.6 becomes volumeKept
        // 0.6 and volume 0. A repeated pause must not get here, or it would file that 0.
        paused = 1;
        owner->SetVolume(volume);
    } else if (value == 0 && paused) {
        // Cleared first, or SetVolume would store the volume again and stay silent.
        paused = 0;
        owner->SetVolume(volumeKept);
    }
    return false; // every music object hears the broadcast
}

void StopAllMusic() {
    if (plat::IAudioDevice* device = plat::GetAudioDevice()) device->StopAllSongs();
}

void SetMusicMuted(bool on) {
    gMusicMuted = on ? 1 : 0;
    if (on) StopAllMusic();
}

bool IsMusicMuted() {
    return gMusicMuted != 0;
}

void PauseMusic(bool on) {
    const uint8_t value = on ? 1 : 0;
    if (value == gMusicPaused) return;
    // Stored before posting, so a listener that calls IsMusicPaused during the broadcast gets the
    // new state.
    gMusicPaused = value;
    PostSystemEvent(eMusicPause, value);
}

bool IsMusicPaused() {
    return gMusicPaused != 0;
}

void ResetMusicFlags() {
    gMusicMuted = 0;
    gMusicPaused = 0;
}
