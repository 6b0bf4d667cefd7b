// The front end's own pictures, outside the image bank: the four splash pages and the menu and
// loading logos (each optional for the program).
#include <cstddef>
#include <string>

#include "tools/datagen/datagen_canvas.h"
#include "tools/datagen/datagen_output.h"
#include "tools/datagen/datagen_story_pictures.h"
#include "tools/datagen/datagen_text.h"

namespace datagen {
namespace {

// A still page: its scene and the page's words.
Canvas SplashPage(TextRenderer& text, int page) {
    Canvas c = PaintSplashScene(page);
    static const char* const kWords[] = {"Quillory", "The island of Ondessa", "A tribe of your own",
                                         "The Ylvarin tree waits"};
    text.DrawCentred(c, Face::SerifBold, 64, 3, 83, 803, 163, kWords[page], Rgba(40, 30, 20, 160));
    text.DrawCentred(c, Face::SerifBold, 64, 0, 80, 800, 160, kWords[page], Rgba(255, 255, 255));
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
    static const char* const kPages[] = {"SPLASH_BG.JPG", "SPLASH1_BG.JPG", "SPLASH2_BG.JPG",
                                         "SPLASH3_BG.JPG"};
    // The four pages, then the two logos: a page takes a second or more, so each picture is a
    // job of its own.
    RunJobs(6, [&](size_t i) {
        TextRenderer text;
        if (i < 4) {
            out.Picture(out.ImagePath(kPages[i]), SplashPage(text, static_cast<int>(i)));
        } else if (i == 4) {
            // The menu's logo lies by the Play button: only a small badge at its right end, clear
            // of the buttons.
            Canvas badge(160, 60);
            badge.Draw(Logo(text, 44, 44, "Q"), 112, 4);
            out.Picture(out.ImagePath("menu_logo.png"), badge);
        } else {
            // The loading logo under the title.
            out.Picture(out.ImagePath("loading_logo.png"), Logo(text, 300, 120, "Welcome"));
        }
    });
}

} // namespace datagen
