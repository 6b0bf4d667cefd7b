/*
 * Holds the sizing, naming, colour and label helpers that the picture painters call. Columns and
 * Rows turn a record's grid into counts that can be multiplied and divided by, HueOf picks a
 * fallback colour from the file name, and FrameLabel makes the text that Label draws. The
 * functions keep no state between calls, so several workers can use them together as long as each
 * has its own canvas and text renderer.
 */
#include "tools/datagen/datagen_picture_common.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace datagen {

int32_t Columns(const ImageRecord& r) {
    // A plain record with no frame count, or a negative one, becomes one column.
    return std::max(1, r.framesAcross);
}
int32_t Rows(const ImageRecord& r) {
    return r.rows > 0 ? r.rows : 1;
}

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Has(const std::string& s, const char* w) {
    return s.find(w) != std::string::npos;
}

// The lower-cased name is searched for each word in table order and the first hit wins, so the
// order of the entries matters. A name such as fishnet takes the colour of net, which stands
// before fish. A new word that contains an earlier one has to go above it to have an effect.
Rgba HueOf(const ImageRecord& r) {
    const std::string n = Lower(r.file);
    struct Word {
        const char* word;
        Rgba colour;
    };
    static const Word kWords[] = {
        {"moss", {92, 140, 60}},       {"soap", {240, 240, 230}},    {"rubble", {140, 136, 128}},
        {"rock", {136, 132, 124}},     {"stone", {140, 136, 128}},   {"net", {150, 110, 70}},
        {"fish", {120, 170, 200}},     {"lei", {236, 120, 170}},     {"cloth", {222, 206, 170}},
        {"branch", {110, 76, 44}},     {"sap", {30, 24, 20}},        {"suds", {220, 240, 250}},
        {"water", {90, 160, 220}},     {"stalks", {90, 170, 70}},    {"puddle", {110, 140, 170}},
        {"wood", {140, 100, 60}},      {"scaffold", {150, 110, 64}}, {"berry", {90, 40, 110}},
        {"tool", {170, 170, 176}},     {"star", {250, 210, 60}},     {"sparkle", {255, 240, 140}},
        {"smoke", {150, 150, 150}},    {"fire", {250, 140, 40}},     {"leaf", {90, 170, 60}},
        {"petal", {250, 160, 190}},    {"frog", {90, 170, 60}},      {"crab", {220, 80, 50}},
        {"bee", {240, 200, 40}},       {"bird", {150, 110, 70}},     {"butterfly", {120, 200, 90}},
        {"dragon", {80, 200, 210}},    {"humming", {70, 180, 120}},  {"bubble", {190, 230, 250}},
        {"dust", {200, 180, 140}},     {"algae", {90, 150, 60}},     {"candle", {250, 230, 150}},
        {"spray", {220, 240, 255}},    {"foam", {236, 246, 250}},    {"wave", {200, 230, 250}},
        {"ripple", {200, 230, 250}},   {"rain", {170, 200, 240}},    {"undertoe", {236, 246, 250}},
        {"break", {236, 246, 250}},    {"footprint", {120, 96, 64}}, {"skelly", {236, 232, 220}},
        {"grave", {150, 146, 140}},    {"trophy", {230, 190, 70}},   {"mausoleum", {160, 150, 136}},
        {"tech", {150, 110, 190}},     {"carving", {200, 170, 120}}, {"bamboo", {190, 170, 90}},
        {"health", {220, 60, 60}},     {"cloud", {250, 250, 250}},   {"fog", {230, 236, 240}},
        {"sun", {255, 240, 170}},      {"light", {255, 240, 170}},   {"hand", {236, 196, 160}},
        {"pot", {90, 90, 96}},         {"alchemy", {120, 110, 100}}, {"lab", {170, 180, 190}},
        {"pier", {60, 44, 30}},        {"board", {150, 110, 70}},    {"rainbow", {230, 120, 200}},
        {"rosterbush", {110, 80, 50}}, {"bin", {140, 100, 60}},      {"logo", {70, 120, 90}},
        {"banana", {90, 170, 60}},     {"hotrock", {180, 80, 50}},   {"cork", {130, 120, 110}},
        {"hole", {100, 80, 60}},       {"slider", {190, 170, 120}},  {"scroll", {190, 170, 120}},
        {"radio", {230, 220, 190}},    {"check", {230, 220, 190}},   {"peep", {226, 180, 140}},
        {"orange", {240, 150, 50}},    {"green", {90, 170, 90}},     {"focus", {255, 230, 90}},
    };
    for (const Word& w : kWords)
        if (Has(n, w.word)) return w.colour;
    // With no word found, three separate 7-bit slices of the hash give the channels. Each lands
    // between 80 and 207, so the colour is neither near black nor near white, and the same name
    // gets the same colour on every run.
    const uint32_t h = HashString(n);
    return Rgba(static_cast<uint8_t>(80 + (h & 0x7F)), static_cast<uint8_t>(80 + ((h >> 8) & 0x7F)),
                static_cast<uint8_t>(80 + ((h >> 16) & 0x7F)));
}

void FillRounded(Canvas& c, float x0, float y0, float x1, float y1, float radius, Rgba col) {
    // A radius above half the shorter side would make the corner arcs overlap, so it is cut to
    // that half. A 20 by 8 panel asked for radius 6 gets 4.
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    for (int32_t y = static_cast<int32_t>(y0); y < static_cast<int32_t>(std::ceil(y1)); ++y) {
        for (int32_t x = static_cast<int32_t>(x0); x < static_cast<int32_t>(std::ceil(x1)); ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // dx and dy measure how far the pixel's centre lies outside the rectangle shrunk by
            // the radius. Both are 0 in the middle, and along a straight side just one of them
            // grows, so the same distance test serves sides and corners.
            const float dx = std::max({x0 + radius - px, 0.0f, px - (x1 - radius)});
            const float dy = std::max({y0 + radius - py, 0.0f, py - (y1 - radius)});
            const float d = std::sqrt(dx * dx + dy * dy);
            // Coverage falls from 1 to 0 over one pixel around the outline: with radius 6, a
            // distance of 5.5 gives 1, 6 gives 0.5 and 6.5 gives 0.
            c.Blend(x, y, col, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
        }
    }
}

void Label(Canvas& c, TextRenderer& text, int32_t x0, int32_t y0, int32_t w, int32_t h,
           const std::string& s, Rgba colour) {
    if (w < 12 || h < 10) return;
    // The text follows the tighter side but stays between 8 and 14: a 24 by 24 frame works out at
    // 6 and is raised to 8.
    const int32_t size = std::clamp(std::min(h / 3, w / 4), 8, 14);
    // The dark copy, one pixel right and down, goes first so that the coloured text lies over it
    // and stays readable on pale pictures.
    text.DrawCentred(c, Face::SansBold, size, x0 + 1, y0 + 1, x0 + w + 1, y0 + h + 1, s,
                     Rgba(0, 0, 0, 160));
    text.DrawCentred(c, Face::SansBold, size, x0, y0, x0 + w, y0 + h, s, colour);
}

std::string FrameLabel(int32_t id, int32_t frame, int32_t frames) {
    // Frame 3 of a strip with id 239 reads 239:3, while a single-frame picture shows its id alone.
    return frames > 1 ? std::to_string(id) + ":" + std::to_string(frame) : std::to_string(id);
}

} // namespace datagen
