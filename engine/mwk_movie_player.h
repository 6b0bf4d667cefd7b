// The splash movie: a player facade over a movie host that renders frames as 5:6:5 pixels.
// Nothing on this platform plays the splash movie's format, so the host the player makes for
// itself reports that no movie can be loaded, and the splash screen shows its still pages.
#pragma once

#include <cstdint>

class mwkMovieHost {
public:
    // Implementations close themselves here.
    virtual ~mwkMovieHost() = default;
    // Loads the movie (the name without ".swf") into a width x height frame.
    virtual bool Load(const char* name, int32_t width, int32_t height) = 0;
    virtual void Close() {}
    // The current frame: width x height pixels, row after row, top row first.
    virtual bool RenderFrame(const uint16_t** pixels) = 0;
    virtual void Play() = 0;
    virtual void StopPlay() = 0;
    virtual void Stop() = 0;
    virtual void GotoFrame(int32_t frame) = 0;
    virtual bool IsPlaying() = 0;
};

// The host of this platform: every movie is absent.
class mwkNoMovieHost final : public mwkMovieHost {
public:
    bool Load(const char*, int32_t, int32_t) override { return false; }
    bool RenderFrame(const uint16_t** pixels) override {
        if (pixels) *pixels = nullptr;
        return false;
    }
    void Play() override {}
    void StopPlay() override {}
    void Stop() override {}
    void GotoFrame(int32_t) override {}
    bool IsPlaying() override { return false; }
};

class mwkMoviePlayer {
public:
    // With the platform's host.
    mwkMoviePlayer();
    // Takes the host (none: the platform's).
    explicit mwkMoviePlayer(mwkMovieHost* host);
    ~mwkMoviePlayer();
    mwkMoviePlayer(const mwkMoviePlayer&) = delete;
    mwkMoviePlayer& operator=(const mwkMoviePlayer&) = delete;

    // Whether a movie of that size started.
    bool LoadAndPlay(const char* name, int32_t width, int32_t height);
    // Puts the current frame at (x, y) of the back buffer.
    void DrawMovieFrame(int32_t x, int32_t y);
    void StopPlay();
    // Stops the movie and releases the host; harmless when nothing is loaded.
    void CloseMovie();
    bool IsMoviePlaying();

    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    mwkMovieHost* GetHost() const { return host_; }

private:
    mwkMovieHost* host_;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

// The program's one movie player.
mwkMoviePlayer* GetMoviePlayer();
void FreeMoviePlayer(); // the next GetMoviePlayer makes a new one
