/*
 * Plays no sound: keeps a model in memory of what would be heard, and writes log lines for a test
 * to compare. Samples and music draw their handles from one counter that starts at 1 and is never
 * reset, so 0 can stand for an idle channel, no current music or a failed load. Each slot of
 * channels_ names the sample it plays, while streams and songs share the single currentMusic_ slot
 * and one clock. Loads succeed only between Init and Shutdown, and Shutdown drops the handles, so
 * later calls with old ones find nothing.
 */
#include "platform/headless/recording_audio.h"

namespace plat {

namespace {
std::string N(int v) {
    return std::to_string(v);
}
} // namespace

// A second Init while open answers true but changes nothing: the first channel count stays and
// InitCount is not raised. A count of 0 or less gives no channels, and PlaySample then answers -1.
bool RecordingAudioDevice::Init(int mixRate, int channels) {
    if (open_) return true;
    open_ = true;
    ++initCount_;
    channels_.assign(channels > 0 ? static_cast<size_t>(channels) : 0, Channel{});
    Add("init " + N(mixRate) + " " + N(channels));
    return true;
}

// Master volume, missing paths, log and handle counter outlive a shutdown: if the last handle was
// 7, the first load after a new Init gets 8 and cannot be mistaken for an old one.
void RecordingAudioDevice::Shutdown() {
    if (!open_) return;
    open_ = false;
    channels_.clear();
    samples_.clear();
    music_.clear();
    currentMusic_ = 0;
    Add("shutdown");
}

int RecordingAudioDevice::LoadSample(const std::string& path) {
    if (!open_ || missing_.count(path)) return 0;
    const int handle = nextHandle_++;
    samples_[handle] = path;
    Add("load " + N(handle) + " " + path);
    return handle;
}

void RecordingAudioDevice::FreeSample(int sample) {
    if (!samples_.erase(sample)) return;
    // Channels holding the sample go idle with it, so none keeps a dead handle. The log shows just
    // the free, with no stop line for them.
    for (Channel& c : channels_)
        if (c.sample == sample) c = Channel{};
    Add("free " + N(sample));
}

int RecordingAudioDevice::PlaySample(int sample, bool loop, int volume) {
    if (!open_ || !samples_.count(sample)) return -1;
    // The lowest idle slot wins: with channels 0 and 2 busy, the sound goes to 1. When none is
    // idle, nothing is cut off or logged and the answer is -1.
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].sample != 0) continue;
        channels_[i] = Channel{sample, ClampVolume(volume, 255), loop};
        Add("play " + N(sample) + " ch" + N(static_cast<int>(i)) + (loop ? " loop " : " once ") +
            N(channels_[i].volume));
        return static_cast<int>(i);
    }
    return -1;
}

// Callers name both the channel and the sample they started there. If channel 1 has since passed
// from sample 3 to sample 5, a late stop for channel 1 and sample 3 must not silence 5. Sample 0
// is refused because it would match an idle channel.
bool RecordingAudioDevice::Owns(int channel, int sample) const {
    return sample != 0 && channel >= 0 && channel < ChannelCount() &&
           channels_[static_cast<size_t>(channel)].sample == sample;
}

void RecordingAudioDevice::StopChannel(int channel, int sample) {
    if (!Owns(channel, sample)) return;
    channels_[static_cast<size_t>(channel)] = Channel{};
    Add("stop ch" + N(channel));
}

bool RecordingAudioDevice::IsChannelPlaying(int channel, int sample) {
    return Owns(channel, sample);
}

void RecordingAudioDevice::SetChannelVolume(int channel, int sample, int volume) {
    if (!Owns(channel, sample)) return;
    channels_[static_cast<size_t>(channel)].volume = ClampVolume(volume, 255);
    Add("volume ch" + N(channel) + " " + N(channels_[static_cast<size_t>(channel)].volume));
}

void RecordingAudioDevice::StopAllChannels() {
    for (Channel& c : channels_)
        c = Channel{};
    Add("stopall");
}

void RecordingAudioDevice::SetEffectsMasterVolume(int volume) {
    master_ = ClampVolume(volume, 255);
    Add("master " + N(master_));
}

void RecordingAudioDevice::FinishChannel(int channel) {
    if (channel >= 0 && channel < ChannelCount())
        channels_[static_cast<size_t>(channel)] = Channel{};
}

int RecordingAudioDevice::ChannelSample(int channel) const {
    return channel >= 0 && channel < ChannelCount() ? channels_[static_cast<size_t>(channel)].sample
                                                    : 0;
}

int RecordingAudioDevice::ChannelVolume(int channel) const {
    return ChannelSample(channel) ? channels_[static_cast<size_t>(channel)].volume : -1;
}

bool RecordingAudioDevice::ChannelLoops(int channel) const {
    return ChannelSample(channel) && channels_[static_cast<size_t>(channel)].loop;
}

// Streams and songs sit in one map, so the kind is checked too: a song's handle given to a stream
// call counts as unknown. The pointer holds until that entry is erased.
RecordingAudioDevice::Music* RecordingAudioDevice::FindMusic(int handle, bool song) {
    auto it = music_.find(handle);
    return it != music_.end() && it->second.song == song ? &it->second : nullptr;
}

