// The display: owns the game window and the 16-bit back buffer and does every piece of drawing
// of the program. Reached only through the drawing facade (mwkScreen), which forwards each
// operation of the same name.
//
// Clip rect edges: left/top inclusive, right/bottom exclusive for blits, fills, text and the
// pixel loops; the end-point tests of the two lines and of the raw block count all four edges
// as inside. The clip rect is stored as given; every operation also stays inside the back
// buffer and inside the pictures it reads, whatever rectangles it is handed.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/mwk_held_picture.h"
#include "engine/mwk_surface.h"
#include "engine/mwk_types.h"
#include "engine/mwk_window.h"

class mwkImage;
class mwkFont;

// The 5:6:5 blend of q over p at an 8-bit weight (weights of 5 and 6 bits).
constexpr uint16_t mwkBlend565(uint32_t p, uint32_t q, uint32_t w) {
    const uint32_t w5 = w >> 3, w6 = w >> 2;
    const uint32_t rb = (((p & 0xF81Fu) * (31 - w5) + (q & 0xF81Fu) * w5) >> 5) & 0xF81Fu;
    const uint32_t g = (((p & 0x07E0u) * (63 - w6) + (q & 0x07E0u) * w6) >> 6) & 0x07E0u;
    return static_cast<uint16_t>(rb + g);
}

// The same on 5:5:5 pixels: 5-bit weight for all three channels.
constexpr uint16_t mwkBlend555(uint32_t p, uint32_t q, uint32_t w) {
    const uint32_t w5 = w >> 3;
    const uint32_t rb = (((p & 0x7C1Fu) * (31 - w5) + (q & 0x7C1Fu) * w5) >> 5) & 0x7C1Fu;
    const uint32_t g = (((p & 0x03E0u) * (31 - w5) + (q & 0x03E0u) * w5) >> 5) & 0x03E0u;
    return static_cast<uint16_t>(rb + g);
}

// The pixel loop of the alpha-ramp line on a locked 5:6:5 or 5:5:5 surface (other layouts
// draw nothing): alpha runs from a0 to a1 (0..255) in 8.8 fixed point, one pixel per column
// (x-major) or row (y-major), both ends included. Both ends must lie on the surface.
void mwkDrawRampLine(const mwkSurfaceLock& lock, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                     uint16_t nativeColour, int32_t a0, int32_t a1);

class mwkDisplay {
public:
    // Opens the window (through the window system, when one is installed) and makes a
    // width × height back buffer. Without a window system the window is closed from the
    // start, but the back buffer and all drawing work.
    mwkDisplay(int32_t width, int32_t height);
    ~mwkDisplay();
    mwkDisplay(const mwkDisplay&) = delete;
    mwkDisplay& operator=(const mwkDisplay&) = delete;

    // The window system's configuration record as the display fills it.
    static mwkWindowConfig MakeWindowConfig(int32_t width, int32_t height, bool windowed);

    void RequestQuit();
    bool IsWindowClosed() const;
    // The game window; its IsOpen and OpenError tell whether the display came up.
    const mwkWindow* GetWindow() const { return window_.get(); }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    bool IsWindowed() const { return windowed_; }
    void SetWindowed();
    void SetFullScreen();
    mwkPoint* GetMousePos(mwkPoint* out) const;
    bool IsFrameLate() const;

    void SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void ResetClipRect();
    const mwkRect& GetClipRect() const { return clip_; }
    void SetDefaultFont(mwkFont* font) { defaultFont_ = font; }
    mwkFont* GetDefaultFont() const { return defaultFont_; }

    // The picture is asked for at every frame (a held one, by its id).
    void SetMouseCursorImage(mwkHeldImage image, int32_t hotspotX, int32_t hotspotY);
    void ShowMouseCursor(bool on);
    // Draws the engine cursor, presents the back buffer and waits for the next frame.
    void PresentFrame();

    // Clips a source rect and its destination to the clip rect; false when nothing is left.
    bool ClipBlit(mwkRect* src, int32_t* x, int32_t* y) const;

    void DrawImage(mwkImage* image, int32_t x, int32_t y);
    void DrawImagePart(mwkImage* image, int32_t x, int32_t y, const mwkRect* src);
    // Every blit with an opacity or a scale ends here. A scale of 0 or below draws nothing.
    void DrawPartScaledAlpha(mwkSurface* surface, int32_t x, int32_t y, const mwkRect* src,
                             float alpha, float scale, bool centred);
    void DrawPartTinted(mwkImage* image, int32_t x, int32_t y, const mwkRect* src, mwkColor tint,
                        float alpha);
    void FillRectFloat(const mwkRect* rect, float r, float g, float b, float a);
    void DrawLineFloat(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float r, float g, float b,
                       float a);
    void DrawLineAlphaRamp(int32_t x1, int32_t y1, int32_t x2, int32_t y2, mwkColor colour,
                           float startAlpha, float endAlpha);
    // A block of 5:6:5 pixels (format 4), row after row without gaps, copied unblended.
    void DrawRawPixels(int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                       const uint16_t* pixels);

    // Text; each answers the advance of its last line (0 without a usable font).
    int32_t DrawText(const char* text, int32_t x, int32_t y, mwkColor colour, mwkFont* font);
    int32_t DrawTextW(const uint16_t* text, int32_t x, int32_t y, mwkColor colour, mwkFont* font);
    int32_t DrawTextN(const char* text, int32_t maxChars, int32_t x, int32_t y, bool measureOnly,
                      mwkColor colour, mwkFont* font);
    void DrawTextCentered(const char* text, int32_t x, int32_t y, mwkColor colour, mwkFont* font);

    // Copies a rect of the back buffer into a picture at (x, y) of the picture.
    void CopyToImage(mwkImage* image, const mwkRect* src, int32_t x, int32_t y);

    mwkKitSurface& GetBackBuffer() { return backBuffer_; }
    const mwkKitSurface& GetBackBuffer() const { return backBuffer_; }

private:
    template <typename Char>
    int32_t DrawChars(const Char* text, int64_t maxChars, int32_t x, int32_t y, bool measureOnly,
                      mwkColor colour, mwkFont* font);
    void BlitPlainOrAlpha(mwkSurface* surface, int32_t x, int32_t y, const mwkRect& src,
                          int32_t opacity);
    // The system's pointer shows exactly while the engine has no cursor of its own to draw, so
    // there is always one pointer over the window.
    void UpdateSystemCursor();

    int32_t width_;
    int32_t height_;
    bool windowed_ = true;
    bool cursorEnabled_ = true;
    bool cursorHidden_ = true;
    std::unique_ptr<mwkWindow> window_;
    mwkKitSurface backBuffer_;
    mwkHeldImage cursorImage_;
    int32_t hotspotX_ = 0;
    int32_t hotspotY_ = 0;
    mwkFont* defaultFont_ = nullptr;
    mwkRect clip_;
};
