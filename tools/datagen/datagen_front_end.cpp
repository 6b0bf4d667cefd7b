// The front end's own pictures, outside the image bank: the four splash pages and the menu and
// loading logos (each optional for the program).
#include <cmath>
#include <string>

#include "tools/datagen/datagen_canvas.h"
#include "tools/datagen/datagen_output.h"
#include "tools/datagen/datagen_text.h"

namespace datagen {
namespace {

// A still page: sky, sun and sea, a band of beach, and the page's words.
Canvas SplashPage(TextRenderer& text, int page) {
    Canvas c(800, 600);
    const Rgba skyTop(70 + page * 20, 130, 200 - page * 15), skyLow(250, 214, 160);
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) {
            Rgba col;
            if (y < 380) {
                col = Mix(skyTop, skyLow, static_cast<float>(y) / 380.0f);
            } else if (y < 470) {
                const float n = FractalNoise(static_cast<float>(x), static_cast<float>(y), 24,
                                             101 + static_cast<uint32_t>(page));
                col = Shade(Rgba(30, 100, 170), 0.85f + 0.3f * n);
            } else {
                const float n = FractalNoise(static_cast<float>(x), static_cast<float>(y), 16, 7);
                col = Shade(Rgba(226, 200, 150), 0.9f + 0.2f * n);
            }
            c.Set(x, y, col);
        }
    c.FillEllipse(560.0f - page * 90, 300.0f - page * 25, 70, 70, Rgba(255, 196, 70));
    // A palm on the beach.
    c.Line(120, 560, 160, 400, 12, Rgba(110, 76, 44));
    for (int k = 0; k < 5; ++k) {
        const float a = -2.6f + k * 0.55f;
        c.Line(160, 400, 160 + std::cos(a) * 90, 400 + std::sin(a) * 50 + 30, 9, Rgba(40, 120, 50));
    }
    static const char* const kWords[] = {"Quillory", "The island of Ondessa", "A tribe of your own",
                                         "The Ylvarin tree waits"};
    text.DrawCentred(c, Face::SerifBold, 64, 0, 80, 800, 160, kWords[page], Rgba(255, 255, 255));
    text.DrawCentred(c, Face::Sans, 20, 0, 560, 800, 590,
                     "SPLASH" + std::string(page ? std::to_string(page) : "") + "_BG.JPG",
                     Rgba(90, 70, 40, 200));
    return c;
}

Canvas Logo(TextRenderer& text, int32_t width, int32_t height, const char* words) {
    Canvas c(width, height);
    c.FillEllipse(width / 2.0f, height / 2.0f, width / 2.0f - 2, height / 2.0f - 2,
                  Rgba(240, 220, 160, 230));
    c.RingEllipse(width / 2.0f, height / 2.0f, width / 2.0f - 3, height / 2.0f - 3, 4,
                  Rgba(110, 76, 44));
    text.DrawCentred(c, Face::SerifBold, height / 3, 0, height / 3, width, height * 2 / 3 + 4,
                     words, Rgba(70, 46, 26));
    return c;
}

} // namespace

void WriteFrontEndPictures(Output& out) {
    if (out.Small()) return; // the tests do without them
    TextRenderer text;
    static const char* const kPages[] = {"SPLASH_BG.JPG", "SPLASH1_BG.JPG", "SPLASH2_BG.JPG",
                                         "SPLASH3_BG.JPG"};
    for (int page = 0; page < 4; ++page)
        out.Picture(out.ImagePath(kPages[page]), SplashPage(text, page));
    out.Picture(out.ImagePath("menu_logo.png"), Logo(text, 160, 60, "Quillory"));
    out.Picture(out.ImagePath("loading_logo.png"), Logo(text, 300, 120, "Loading"));
}

} // namespace datagen