int RecordingAudioDevice::LoadMusic(const std::string& path, bool song) {
    if (!open_ || missing_.count(path)) return 0;
    const int handle = nextHandle_++;
    // The starting volume equals the limit the volume calls use later: 256 for songs, 255 for
    // streams.
    music_[handle] = Music{path, song, false, song ? 256 : 255};
    Add((song ? "song.load " : "open ") + N(handle) + " " + path);
    return handle;
}

void RecordingAudioDevice::FreeMusic(int handle, bool song) {
    if (!FindMusic(handle, song)) return;
    if (currentMusic_ == handle) currentMusic_ = 0;
    music_.erase(handle);
    Add((song ? "song.free " : "close ") + N(handle));
}

int RecordingAudioDevice::OpenStream(const std::string& path) {
    return LoadMusic(path, false);
}
void RecordingAudioDevice::CloseStream(int stream) {
    FreeMusic(stream, false);
}

int RecordingAudioDevice::PlayStream(int stream, bool loop, int volume) {
    Music* m = FindMusic(stream, false);
    if (!m) return -1;
    m->loop = loop;
    m->volume = ClampVolume(volume, 255);
    // Takes the music slot over from whatever played before, song or stream, with no stop line
    // logged for it.
    currentMusic_ = stream;
    musicTimeMs_ = 0;
    Add("stream.play " + N(stream) + (loop ? " loop " : " once ") + N(m->volume));
    return 0;
}

void RecordingAudioDevice::StopStream(int stream) {
    if (!FindMusic(stream, false) || currentMusic_ != stream) return;
    currentMusic_ = 0;
    Add("stream.stop " + N(stream));
}

bool RecordingAudioDevice::IsStreamPlaying(int stream) {
    return FindMusic(stream, false) && currentMusic_ == stream;
}

uint32_t RecordingAudioDevice::GetStreamTimeMs(int stream) {
    return IsStreamPlaying(stream) ? musicTimeMs_ : 0;
}

void RecordingAudioDevice::SetStreamVolume(int stream, int volume) {
    Music* m = FindMusic(stream, false);
    if (!m) return;
    m->volume = ClampVolume(volume, 255);
    Add("stream.volume " + N(stream) + " " + N(m->volume));
}

int RecordingAudioDevice::LoadSong(const std::string& path) {
    return LoadMusic(path, true);
}
void RecordingAudioDevice::FreeSong(int song) {
    FreeMusic(song, true);
}

void RecordingAudioDevice::SetSongLooping(int song, bool loop) {
    Music* m = FindMusic(song, true);
    if (!m) return;
    m->loop = loop;
    Add("song.loop " + N(song) + (loop ? " 1" : " 0"));
}

void RecordingAudioDevice::PlaySong(int song) {
    if (!FindMusic(song, true)) return;
    currentMusic_ = song;
    musicTimeMs_ = 0;
    Add("song.play " + N(song));
}

void RecordingAudioDevice::StopSong(int song) {
    if (!FindMusic(song, true) || currentMusic_ != song) return;
    currentMusic_ = 0;
    Add("song.stop " + N(song));
}

bool RecordingAudioDevice::IsSongPlaying(int song) {
    return FindMusic(song, true) && currentMusic_ == song;
}
uint32_t RecordingAudioDevice::GetSongTimeMs(int song) {
    return IsSongPlaying(song) ? musicTimeMs_ : 0;
}

void RecordingAudioDevice::SetSongVolume(int song, int volume) {
    Music* m = FindMusic(song, true);
    if (!m) return;
    m->volume = ClampVolume(volume, 256);
    Add("song.volume " + N(song) + " " + N(m->volume));
}

void RecordingAudioDevice::StopAllSongs() {
    // A current stream is left playing. With no music, looking up 0 finds nothing, as handles
    // start at 1.
    auto it = music_.find(currentMusic_);
    if (it != music_.end() && it->second.song) currentMusic_ = 0;
    Add("songs.stopall");
}

void RecordingAudioDevice::FinishMusic() {
    currentMusic_ = 0;
}

int RecordingAudioDevice::MusicVolume(int handle) const {
    auto it = music_.find(handle);
    return it == music_.end() ? -1 : it->second.volume;
}

bool RecordingAudioDevice::MusicLoops(int handle) const {
    auto it = music_.find(handle);
    return it != music_.end() && it->second.loop;
}

std::string RecordingAudioDevice::PathOf(int handle) const {
    if (auto it = samples_.find(handle); it != samples_.end()) return it->second;
    if (auto it = music_.find(handle); it != music_.end()) return it->second.path;
    return "";
}

int RecordingAudioDevice::FindHandle(const std::string& path) const {
    int found = 0;
    // Map keys rise, so the last match is the newest. A path loaded as samples 2 and 5 and as
    // stream 4 gives 5, because music replaces the find only with a higher handle.
    for (const auto& [h, p] : samples_)
        if (p == path) found = h;
    for (const auto& [h, m] : music_)
        if (m.path == path && h > found) found = h;
    return found;
}

} // namespace plat
