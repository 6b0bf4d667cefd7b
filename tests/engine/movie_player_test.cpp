/*
 * Runs the movie player without a host and with a recording one, and checks both the calls the
 * host receives and the pixels that reach the screen. FakeHost appends a line per recorded call to
 * a vector owned by the test, so the order of calls can be compared as a whole. The player takes
 * over the host it is given and destroys it, which is why the vector has to outlive the player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mwk_movie_player.h"
#include "widget_test_support.h"

using namespace widgettest;

namespace {

// A host that plays: it records the calls and renders a 4 x 2 frame.
class FakeHost : public mwkMovieHost {
public:
    explicit FakeHost(std::vector<std::string>* log) : log_(log) {}
    ~FakeHost() override { log_->push_back("destroyed"); }
    bool Load(const char* name, int32_t w, int32_t h) override {
        log_->push_back("load " + std::string(name) + " " + std::to_string(w) + "x" +
                        std::to_string(h));
        return loads;
    }
    void Close() override { log_->push_back("close"); }
    // Hands out a pointer into the host itself, valid as long as the host lives. The values run
    // row after row, so with a width of 4 the second row starts at 5.
    bool RenderFrame(const uint16_t** pixels) override {
        *pixels = frame;
        return true;
    }
    void Play() override { log_->push_back("play"); }
    void StopPlay() override { log_->push_back("stopplay"); }
    void Stop() override { log_->push_back("stop"); }
    void GotoFrame(int32_t n) override { log_->push_back("goto " + std::to_string(n)); }
    bool IsPlaying() override { return playing; }

    bool loads = true;
    bool playing = true;
    uint16_t frame[8] = {1, 2, 3, 4, 5, 6, 7, 8};

private:
    std::vector<std::string>* log_;
};

class MoviePlayerTest : public ScreenTest {};

TEST_F(MoviePlayerTest, WithoutAMovieHostNothingPlaysAndNothingBreaks) {
    mwkMoviePlayer& player = *GetMoviePlayer();
    ClearScreen(0x1234);
    EXPECT_FALSE(player.LoadAndPlay("/data/assets/mwk_flash", 800, 600));
    EXPECT_FALSE(player.IsMoviePlaying());
    player.DrawMovieFrame(0, 0);
    EXPECT_EQ(CountOther(mwkRect(0, 0, 800, 600), 0x1234), 0) << "the still page stays";
    // Stopping and closing with no movie are harmless, and so is doing it twice.
    player.StopPlay();
    player.CloseMovie();
    player.CloseMovie();
    EXPECT_FALSE(player.IsMoviePlaying());
    // A player built without a host refuses as well, even when the name is null.
    mwkMoviePlayer own;
    EXPECT_FALSE(own.LoadAndPlay(nullptr, 800, 600));
}

TEST_F(MoviePlayerTest, APlayingHostIsStartedDrawnAndReleased) {
    std::vector<std::string> log;
    // The raw pointer is kept to switch loads and playing during the test. The player deletes the
    // host at the end of the block, so it must not be used after that.
    auto* host = new FakeHost(&log);
    {
        mwkMoviePlayer player(host);
        EXPECT_TRUE(player.LoadAndPlay("intro", 4, 2));
        EXPECT_EQ(log, (std::vector<std::string>{"load intro 4x2", "goto 0", "play"}));
        EXPECT_TRUE(player.IsMoviePlaying());
        ClearScreen(0);
        player.DrawMovieFrame(10, 20);
        EXPECT_EQ(Pixel(10, 20), 1);
        EXPECT_EQ(Pixel(13, 20), 4);
        // Column 3 of row 1 is frame[1 * 4 + 3], which holds 8.
        EXPECT_EQ(Pixel(13, 21), 8);
        EXPECT_EQ(CountOther(mwkRect(0, 0, 800, 600), 0), 8);
        player.DrawMovieFrame(798, 0); // a block past the clip rect is not drawn at all
        // 798 + 4 passes the right edge at 800. The count is still the 8 pixels of the first draw,
        // because the screen was not cleared in between.
        EXPECT_EQ(CountOther(mwkRect(0, 0, 800, 600), 0), 8);
        host->playing = false;
        EXPECT_FALSE(player.IsMoviePlaying());
        log.clear();
        player.StopPlay();
        player.CloseMovie();
        EXPECT_EQ(log, (std::vector<std::string>{"stopplay", "stop", "close"}));

        // A failed load neither seeks nor plays.
        host->loads = false;
        log.clear();
        EXPECT_FALSE(player.LoadAndPlay("intro", 4, 2));
        EXPECT_EQ(log, (std::vector<std::string>{"load intro 4x2"}));
        log.clear();
    }
    // The log was emptied just before the block ended, so this one entry comes from the player's
    // destructor.
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
}

} // namespace
