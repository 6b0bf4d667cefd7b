/*
 * Runs the splash by page number. OnActiveChanged picks the movie or the stills, the first Update
 * sets up the game state and the music, and updates call Advance when the page's time or the movie
 * is over. Mouse and keyboard use the same Advance, which calls Leave past the last page. While
 * stillSplash_ is clear, page 0 is the movie, so the first still is not drawn.
 */
#include "screens/splash_scene.h"

#include "engine/mwk_config.h"
#include "engine/mwk_events.h"
#include "engine/mwk_image.h"
#include "engine/mwk_image_loader.h"
#include "engine/mwk_movie_player.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_time.h"
#include "game/game_state.h"
#include "game/music_player.h"
#include "ids/scene_ids.h"

namespace {

const char* const kPageFiles[CSplashScene::kMaxPages] = {"SPLASH_BG.JPG", "SPLASH1_BG.JPG",
                                                         "SPLASH2_BG.JPG", "SPLASH3_BG.JPG"};

// No platform here answers the system's version, so the version never forces the stills.
bool SystemForcesStills() {
    return false;
}

} // namespace

CSplashScene::CSplashScene() {
    // Absent files are skipped and the rest close up, so pages_ has no gap below pageCount_.
    for (const char* file : kPageFiles)
        if (FileExistsInImages(file)) pages_[pageCount_++] = std::make_unique<mwkImage>(file);
}

CSplashScene::~CSplashScene() = default;

void CSplashScene::OnActiveChanged(bool active) {
    mwkScreen* screen = GetScreen();
    if (!active) {
        if (!stillSplash_) GetMoviePlayer()->CloseMovie();
        if (screen) screen->ShowMouseCursor(true);
        return;
    }
    if (screen) screen->ShowMouseCursor(false);
    stillSplash_ = ReadIniInt("ForceStaticSplash", 0, "mwk.ini") != 0 ? 1 : 0;
    if (!stillSplash_ && SystemForcesStills()) stillSplash_ = 1;
    if (!stillSplash_) {
        mwkConfig* config = GetConfig();
        const char* path = config ? config->GetAssetPath("mwk_flash") : nullptr;
        // A missing path or a movie that fails to start falls back to the stills, so the screen
        // never waits on a movie that is not there.
        if (!path || !GetMoviePlayer()->LoadAndPlay(path, 800, 600)) stillSplash_ = 1;
    }
}

void CSplashScene::Update() {
    if (!started_) {
        CGameState* state = GetGameState();
        state->RefreshPlayerList();
        // Stays true without a current slot or when the flags from track 1 up are all 0; one flag
        // that is set clears it.
        bool menuOnly = state->profiles.currentSlot == 0;
        if (!menuOnly) {
            menuOnly = true;
            for (int32_t n = 1; n < CMusicPlayer::kTrackCount; ++n)
                if (state->payload.musicTracks[n] != 0) menuOnly = false;
        }
        CMusicPlayer& music = GetMusicPlayer();
        music.SetMusicVolume(state->payload.musicVolume);
        music.LoadMusicTracks();
        music.PlayNextTrack(menuOnly);
        // The first page's time starts after the set-up, so slow loading does not shorten it.
        nextPageTime_ = TimePlus(GetElapsedRealSeconds(), kPageSeconds);
        started_ = 1;
    }
    // With the movie the first page lasts as long as the movie plays.
    if ((page_ != 0 || stillSplash_) && GetElapsedRealSeconds() >= nextPageTime_)
        Advance();
    else if (!stillSplash_ && page_ == 0 && !GetMoviePlayer()->IsMoviePlaying())
        Advance();
}

void CSplashScene::Advance() {
    ++page_;
    // With no page or just one, the first Advance already leaves.
    if (page_ < pageCount_) {
        nextPageTime_ = TimePlus(GetElapsedRealSeconds(), kPageSeconds);
        return;
    }
    Leave();
}

void CSplashScene::Leave() {
    SetSceneActive(this, false);
    SetScene(eSceneLoading);
}

void CSplashScene::Draw() {
    if (pageCount_ == 0) return;
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    if (page_ == 0 && !stillSplash_) {
        GetMoviePlayer()->DrawMovieFrame(0, 0);
        return;
    }
    // After the last Advance page_ equals pageCount_, which must not index pages_.
    if (page_ < pageCount_) screen->DrawImage(pages_[page_].get(), 0, 0);
}

bool CSplashScene::OnMouse(int32_t kind, int32_t, int32_t) {
    if (kind == eMouseDown) {
        GetMoviePlayer()->CloseMovie();
        Advance();
    }
    return false;
}

bool CSplashScene::OnKey(int32_t kind, int32_t code, int32_t) {
    if (kind == eKeyChar) {
        GetMoviePlayer()->CloseMovie();
        Advance();
    } else if (kind == eKeyDown && code == eKey_F1) {
        // Straight on, but through the loading screen: the island is not built before it.
        Leave();
    }
    return false;
}
