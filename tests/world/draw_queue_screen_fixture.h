// A small headless screen for the world's drawing tests, and pictures whose every pixel names
// its place, so a drawn pixel tells which picture pixel it came from.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/display_test_support.h"
#include "engine/mwk_display.h"
#include "engine/mwk_image.h"
#include "engine/mwk_screen.h"

namespace worldtest {

class ScreenTest : public ::testing::Test {
protected:
    // Width and height of the screen a test draws on.
    virtual mwkPoint ScreenSize() const { return {160, 120}; }

    void SetUp() override {
        DestroyScreen();
        const mwkPoint size = ScreenSize();
        screen_ = CreateScreen(size.x, size.y, "world", true, 16);
        ASSERT_NE(screen_, nullptr);
        testpix::Fill(BackBuffer(), 0);
    }
    void TearDown() override { DestroyScreen(); }

    mwkKitSurface& BackBuffer() { return screen_->GetDisplay()->GetBackBuffer(); }
    uint16_t Pixel(int x, int y) { return testpix::Get(BackBuffer(), x, y); }
    mwkRect Drawn() { return testpix::Drawn(BackBuffer()); }
    void Clear() { testpix::Fill(BackBuffer(), 0); }

    // A strip of columns x rows frames of w x h, plain or with alpha.
    static std::unique_ptr<mwkFrameStrip> Strip(int columns, int rows, int w, int h,
                                                bool alpha = false) {
        return std::make_unique<mwkFrameStrip>(testpix::CodedSurface(columns * w, rows * h, alpha),
                                               columns, rows);
    }

    testpix::NoWindowSystem noWindow_;
    mwkScreen* screen_ = nullptr;
};

} // namespace worldtest
