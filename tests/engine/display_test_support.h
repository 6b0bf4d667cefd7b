// Small fixtures for the surface and display tests: pixel access and pictures with known pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/mwk_font.h"
#include "engine/mwk_image.h"
#include "engine/mwk_surface.h"
#include "platform/platform.h"

namespace testpix {

inline uint16_t* At(mwkKitSurface& s, int x, int y) {
    mwkSurfaceLock lock;
    s.Lock(&lock);
    s.Unlock();
    return lock.pixels + y * (lock.pitchBytes / 2) + x * (lock.bytesPerPixel / 2);
}

inline uint16_t Get(const mwkKitSurface& s, int x, int y) {
    return s.Pixels()[y * (s.PitchBytes() / 2) + x];
}

// The alpha and colour words of an alpha surface's pixel.
inline uint16_t GetAlpha(const mwkKitSurface& s, int x, int y) {
    return s.Pixels()[y * (s.PitchBytes() / 2) + 2 * x];
}
inline uint16_t GetColour(const mwkKitSurface& s, int x, int y) {
    return s.Pixels()[y * (s.PitchBytes() / 2) + 2 * x + 1];
}

inline void Set(mwkKitSurface& s, int x, int y, uint16_t v) {
    *At(s, x, y) = v;
}
inline void SetAlpha(mwkKitSurface& s, int x, int y, uint16_t alpha, uint16_t colour) {
    uint16_t* p = At(s, x, y);
    p[0] = alpha;
    p[1] = colour;
}

inline void Fill(mwkKitSurface& s, uint16_t v) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            Set(s, x, y, v);
}

// Every pixel names its own place: 0x1000 + y * 64 + x (never 0).
constexpr uint16_t Code(int x, int y) {
    return static_cast<uint16_t>(0x1000 + y * 64 + x);
}

inline void FillCoded(mwkKitSurface& s) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            if (s.IsAlpha())
                SetAlpha(s, x, y, 255, Code(x, y));
            else
                Set(s, x, y, Code(x, y));
        }
}

inline std::unique_ptr<mwkSurface> CodedSurface(int w, int h, bool alpha) {
    auto s = std::make_unique<mwkSurface>(w, h, alpha);
    FillCoded(alpha ? *s->GetAlphaSurface() : *s->GetPlainSurface());
    return s;
}

inline std::unique_ptr<mwkImage> CodedImage(int w, int h, bool alpha) {
    return std::make_unique<mwkImage>(CodedSurface(w, h, alpha));
}

inline mwkKitSurface& Kit(mwkImage& image) {
    mwkSurface* s = image.GetSurface();
    return s->HasAlpha() ? *s->GetAlphaSurface() : *s->GetPlainSurface();
}

// The bounding box of the pixels that differ from bg; (0, 0, 0, 0) when none do.
inline mwkRect Drawn(const mwkKitSurface& s, uint16_t bg = 0) {
    int l = s.Width(), t = s.Height(), r = -1, b = -1;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (Get(s, x, y) != bg) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    if (r < 0) return mwkRect();
    return mwkRect(l, t, r + 1, b + 1);
}

inline int CountDiffering(const mwkKitSurface& s, uint16_t bg = 0) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            n += Get(s, x, y) != bg;
    return n;
}

// A 16 x 6 font picture, every pixel opaque with a colour naming its place, so that each drawn
// pixel tells which glyph pixel it came from. 'A' is 3 wide, 'B' 2, 'z' 0; byte 0xC9 is given
// with a signed code.
struct FontFixture {
    std::vector<mwkGlyphRecord> table = {{'A', 0, 0, 3, 6}, {'B', 3, 0, 5, 6},  {'z', 5, 0, 5, 6},
                                         {-55, 5, 0, 7, 6}, {'B', 9, 0, 12, 6}, {0, 0, 0, 0, 0}};
    mwkFont font;
    FontFixture() {
        auto picture = std::make_unique<mwkSurface>(16, 6, true);
        FillCoded(*picture->GetAlphaSurface());
        font.LoadFontPicture(std::move(picture), table.data(), 1);
    }
};

// Keeps the display tests off any window system another test installed.
struct NoWindowSystem {
    plat::IWindowSystem* saved = plat::GetWindowSystem();
    NoWindowSystem() { plat::SetWindowSystem(nullptr); }
    ~NoWindowSystem() { plat::SetWindowSystem(saved); }
};

} // namespace testpix
