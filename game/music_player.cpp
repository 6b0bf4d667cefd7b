/*
 * Plays one track at a time: tracks_ owns the tracks and current_ only points at one of them.
 * PlayNextTrack chooses the menu track or the next enabled song, PlayTrack takes a number, and
 * both start it through Start. LoadMusicTracks has to run before anything can sound. The song
 * flags and the starting volume are read from the game state record.
 */
#include "game/music_player.h"

#include "game/game_state.h"

namespace {

bool TrackEnabled(int32_t n) {
    return GetGameState()->payload.musicTracks[n] != 0;
}
// The options' sliders store a little above 1.
float ClampVolume(float volume) {
    // A NaN fails both comparisons and so becomes 0.
    return volume > 1.0f ? 1.0f : (volume > 0.0f ? volume : 0.0f);
}
float MusicVolumeSetting() {
    return ClampVolume(GetGameState()->payload.musicVolume);
}

} // namespace

CMusicPlayer& GetMusicPlayer() {
    static CMusicPlayer musicPlayer;
    return musicPlayer;
}

CMusicPlayer::CMusicPlayer() = default;
CMusicPlayer::~CMusicPlayer() = default;

void CMusicPlayer::LoadMusicTracks() {
    // Must come first, or current_ would point at a track deleted by the loop.
    StopMusic();
    for (int n = 0; n < kTrackCount; ++n)
        tracks_[n] = std::make_unique<mwkMusic>(kTrackFiles[n]);
}

int32_t CMusicPlayer::GetCurrentTrack() const {
    for (int n = 0; n < kTrackCount; ++n)
        if (current_ && tracks_[n].get() == current_) return n;
    return -1;
}

mwkMusic* CMusicPlayer::GetTrack(int32_t n) const {
    return n >= 0 && n < kTrackCount ? tracks_[n].get() : nullptr;
}

bool CMusicPlayer::IsCurrentTrack(int32_t n) const {
    // Without the test of current_, a number out of range would match when nothing is playing, as
    // both sides would be null.
    return current_ && GetTrack(n) == current_;
}

void CMusicPlayer::Start(int32_t n) {
    current_ = tracks_[n].get();
    if (!current_) return; // tracks not made yet
    current_->SetVolume(MusicVolumeSetting());
    PlayMusic(current_, false);
}

void CMusicPlayer::PlayNextTrack(bool menu) {
    if (current_ && current_->IsPlaying()) return;
    if (menu) {
        if (tracks_[0] && tracks_[0]->IsPlaying()) return;
        Start(0);
        return;
    }
    const int32_t now = GetCurrentTrack();
    // From nothing, the menu track or the last song the rotation starts at song 1.
    int32_t n = now <= 0 || now == 4 ? 1 : now + 1;
    // Four tries reach each song once: after song 3 the order is 4, 1, 2, 3, so a lone enabled
    // song repeats.
    for (int tries = 0; tries < 4; ++tries, n = n == 4 ? 1 : n + 1) {
        if (TrackEnabled(n)) {
            Start(n);
            return;
        }
    }
    current_ = nullptr;
}

void CMusicPlayer::PlayTrack(int32_t n) {
    const int32_t now = GetCurrentTrack();
    // Done before the range check, so that PlayTrack(-1) moves on from a song switched off
    // meanwhile but lets an enabled one play on.
    if (current_ && current_->IsPlaying() && now >= 0 && !TrackEnabled(now)) current_->Stop();
    if (n < 0 || n >= kTrackCount) {
        PlayNextTrack(false);
        return;
    }
    if (tracks_[n] && tracks_[n]->IsPlaying()) return;
    if (current_) current_->Stop();
    Start(n);
}

void CMusicPlayer::StopMusic() {
    if (current_) current_->Stop();
    current_ = nullptr;
}

void CMusicPlayer::FreeMusicTracks() {
    StopMusic();
    for (auto& track : tracks_)
        track.reset();
}

void CMusicPlayer::SetMusicVolume(float volume) {
    volume = ClampVolume(volume);
    if (current_) current_->SetVolume(volume);
    volume_ = volume;
}
