/*
 * Passes movie calls to a host object and draws its current frame to the screen's back buffer.
 * LoadAndPlay records the frame size with which DrawMovieFrame later reads the host's pixels, so
 * loading comes before drawing.
 */
#include "engine/mwk_movie_player.h"

#include <new>
#include <optional>

#include "engine/mwk_screen.h"

namespace {
// 5:6:5, the only layout the back buffer takes raw.
constexpr int32_t kPixels565 = 4;

std::optional<mwkMoviePlayer> gMoviePlayer;
} // namespace

mwkMoviePlayer::mwkMoviePlayer() : mwkMoviePlayer(nullptr) {}

// The player owns the host and deletes it. A failed nothrow allocation leaves it null, which is
// why the other methods test it first.
mwkMoviePlayer::mwkMoviePlayer(mwkMovieHost* host)
    : host_(host ? host : new (std::nothrow) mwkNoMovieHost()) {}

// A host closes itself in its destructor.
mwkMoviePlayer::~mwkMoviePlayer() {
    delete host_;
}

bool mwkMoviePlayer::LoadAndPlay(const char* name, int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    if (!host_ || !name || !host_->Load(name, width, height)) return false;
    host_->GotoFrame(0);
    host_->Play();
    return true;
}

void mwkMoviePlayer::DrawMovieFrame(int32_t x, int32_t y) {
    if (!host_) return;
    const uint16_t* pixels = nullptr;
    if (!host_->RenderFrame(&pixels) || !pixels) return;
    if (mwkScreen* screen = GetScreen())
        screen->DrawRawPixels(x, y, width_, height_, kPixels565, pixels);
}

void mwkMoviePlayer::StopPlay() {
    if (host_) host_->StopPlay();
}

void mwkMoviePlayer::CloseMovie() {
    if (!host_) return;
    host_->Stop();
    host_->Close();
}

bool mwkMoviePlayer::IsMoviePlaying() {
    return host_ && host_->IsPlaying();
}

// The pointer is good only until FreeMoviePlayer destroys the player.
mwkMoviePlayer* GetMoviePlayer() {
    if (!gMoviePlayer) gMoviePlayer.emplace();
    return &*gMoviePlayer;
}

void FreeMoviePlayer() {
    gMoviePlayer.reset();
}
