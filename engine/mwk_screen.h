// The drawing facade: the one drawing interface of the program. It owns the display and
// forwards to it, composing frames, cells, scaled forms, outlines and colour conversion.
#pragma once

#include <cstdint>

#include "engine/mwk_held_picture.h"
#include "engine/mwk_types.h"

class mwkDisplay;
class mwkImage;
class mwkFrameStrip;
class mwkFont;

// The engine's named colours; every source file gets its own copy.
constexpr mwkColor kColorClear(0, 0, 0, 0); // as a text colour: the default text colour
constexpr mwkColor kColorBlack(0, 0, 0, 255);
constexpr mwkColor kColorWhite(255, 255, 255, 255);
constexpr mwkColor kColorLightGrey(220, 220, 220, 255);
constexpr mwkColor kColorDarkGrey(50, 50, 50, 255);
constexpr mwkColor kColorRed(255, 0, 0, 255);
constexpr mwkColor kColorGreen(0, 255, 0, 255);
constexpr mwkColor kColorBlue(0, 0, 255, 255);

class mwkScreen {
public:
    mwkScreen(int32_t width, int32_t height);
    ~mwkScreen();
    mwkScreen(const mwkScreen&) = delete;
    mwkScreen& operator=(const mwkScreen&) = delete;

    mwkDisplay* GetDisplay() const { return display_; }

    // Pictures. Percentages are whole numbers (100 = natural size); centred keeps the
    // picture's unscaled centre in place, otherwise the scaled top left is at (x, y).
    void DrawImage(mwkImage* image, int32_t x, int32_t y);
    void DrawImageAlpha(mwkImage* image, int32_t x, int32_t y, float alpha);
    void DrawImagePart(mwkImage* image, int32_t x, int32_t y, const mwkRect* src);
    void DrawCell(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t row, int32_t column);
    void DrawFrame(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t n);
    void DrawFrameAlpha(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t n, float alpha);
    void BlitFrameAlpha(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t n, float alpha);
    void DrawImageScaled(mwkImage* image, int32_t x, int32_t y, int32_t percent, bool centred);
    void DrawImageScaledAlpha(mwkImage* image, int32_t x, int32_t y, float alpha, int32_t percent,
                              bool centred);
    void DrawCellScaled(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t row, int32_t column,
                        int32_t percent, bool centred);
    void DrawCellScaledAlpha(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t row,
                             int32_t column, float alpha, int32_t percent, bool centred);
    void DrawFrameScaled(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t n, int32_t percent,
                         bool centred);
    void DrawFrameScaledAlpha(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t n, float alpha,
                              int32_t percent, bool centred);
    void DrawFrameTinted(mwkFrameStrip* strip, int32_t x, int32_t y, int32_t n, mwkColor tint,
                         float alpha);
    void DrawRawPixels(int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                       const uint16_t* pixels);
    void CopyToImage(mwkImage* image, const mwkRect* src, int32_t x, int32_t y);

    // Shapes; colours as mwkColor are turned into floats channel / 255.
    void FillRect(const mwkRect* rect, mwkColor colour);
    void FillRectFloat(const mwkRect* rect, float r, float g, float b, float a);
    void DrawRect(const mwkRect* rect, mwkColor colour);
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, mwkColor colour);
    void DrawLineFloat(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float r, float g, float b,
                       float a);
    void DrawLineAlphaRamp(int32_t x1, int32_t y1, int32_t x2, int32_t y2, mwkColor colour,
                           float startAlpha, float endAlpha);

    // Text, y the top of the first line; a font of none means the default font.
    void DrawText(const char* text, int32_t x, int32_t y, mwkColor colour, mwkFont* font);
    void DrawTextW(const uint16_t* text, int32_t x, int32_t y, mwkColor colour, mwkFont* font);
    void DrawTextCentered(const char* text, int32_t x, int32_t y, mwkColor colour, mwkFont* font);
    // A block of text in lines no wider than width, justified to both edges except single-word
    // lines, lines with too few words to spread, and the last line of a text that ends in a
    // period or question mark. Answers the block's height, blank lines included; with
    // measureOnly nothing is drawn. 0 without a usable font.
    int32_t DrawParagraph(const char* text, int32_t left, int32_t top, int32_t width,
                          mwkColor colour, mwkFont* font, bool measureOnly);

    // Frame, window and state.
    void PresentFrame();
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    bool IsWindowed() const;
    void SetWindowed();
    void SetFullScreen();
    bool IsWindowClosed() const;
    void SetMouseCursorImage(mwkHeldImage image, int32_t hotspotX, int32_t hotspotY);
    void ShowMouseCursor(bool on);
    mwkPoint* GetMousePos(mwkPoint* out) const;
    void SetDefaultFont(mwkFont* font);
    mwkFont* GetDefaultFont() const;
    void SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void ResetClipRect();
    bool IsFrameLate() const;

private:
    // Frames and cells without a scale: clipped here, then drawn at scale 1.0.
    void DrawStripPartAlpha(mwkFrameStrip* strip, int32_t x, int32_t y, mwkRect rect, float alpha);
    void DrawStripPartScaled(mwkFrameStrip* strip, int32_t x, int32_t y, const mwkRect& rect,
                             float alpha, int32_t percent, bool centred);

    mwkDisplay* display_;
};

// Makes the screen and its display on the first call; later calls return it and ignore their
// arguments (the display uses width and height only).
mwkScreen* CreateScreen(int32_t width, int32_t height, const char* title, bool windowed,
                        int32_t colorDepth);
mwkScreen* GetScreen();
void DestroyScreen();
// Asks the window to quit; the frame loop ends at its next IsWindowClosed.
void RequestQuit();
