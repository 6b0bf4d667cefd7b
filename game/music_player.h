// The music player: the menu track and four songs, one playing at a time. The songs rotate
// over the tracks whose flags are on in the game state record, each played once at the
// record's music volume.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/mwk_music.h"

class CMusicPlayer {
public:
    static constexpr int kTrackCount = 5;
    // The tracks' files, in the player's order: the menu music, then the four songs.
    static constexpr const char* kTrackFiles[kTrackCount] = {"menu.ogg", "song1.ogg", "song2.ogg",
                                                             "song3.ogg", "song4.ogg"};

    CMusicPlayer();
    ~CMusicPlayer();
    CMusicPlayer(const CMusicPlayer&) = delete;
    CMusicPlayer& operator=(const CMusicPlayer&) = delete;

    // Creates the five tracks (again, replacing any made before).
    void LoadMusicTracks();
    // Does nothing while the current track plays; with menu set the menu track, else the next
    // enabled song after the current one.
    void PlayNextTrack(bool menu);
    void PlayTrack(int32_t n);
    void StopMusic();
    bool IsCurrentTrack(int32_t n) const;
    void FreeMusicTracks();
    // Applies the volume to the current track and keeps it; tracks started later take the
    // game state record's music volume.
    void SetMusicVolume(float volume);
    float GetVolume() const { return volume_; }
    // The current track's number, or -1.
    int32_t GetCurrentTrack() const;
    mwkMusic* GetTrack(int32_t n) const;

private:
    void Start(int32_t n);

    std::unique_ptr<mwkMusic> tracks_[kTrackCount];
    mwkMusic* current_ = nullptr;
    float volume_ = 0.0f;
};

CMusicPlayer& GetMusicPlayer();
