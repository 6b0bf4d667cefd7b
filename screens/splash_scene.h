// The splash screen (scene 2), the first screen of every run: on its first frame it reads the
// tribes, loads the current one's game and starts the music; then it shows the splash movie
// where one can play, else up to four still pages of four whole seconds each, and hands over to
// the loading screen. A click or a typed character skips a page.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/mwk_scene.h"

class mwkImage;

class CSplashScene : public mwkScene {
public:
    static constexpr int32_t kMaxPages = 4;
    static constexpr int32_t kPageSeconds = 4;

    CSplashScene();
    ~CSplashScene() override;

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t, int32_t) override { return false; }
    void Update() override;
    void Draw() override;
    void OnActiveChanged(bool active) override;

    int32_t GetPage() const { return page_; }
    int32_t GetPageCount() const { return pageCount_; }
    int32_t GetNextPageTime() const { return nextPageTime_; }
    bool IsStillSplash() const { return stillSplash_ != 0; }
    bool IsStarted() const { return started_ != 0; }

private:
    void Advance();
    void Leave();

    int32_t nextPageTime_ = 0;
    int32_t page_ = 0;
    uint8_t started_ = 0;
    uint8_t stillSplash_ = 0;
    std::unique_ptr<mwkImage> pages_[kMaxPages];
    int32_t pageCount_ = 0;
};
