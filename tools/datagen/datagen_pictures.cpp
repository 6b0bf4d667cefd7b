// Every picture of the image bank: a flat tinted shape with its id and frame drawn in, in a
// size the code can use, an exact multiple of its frame grid; buttons in three looks; the
// villagers, the buildings, the great tree and the water drawn to fit the island.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/image_bank.h"
#include "tools/datagen/datagen_island.h"
#include "tools/datagen/datagen_output.h"
#include "tools/datagen/datagen_text.h"
#include "tools/datagen/datagen_villager_sheets.h"
#include "tools/datagen/datagen_villagers.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

struct Size {
    int32_t w, h; // of one frame (the whole picture for a plain record)
};

// How a record is drawn.
enum class Motif {
    Background, // a full-screen picture
    Hud,        // the island screen's frame round the view
    Button,     // three looks: normal, hover, pressed
    Toggle,     // two looks: off, on
    Sprite,     // a flat tinted shape
    Effect,     // a shape that grows and fades over the frames
    Shadow,
    Ring,
    Cloud,
    Items,    // carrying.png: one icon per item id
    Pieces,   // collectables and collection pieces
    Villager, // 277-284
    Building, // 296-300
    Tree,     // 82-87
    Stream,   // 50-61
    Lake,     // 239, 104
    Net,
    PierHole,
    DialogTiles, // 153, 154: a nine-piece frame
    Mask,        // the lens's mask
    LowTide,
    Meter,
};

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Has(const std::string& s, const char* w) {
    return s.find(w) != std::string::npos;
}

int32_t Columns(const ImageRecord& r) {
    return std::max(1, r.framesAcross);
}
int32_t Rows(const ImageRecord& r) {
    return r.rows > 0 ? r.rows : 1;
}

Motif MotifOf(const ImageRecord& r) {
    const int32_t id = r.id;
    const std::string n = Lower(r.file);
    if (id >= 277 && id <= 284) return Motif::Villager;
    if (id >= 296 && id <= 300) return Motif::Building;
    if (id >= 82 && id <= 87) return Motif::Tree;
    if (id >= 50 && id <= 61) return Motif::Stream;
    if (id == 239 || id == 104) return Motif::Lake;
    if (id >= 64 && id <= 67) return Motif::Net;
    if (id >= 105 && id <= 114) return Motif::PierHole;
    if (id == 153 || id == 154) return Motif::DialogTiles;
    if (id == 209) return Motif::Hud;
    if (id == 20) return Motif::Mask;
    if (id == 80) return Motif::LowTide;
    if (id == 257) return Motif::Items;
    if (id == 261 || id == 11 || id == 12 || id == 13 || (id >= 224 && id <= 227))
        return Motif::Pieces;
    if (id == 285 || id == 302) return Motif::Shadow;
    if (id == 173 || id == 21) return Motif::Ring;
    if (id >= 175 && id <= 178) return Motif::Cloud;
    if (id == 168 || id == 169 || id == 170 || id == 172) return Motif::Meter;
    if (r.framesAcross == 2 && r.rows == 0) return Motif::Toggle;
    const bool buttonSheet =
        r.rows == 1 && r.framesAcross == 3 && (Has(n, "btn") || Has(n, "arrow"));
    if ((r.framesAcross == 3 && r.rows == 0) || buttonSheet) return Motif::Button;
    if (!IsPngName(r.file) && (r.framesAcross == 0 || (r.framesAcross == 1 && r.rows == 1)))
        return Motif::Background;
    if (id == 180 || id == 181 || id == 188 || id == 196 || id == 207 || id == 208 || id == 37)
        return Motif::Background;
    if (Columns(r) * Rows(r) > 2) return Motif::Effect;
    return Motif::Sprite;
}

// Frame sizes. Full-screen pictures are 800 × 600; the rest are sized for where the code
// draws them.
Size SizeOf(const ImageRecord& r) {
    switch (r.id) {
    case 0:
        return {32, 32};
    case 1:
    case 2:
        return {48, 48};
    case 3:
        return {64, 64};
    case 4:
        return {400, 300};
    case 5:
        return {96, 64};
    case 6:
    case 7:
    case 8:
        return {90, 44};
    case 9:
    case 10:
        return {110, 40};
    case 11:
        return {36, 36};
    case 12:
        return {28, 36};
    case 13:
        return {16, 16};
    case 14:
        return {72, 24};
    case 15:
        return {110, 56};
    case 16:
        return {32, 24};
    case 17:
        return {64, 48};
    case 18:
        return {130, 112};
    case 19:
        return {44, 16};
    case 20:
    case 21:
        return {113, 110};
    case 22:
        return {20, 12};
    case 23:
        return {140, 70};
    case 24:
        return {52, 30};
    case 25:
        return {12, 22};
    case 26:
        return {44, 30};
    case 28:
    case 29:
        return {800, 80};
    case 30:
        return {560, 52};
    case 31:
    case 33:
        return {20, 8};
    case 32:
        return {20, 16};
    case 34:
        return {20, 320};
    case 35:
    case 36:
        return {32, 28};
    case 39:
    case 40:
        return {64, 40};
    case 41:
        return {130, 56};
    case 42:
        return {150, 64};
    case 43:
    case 49:
        return {120, 40};
    case 44:
    case 45:
    case 46:
    case 47:
        return {40, 40};
    case 48:
        return {110, 40};
    case 62:
        return {36, 30};
    case 63:
        return {40, 30};
    case 64:
    case 66:
        return {140, 110};
    case 65:
    case 67:
        return {140, 100};
    case 68:
    case 69:
        return {100, 36};
    case 71:
        return {24, 22};
    case 72:
        return {32, 22};
    case 73:
        return {14, 10};
    case 74:
    case 75:
        return {40, 28};
    case 76:
    case 77:
        return {36, 26};
    case 78:
        return {64, 56};
    case 79:
        return {30, 28};
    case 80:
        return {720, 510};
    case 81:
        return {120, 100};
    case 82:
    case 83:
    case 84:
    case 85:
    case 86:
    case 87:
        return {1000, 560};
    case 88:
    case 89:
        return {64, 40};
    case 90:
        return {40, 40};
    case 91:
    case 92:
    case 93:
    case 94:
    case 95:
    case 96:
        return {120, 300};
    case 97:
    case 98:
    case 99:
    case 100:
    case 101:
        return {64, 96};
    case 102:
        return {96, 64};
    case 103:
        return {64, 64};
    case 104:
        return {236, 100};
    case 115:
    case 116:
        return {32, 32};
    case 117:
        return {130, 40};
    case 119:
    case 121:
        return {20, 8};
    case 120:
        return {20, 16};
    case 122:
    case 123:
        return {800, 80};
    case 124:
        return {28, 28};
    case 125:
        return {640, 60};
    case 126:
    case 127:
        return {182, 37};
    case 128:
    case 129:
        return {32, 28};
    case 130:
        return {28, 24};
    case 131:
        return {220, 44};
    case 132:
        return {320, 44};
    case 133:
    case 134:
    case 135:
    case 136:
        return {220, 56};
    case 137:
        return {90, 36};
    case 138:
    case 139:
        return {40, 40};
    case 140:
        return {118, 40};
    case 141:
    case 142:
        return {98, 36};
    case 143:
        return {90, 36};
    case 144:
        return {98, 40};
    case 145:
        return {100, 36};
    case 146:
    case 147:
    case 148:
    case 149:
    case 150:
    case 151:
        return {180, 48};
    case 152:
        return {140, 40};
    case 153:
    case 154:
        return {20, 20};
    case 155:
    case 156:
        return {32, 32};
    case 157:
    case 158:
    case 159:
    case 160:
    case 161:
        return {24, 24};
    case 162:
        return {300, 24};
    case 163:
        return {20, 32};
    case 164:
    case 165:
        return {24, 24};
    case 166:
        return {20, 300};
    case 167:
        return {20, 40};
    case 168:
        return {336, 34};
    case 169:
    case 170:
        return {4, 14};
    case 171:
        return {24, 24};
    case 172:
        return {8, 23};
    case 173:
        return {68, 40};
    case 175:
    case 176:
    case 177:
    case 178:
        return {180, 100};
    case 182:
        return {200, 100};
    case 199:
    case 200:
    case 201:
    case 202:
        return {120, 180};
    case 203:
    case 205:
        return {64, 64};
    case 216:
        return {240, 300};
    case 217:
        return {120, 28};
    case 218:
    case 219:
    case 220:
    case 221:
        return {64, 64};
    case 222:
        return {120, 90};
    case 224:
    case 225:
    case 226:
    case 227:
        return {64, 64};
    case 229:
    case 230:
    case 231:
    case 232:
    case 233:
    case 234:
        return {150, 110};
    case 235:
    case 236:
        return {100, 32};
    case 238:
        return {56, 40};
    case 239:
        return {236, 134};
    case 240:
        return {50, 50};
    case 241:
    case 242:
    case 243:
    case 259:
    case 260:
        return {24, 24};
    case 244:
        return {40, 30};
    case 245:
        return {40, 40};
    case 246:
        return {80, 50};
    case 247:
        return {16, 16};
    case 248:
        return {12, 24};
    case 249:
    case 250:
        return {40, 32};
    case 251:
    case 276:
        return {128, 128};
    case 252:
        return {20, 20};
    case 253:
        return {24, 24};
    case 254:
        return {48, 96};
    case 255:
        return {64, 48};
    case 256:
        return {64, 32};
    case 257:
        return {24, 24};
    case 258:
        return {48, 48};
    case 261:
        return {40, 40};
    case 262:
        return {16, 12};
    case 263:
        return {16, 16};
    case 264:
    case 265:
        return {48, 64};
    case 266:
    case 267:
    case 268:
        return {32, 20};
    case 269:
        return {56, 56};
    case 270:
        return {36, 28};
    case 271:
        return {24, 24};
    case 272:
        return {64, 40};
    case 273:
        return {48, 28};
    case 274:
        return {80, 56};
    case 38:
    case 275:
        return {36, 44};
    case 285:
        return {68, 40};
    case 286:
        return {48, 64};
    case 287:
        return {64, 64};
    case 288:
        return {160, 400};
    case 289:
        return {400, 300};
    case 290:
        return {150, 80};
    case 291:
    case 292:
    case 293:
    case 294:
    case 295:
        return {120, 100};
    case 296:
        return {160, 168};
    case 297:
        return {144, 112};
    case 298:
        return {136, 120};
    case 299:
        return {184, 104};
    case 300:
        return {192, 144};
    case 301:
        return {24, 20};
    case 302:
        return {20, 8};
    case 303:
        return {32, 32};
    case 304:
        return {48, 40};
    case 305:
        return {48, 32};
    default:
        break;
    }
    if (r.id >= 105 && r.id <= 114) return {28, 20};
    if (r.id >= 277 && r.id <= 284) {
        if (r.id == kBigHeads) return {kBigHeadFrameWidth, kBigHeadFrameHeight};
        if (r.id == kBigBodies) return {kBigBodyFrameWidth, kBigBodyFrameHeight};
        if (r.id == kFemaleHeads || r.id == kMaleHeads) return {kHeadFrameWidth, kHeadFrameHeight};
        return {kBodyFrameWidth, kBodyFrameHeight};
    }
    return {800, 600};
}

// A colour for a record, by what its name says it shows, else by its name's hash.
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
    const uint32_t h = HashString(n);
    return Rgba(static_cast<uint8_t>(80 + (h & 0x7F)), static_cast<uint8_t>(80 + ((h >> 8) & 0x7F)),
                static_cast<uint8_t>(80 + ((h >> 16) & 0x7F)));
}

std::string StemOf(const std::string& file) {
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

void FillRounded(Canvas& c, float x0, float y0, float x1, float y1, float radius, Rgba col) {
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    for (int32_t y = static_cast<int32_t>(y0); y < static_cast<int32_t>(std::ceil(y1)); ++y) {
        for (int32_t x = static_cast<int32_t>(x0); x < static_cast<int32_t>(std::ceil(x1)); ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float dx = std::max({x0 + radius - px, 0.0f, px - (x1 - radius)});
            const float dy = std::max({y0 + radius - py, 0.0f, py - (y1 - radius)});
            const float d = std::sqrt(dx * dx + dy * dy);
            c.Blend(x, y, col, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
        }
    }
}

// The id and frame, small, where they fit.
void Label(Canvas& c, TextRenderer& text, int32_t x0, int32_t y0, int32_t w, int32_t h,
           const std::string& s, Rgba colour) {
    if (w < 12 || h < 10) return;
    const int32_t size = std::clamp(std::min(h / 3, w / 4), 8, 14);
    text.DrawCentred(c, Face::SansBold, size, x0 + 1, y0 + 1, x0 + w + 1, y0 + h + 1, s,
                     Rgba(0, 0, 0, 160));
    text.DrawCentred(c, Face::SansBold, size, x0, y0, x0 + w, y0 + h, s, colour);
}

std::string FrameLabel(int32_t id, int32_t frame, int32_t frames) {
    return frames > 1 ? std::to_string(id) + ":" + std::to_string(frame) : std::to_string(id);
}

// ---------------------------------------------------------------------------------------------

void PaintBackground(Canvas& c, const ImageRecord& r, TextRenderer& text) {
    const Rgba hue = HueOf(r);
    // Hands, masks and the tint lie over other pictures; the logos are whole screens.
    const bool overlay = r.id == 188 || r.id == 196 || r.id == 207 || r.id == 208 || r.id == 37;
    for (int32_t y = 0; y < c.Height(); ++y) {
        for (int32_t x = 0; x < c.Width(); ++x) {
            const float t = static_cast<float>(y) / std::max(1, c.Height() - 1);
            const float n =
                FractalNoise(static_cast<float>(x), static_cast<float>(y), 90, HashString(r.file));
            Rgba col = Mix(Shade(hue, 1.15f), Shade(hue, 0.45f), t * 0.8f + n * 0.25f);
            const float dx = (x - c.Width() / 2.0f) / c.Width(),
                        dy = (y - c.Height() / 2.0f) / c.Height();
            col = Shade(col, 1.0f - (dx * dx + dy * dy) * 0.9f);
            c.Set(x, y, overlay ? WithAlpha(col, 0) : col);
        }
    }
    if (r.id == 37) {
        c.Fill(Rgba(40, 30, 20, 90));
    } else if (overlay) {
        // Overlays and masks: one soft shape in the middle over a clear picture.
        c.FillEllipse(c.Width() / 2.0f, c.Height() / 2.0f, c.Width() * 0.3f, c.Height() * 0.3f,
                      WithAlpha(hue, 200));
    } else {
        c.FrameRect(6, 6, c.Width() - 6, c.Height() - 6, 4, WithAlpha(Shade(hue, 0.35f), 200));
        for (int32_t k = 0; k < 6; ++k)
            c.RingEllipse(c.Width() / 2.0f, c.Height() * 0.55f, 60.0f + k * 55, 30.0f + k * 28, 2,
                          WithAlpha(Shade(hue, 1.4f), 60));
    }
    const int32_t big = std::clamp(c.Height() / 10, 10, 48);
    text.DrawCentred(c, Face::SansBold, big, 0, c.Height() / 2 - big, c.Width(),
                     c.Height() / 2 + big / 2, StemOf(r.file), Rgba(255, 255, 255, 230));
    text.DrawCentred(c, Face::Sans, big / 2, 0, c.Height() / 2 + big / 2, c.Width(),
                     c.Height() / 2 + big + big / 2, "image " + std::to_string(r.id),
                     Rgba(255, 255, 255, 200));
}

// The island screen's frame: the view (8, 37)-(790, 462) and the focus lens stay clear.
void PaintHud(Canvas& c, TextRenderer& text) {
    const Rgba wood(120, 84, 48), dark(70, 46, 26), light(190, 150, 96);
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) {
            const float n = FractalNoise(static_cast<float>(x) * 3, static_cast<float>(y), 30, 77);
            c.Set(x, y, Shade(wood, 0.8f + 0.4f * n));
        }
    for (int32_t y = 37; y < 462; ++y)
        for (int32_t x = 8; x < 790; ++x)
            c.Set(x, y, Rgba(0, 0, 0, 0));
    c.FrameRect(4, 33, 794, 466, 4, dark);
    c.FrameRect(2, 31, 796, 468, 2, light);
    // The bottom panel: places for the buttons, the tribe's numbers and the lens.
    FillRounded(c, 236, 478, 620, 590, 10, Shade(wood, 1.25f));
    c.FrameRect(236, 478, 620, 590, 2, dark);
    FillRounded(c, 171, 488, 221, 584, 12, Rgba(150, 110, 70));
    c.FillEllipse(196, 520, 18, 12, Rgba(110, 76, 44));
    c.FillEllipse(196, 556, 18, 12, Rgba(110, 76, 44));
    c.FillEllipse(725, 463, 60, 58, Rgba(0, 0, 0, 0));
    for (int32_t y = 408; y < 518; ++y)
        for (int32_t x = 669; x < 782; ++x) {
            const float dx = (x - 725.5f) / 56.0f, dy = (y - 463.0f) / 55.0f;
            if (dx * dx + dy * dy < 1.0f) c.Set(x, y, Rgba(0, 0, 0, 0));
        }
    c.RingEllipse(725.5f, 463, 57, 56, 5, dark);
    text.Draw(c, Face::SansBold, 11, 246, 588, "image 209", Rgba(255, 255, 255, 140));
}

void PaintButtonFrame(Canvas& c, TextRenderer& text, const ImageRecord& r, int32_t frame,
                      int32_t x0, int32_t y0, int32_t w, int32_t h) {
    const std::string n = Lower(r.file);
    Rgba base = HueOf(r);
    if (frame == 1) base = Mix(base, Rgba(255, 255, 255), 0.35f); // hover: lighter
    if (frame == 2) base = Shade(base, 0.62f);                    // pressed: darker
    const float inset = frame == 2 ? 2.0f : 0.0f;
    FillRounded(c, x0 + 1.0f + inset, y0 + 2.0f + inset, x0 + w - 1.0f, y0 + h - 1.0f, h * 0.35f,
                Rgba(0, 0, 0, 90));
    FillRounded(c, x0 + 1.0f + inset, y0 + 1.0f + inset, x0 + w - 2.0f + inset,
                y0 + h - 3.0f + inset, h * 0.35f, Shade(base, 0.55f));
    FillRounded(c, x0 + 3.0f + inset, y0 + 3.0f + inset, x0 + w - 4.0f + inset,
                y0 + h - 5.0f + inset, h * 0.3f, base);
    FillRounded(c, x0 + 5.0f + inset, y0 + 4.0f + inset, x0 + w - 6.0f + inset,
                y0 + h * 0.45f + inset, h * 0.25f,
                WithAlpha(Rgba(255, 255, 255), frame == 2 ? 30 : 70));
    if (frame == 1) {
        // Hover glows round its edge.
        for (int k = 0; k < 2; ++k)
            c.FrameRect(x0 + 1 + k, y0 + 1 + k, x0 + w - 1 - k, y0 + h - 1 - k, 1,
                        Rgba(255, 250, 200, 120));
    }
    const float cx = x0 + w / 2.0f + inset, cy = y0 + h / 2.0f - 1 + inset;
    const float s = std::min(w, h) * 0.28f;
    const Rgba ink = Shade(base, 0.3f);
    const bool up = Has(n, "up") && !Has(n, "popup"), down = Has(n, "dwn") || Has(n, "down");
    const bool left = Has(n, "lt") || Has(n, "arrowl") || Has(n, "leftarrow");
    const bool right = Has(n, "rt") || Has(n, "arrowr") || Has(n, "rightarrow");
    if (up)
        c.FillTriangle(cx - s, cy + s * 0.6f, cx + s, cy + s * 0.6f, cx, cy - s * 0.8f, ink);
    else if (down)
        c.FillTriangle(cx - s, cy - s * 0.6f, cx + s, cy - s * 0.6f, cx, cy + s * 0.8f, ink);
    else if (left)
        c.FillTriangle(cx + s * 0.6f, cy - s, cx + s * 0.6f, cy + s, cx - s * 0.8f, cy, ink);
    else if (right)
        c.FillTriangle(cx - s * 0.6f, cy - s, cx - s * 0.6f, cy + s, cx + s * 0.8f, cy, ink);
    if (h >= 28 && w >= 60)
        text.Draw(c, Face::Sans, 8, x0 + w - 30, y0 + h - 5,
                  std::to_string(r.id) + ":" + std::to_string(frame), WithAlpha(ink, 200));
}

void PaintToggleFrame(Canvas& c, const ImageRecord& r, int32_t frame, int32_t x0, int32_t y0,
                      int32_t w, int32_t h) {
    const Rgba base = HueOf(r);
    const bool radio = Has(Lower(r.file), "radio");
    if (radio) {
        c.FillEllipse(x0 + w / 2.0f, y0 + h / 2.0f, w * 0.42f, h * 0.42f, Shade(base, 0.5f));
        c.FillEllipse(x0 + w / 2.0f, y0 + h / 2.0f, w * 0.34f, h * 0.34f, base);
        if (frame == 1)
            c.FillEllipse(x0 + w / 2.0f, y0 + h / 2.0f, w * 0.18f, h * 0.18f, Rgba(40, 90, 40));
    } else {
        FillRounded(c, x0 + 2.0f, y0 + 2.0f, x0 + w - 2.0f, y0 + h - 2.0f, 4, Shade(base, 0.5f));
        FillRounded(c, x0 + 4.0f, y0 + 4.0f, x0 + w - 4.0f, y0 + h - 4.0f, 3, base);
        if (frame == 1) {
            c.Line(x0 + 7.0f, y0 + h / 2.0f, x0 + w * 0.45f, y0 + h - 7.0f, 3, Rgba(40, 90, 40));
            c.Line(x0 + w * 0.45f, y0 + h - 7.0f, x0 + w - 6.0f, y0 + 6.0f, 3, Rgba(40, 90, 40));
        }
    }
}

// A flat tinted shape filling most of its frame.
void PaintSpriteFrame(Canvas& c, TextRenderer& text, const ImageRecord& r, int32_t frame,
                      int32_t frames, int32_t x0, int32_t y0, int32_t w, int32_t h, bool animate) {
    const Rgba hue = HueOf(r);
    const uint32_t shape = HashString(r.file) % 3;
    float scale = 0.9f, alpha = 1.0f, lift = 0.0f;
    if (animate && frames > 1) {
        const float t = static_cast<float>(frame) / (frames - 1);
        scale = 0.45f + 0.5f * std::sin(kPi * (0.15f + 0.7f * t));
        alpha = frame == frames - 1 ? 0.5f : 1.0f - 0.4f * t;
        lift = -h * 0.15f * t;
    }
    const float cx = x0 + w / 2.0f, cy = y0 + h / 2.0f + lift;
    const float rx = w * 0.45f * scale, ry = h * 0.45f * scale;
    const Rgba fill = WithAlpha(hue, static_cast<uint8_t>(235 * alpha));
    const Rgba edge = WithAlpha(Shade(hue, 0.55f), static_cast<uint8_t>(235 * alpha));
    if (shape == 0) {
        c.FillEllipse(cx, cy, rx, ry, edge);
        c.FillEllipse(cx, cy, std::max(1.0f, rx - 1.5f), std::max(1.0f, ry - 1.5f), fill);
    } else if (shape == 1) {
        FillRounded(c, cx - rx, cy - ry, cx + rx, cy + ry, std::min(rx, ry) * 0.4f, edge);
        FillRounded(c, cx - rx + 1.5f, cy - ry + 1.5f, cx + rx - 1.5f, cy + ry - 1.5f,
                    std::min(rx, ry) * 0.35f, fill);
    } else {
        c.FillTriangle(cx, cy - ry, cx + rx, cy, cx, cy + ry, edge);
        c.FillTriangle(cx, cy - ry, cx - rx, cy, cx, cy + ry, edge);
        c.FillTriangle(cx, cy - ry + 2, cx + rx - 2, cy, cx, cy + ry - 2, fill);
        c.FillTriangle(cx, cy - ry + 2, cx - rx + 2, cy, cx, cy + ry - 2, fill);
    }
    c.FillEllipse(cx - rx * 0.35f, cy - ry * 0.35f, rx * 0.25f, ry * 0.2f,
                  WithAlpha(Rgba(255, 255, 255), static_cast<uint8_t>(90 * alpha)));
    if (h >= 20 && w >= 20)
        Label(c, text, x0, y0, w, h, FrameLabel(r.id, frame, frames), Rgba(255, 255, 255, 230));
}

void PaintShadow(Canvas& c, int32_t w, int32_t h) {
    c.FillEllipse(w / 2.0f, h / 2.0f, w * 0.45f, h * 0.4f, Rgba(0, 0, 0, 60));
    c.FillEllipse(w / 2.0f, h / 2.0f, w * 0.3f, h * 0.26f, Rgba(0, 0, 0, 50));
}

void PaintRing(Canvas& c, const ImageRecord& r, int32_t w, int32_t h) {
    if (r.id == 21) {
        // The lens frame: a rim of polished wood.
        c.RingEllipse(w / 2.0f, h / 2.0f, w * 0.47f, h * 0.47f, 6, Rgba(110, 76, 44));
        c.RingEllipse(w / 2.0f, h / 2.0f, w * 0.47f, h * 0.47f, 2, Rgba(200, 160, 100));
    } else {
        c.RingEllipse(w / 2.0f, h / 2.0f, w * 0.45f, h * 0.42f, 3, Rgba(255, 230, 90, 230));
    }
}

void PaintCloud(Canvas& c, const ImageRecord& r) {
    Rng rng(HashString(r.file));
    for (int k = 0; k < 9; ++k)
        c.FillEllipse(rng.Range(40, 140), rng.Range(40, 60), rng.Range(22, 40), rng.Range(16, 28),
                      Rgba(250, 250, 252, 170));
}

void PaintMask(Canvas& c, int32_t w, int32_t h) {
    c.FillEllipse(w / 2.0f, h / 2.0f, w * 0.46f, h * 0.46f, Rgba(255, 255, 255, 255));
}

void PaintMeter(Canvas& c, const ImageRecord& r, int32_t w, int32_t h) {
    if (r.id == 168) {
        FillRounded(c, 0, 0, static_cast<float>(w), static_cast<float>(h), 8, Rgba(150, 130, 60));
        FillRounded(c, 4, 4, w - 4.0f, h - 4.0f, 6, Rgba(60, 48, 24, 120));
        for (int32_t x = 40; x < w; x += 48)
            c.FillRect(x, 0, x + 3, h, Rgba(110, 96, 40));
    } else if (r.id == 172) {
        c.FillRect(0, 0, w, h, Rgba(80, 180, 90));
        c.FillRect(0, 0, w, 4, Rgba(140, 220, 150));
    } else {
        c.FillRect(0, 0, w, h, r.id == 169 ? Rgba(60, 110, 220) : Rgba(220, 50, 50));
        c.FillRect(0, 0, w, 3, Rgba(255, 255, 255, 120));
    }
}

// A nine-piece frame: corners, edges and middle of a rounded panel.
void PaintDialogTiles(Canvas& c, const ImageRecord& r, int32_t fw, int32_t fh) {
    const Rgba base = HueOf(r), edge = Shade(base, 0.5f);
    Canvas panel(fw * 3, fh * 3);
    FillRounded(panel, 0, 0, fw * 3.0f, fh * 3.0f, fw * 0.8f, edge);
    FillRounded(panel, 3, 3, fw * 3 - 3.0f, fh * 3 - 3.0f, fw * 0.7f, base);
    for (int32_t k = 0; k < 9; ++k)
        c.Draw(panel.Crop((k % 3) * fw, (k / 3) * fh, fw, fh), k * fw, 0);
}

// The stages of a building: rubble, posts, walls, the finished house; frames 4 and 5 only give
// the outlines that the building stamps into the map.
void PaintBuildingFrame(Canvas& c, TextRenderer& text, const ImageRecord& r, int32_t frame,
                        int32_t x0, int32_t y0, int32_t w, int32_t h) {
    const Rgba wall = r.id == 300 ? Rgba(230, 226, 214) : Rgba(170, 126, 80);
    const Rgba roof = r.id == 298   ? Rgba(200, 80, 110)
                      : r.id == 299 ? Rgba(90, 140, 200)
                      : r.id == 297 ? Rgba(150, 90, 170)
                                    : Rgba(196, 170, 96);
    const float bx0 = x0 + w * 0.1f, bx1 = x0 + w * 0.9f;
    const float by0 = y0 + h * 0.38f, by1 = y0 + h * 0.97f;
    if (frame >= 4) {
        // Outlines: frame 4 the whole work area, frame 5 the walls with the ward left open.
        if (frame == 4 || r.id != 300)
            c.FillRect(static_cast<int32_t>(bx0), static_cast<int32_t>(by0),
                       static_cast<int32_t>(bx1), static_cast<int32_t>(by1),
                       Rgba(255, 255, 255, 255));
        if (frame == 5) {
            c.FillRect(static_cast<int32_t>(bx0), static_cast<int32_t>(by0),
                       static_cast<int32_t>(bx1), static_cast<int32_t>(by1),
                       Rgba(255, 255, 255, 255));
            if (r.id == 300) // the hospital's ward, where patients lie
                c.FillRect(x0 + 60, y0 + 56, x0 + 190, y0 + 124, Rgba(0, 0, 0, 0));
        }
        Label(c, text, x0, y0, w, h / 3, FrameLabel(r.id, frame, 6), Rgba(80, 80, 80, 255));
        return;
    }
    c.FillEllipse(x0 + w / 2.0f, by1 - 4, w * 0.46f, h * 0.1f, Rgba(0, 0, 0, 70));
    Rng rng(static_cast<uint64_t>(r.id * 10 + frame));
    if (frame == 0) {
        for (int k = 0; k < 22; ++k) {
            const float sx = rng.Range(bx0, bx1), sy = rng.Range(by0 + h * 0.2f, by1);
            c.FillEllipse(sx, sy, rng.Range(4, 10), rng.Range(3, 7), Rgba(130, 124, 116));
        }
        for (int k = 0; k < 8; ++k) {
            const float sx = rng.Range(bx0, bx1), sy = rng.Range(by0 + h * 0.2f, by1);
            c.Line(sx - 12, sy, sx + 12, sy + rng.Range(-8, 8), 4, Rgba(110, 76, 44));
        }
    } else {
        const float wallTop = frame == 1 ? by1 - h * 0.2f : by0;
        c.FillRect(static_cast<int32_t>(bx0), static_cast<int32_t>(wallTop),
                   static_cast<int32_t>(bx1), static_cast<int32_t>(by1), wall);
        c.FrameRect(static_cast<int32_t>(bx0), static_cast<int32_t>(wallTop),
                    static_cast<int32_t>(bx1), static_cast<int32_t>(by1), 2, Shade(wall, 0.6f));
        for (float px = bx0; px <= bx1; px += (bx1 - bx0) / 4)
            c.Line(px, by0 - (frame == 3 ? 0 : 10), px, by1, 4, Rgba(110, 76, 44));
        if (frame == 3) {
            c.FillTriangle(x0 + w * 0.02f, by0 + 2, x0 + w * 0.98f, by0 + 2, x0 + w / 2.0f,
                           y0 + h * 0.05f, roof);
            c.FillTriangle(x0 + w * 0.1f, by0 - 2, x0 + w * 0.9f, by0 - 2, x0 + w / 2.0f,
                           y0 + h * 0.1f, Shade(roof, 1.15f));
            // The door where the building's door cell lies.
            c.FillRect(static_cast<int32_t>(x0 + w * 0.62f), static_cast<int32_t>(by1 - h * 0.26f),
                       static_cast<int32_t>(x0 + w * 0.78f), static_cast<int32_t>(by1),
                       Rgba(80, 54, 30));
        } else if (frame == 2) {
            c.Line(x0 + w * 0.1f, by0, x0 + w / 2.0f, y0 + h * 0.1f, 4, Rgba(110, 76, 44));
            c.Line(x0 + w * 0.9f, by0, x0 + w / 2.0f, y0 + h * 0.1f, 4, Rgba(110, 76, 44));
        }
    }
    Label(c, text, x0, static_cast<int32_t>(by0), w, static_cast<int32_t>(by1 - by0),
          FrameLabel(r.id, frame, 6), Rgba(255, 255, 255, 230));
}

// The great tree as the progress stage shows it: from bare and grey (0) to full and flowering
// (5). The picture hangs at (510, -90); its trunk stands on the blocked cells round (1000, 396).
void PaintTree(Canvas& c, int32_t stage) {
    const float tx = 490, ty = 486; // the trunk's foot in the picture
    Rng rng(0x7EEE + static_cast<uint64_t>(stage));
    const float health = stage / 5.0f;
    const Rgba bark = Mix(Rgba(90, 80, 74), Rgba(104, 74, 46), health);
    c.Line(tx, ty, tx, ty - 190, 70, bark);
    for (int k = 0; k < 7; ++k) {
        const float a = kPi * (1.1f + 0.8f * k / 6.0f);
        c.Line(tx, ty - 160, tx + std::cos(a) * 330, ty - 190 + std::sin(a) * 170, 22 - k, bark);
    }
    const Rgba leaves = Mix(Rgba(120, 116, 80), Rgba(46, 120, 44), health);
    const int clusters = 30 + stage * 14;
    for (int k = 0; k < clusters; ++k) {
        const float a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Unit());
        const float lx = tx + std::cos(a) * 400 * d, ly = 250 + std::sin(a) * 190 * d;
        if (ly > ty - 150) continue; // keep the trunk's foot and the meadow in sight
        c.FillEllipse(lx, ly, rng.Range(40, 70), rng.Range(30, 50),
                      WithAlpha(Shade(leaves, rng.Range(0.8f, 1.15f)), 235));
    }
    if (stage >= 4)
        for (int k = 0; k < stage * 20; ++k)
            c.FillEllipse(tx + rng.Range(-380, 380), rng.Range(80, 300), 4, 4,
                          Rgba(250, 200, 220, 230));
}

void PaintNet(Canvas& c, const ImageRecord& r, int32_t w, int32_t h) {
    const bool done = r.id == 66 || r.id == 67;
    const Rgba rope = done ? Rgba(176, 140, 90) : Rgba(140, 110, 70, 200);
    for (float x = 6; x < w - 4; x += 10)
        c.Line(x, 6, x + (done ? 0 : (static_cast<int>(x) % 3) * 4.0f), h - 6.0f, 1.5f, rope);
    for (float y = 6; y < h - 4; y += 10)
        if (done || static_cast<int>(y) % 20 != 16) c.Line(6, y, w - 6.0f, y, 1.5f, rope);
    c.FrameRect(2, 2, w - 2, h - 2, 3, Rgba(110, 76, 44));
}

void PaintPierHole(Canvas& c, int32_t w, int32_t h) {
    c.FillRect(2, 2, w - 2, h - 2, Rgba(40, 30, 20, 230));
    c.Line(2, h / 2.0f, w - 4.0f, h / 2.0f - 3, 3, Rgba(120, 86, 50));
}

// Exposed sand at low tide over the south-east beach, with pools left by the sea.
void PaintLowTide(Canvas& c) {
    Rng rng(0x71DE);
    for (int32_t y = 0; y < c.Height(); ++y)
        for (int32_t x = 0; x < c.Width(); ++x) {
            const float ix = x + 1180.0f, iy = y + 1538.0f;
            const Terrain t = TerrainAt(static_cast<int32_t>(ix), static_cast<int32_t>(iy));
            if (t == Terrain::Shallows || t == Terrain::DeepSea) {
                const float n = ValueNoise(ix, iy, 30, 91);
                c.Set(x, y, Rgba(196, 180, 136, static_cast<uint8_t>(120 + 100 * n)));
            }
        }
    for (int k = 0; k < 30; ++k)
        c.FillEllipse(rng.Range(400, 700), rng.Range(100, 480), rng.Range(6, 16), rng.Range(4, 10),
                      Rgba(110, 170, 190, 200));
}

Rgba ItemColour(int32_t item) {
    const uint32_t h = Hash32(static_cast<uint32_t>(item) * 2654435761u);
    return Rgba(static_cast<uint8_t>(90 + (h & 0x9F)), static_cast<uint8_t>(90 + ((h >> 8) & 0x9F)),
                static_cast<uint8_t>(90 + ((h >> 16) & 0x9F)));
}

// carrying.png: frame n shows item n.
void PaintItem(Canvas& c, TextRenderer& text, int32_t item, int32_t x0, int32_t y0, int32_t w,
               int32_t h) {
    const Rgba col = ItemColour(item);
    c.FillEllipse(x0 + w / 2.0f, y0 + h / 2.0f, w * 0.42f, h * 0.38f, Shade(col, 0.5f));
    c.FillEllipse(x0 + w / 2.0f, y0 + h / 2.0f, w * 0.36f, h * 0.32f, col);
    text.DrawCentred(c, Face::SansBold, 10, x0, y0, x0 + w, y0 + h, std::to_string(item),
                     Rgba(20, 20, 20, 230));
}

// Collection pieces and crabs: frame i of collectables_small.png is item 70 + i.
void PaintPiece(Canvas& c, TextRenderer& text, const ImageRecord& r, int32_t frame, int32_t x0,
                int32_t y0, int32_t w, int32_t h) {
    int32_t collection = frame / 12, piece = frame % 12;
    if (r.id == 11) collection = 2;
    if (r.id == 12) collection = 3;
    if (r.id >= 224 && r.id <= 227)
        collection = r.id == 224 ? 0 : r.id == 225 ? 1 : r.id == 226 ? 2 : 3;
    static const Rgba kKinds[5] = {
        {90, 190, 200}, {170, 176, 186}, {200, 170, 120}, {160, 120, 70}, {220, 80, 50}};
    const Rgba base = kKinds[std::min(collection, 4)];
    const Rgba rim = piece < 4   ? Rgba(170, 110, 60)
                     : piece < 8 ? Rgba(210, 210, 220)
                                 : Rgba(250, 210, 60);
    const float cx = x0 + w / 2.0f, cy = y0 + h / 2.0f;
    if (collection == 0) {
        c.FillEllipse(cx, cy, w * 0.4f, h * 0.3f, rim);
        c.FillEllipse(cx, cy, w * 0.34f, h * 0.24f, base);
    } else if (collection == 3) {
        FillRounded(c, cx - w * 0.15f, y0 + h * 0.1f, cx + w * 0.15f, y0 + h * 0.9f, 3, rim);
        FillRounded(c, cx - w * 0.1f, y0 + h * 0.14f, cx + w * 0.1f, y0 + h * 0.86f, 2, base);
    } else {
        FillRounded(c, x0 + w * 0.12f, y0 + h * 0.12f, x0 + w * 0.88f, y0 + h * 0.88f, 4, rim);
        FillRounded(c, x0 + w * 0.2f, y0 + h * 0.2f, x0 + w * 0.8f, y0 + h * 0.8f, 3, base);
    }
    if (w >= 24)
        text.DrawCentred(c, Face::SansBold, std::min(12, h / 3), x0, y0, x0 + w, y0 + h,
                         std::to_string(r.id == 261 ? 70 + frame : frame), Rgba(30, 30, 30, 230));
}

// ---------------------------------------------------------------------------------------------

Canvas Render(const ImageRecord& r, TextRenderer& text) {
    const Size f = SizeOf(r);
    const int32_t cols = Columns(r), rows = Rows(r), frames = cols * rows;
    const Motif motif = MotifOf(r);
    switch (motif) {
    case Motif::Villager:
        return PaintVillagerSheet(r.id);
    case Motif::Stream:
        return PaintStreamSection(r.id);
    case Motif::Tree: {
        Canvas c(f.w, f.h);
        PaintTree(c, r.id - 82);
        return c;
    }
    default:
        break;
    }
    Canvas c(f.w * cols, f.h * rows);
    if (motif == Motif::Background) {
        PaintBackground(c, r, text);
        return c;
    }
    if (motif == Motif::Hud) {
        PaintHud(c, text);
        return c;
    }
    if (motif == Motif::DialogTiles) {
        PaintDialogTiles(c, r, f.w, f.h);
        return c;
    }
    if (motif == Motif::LowTide) {
        PaintLowTide(c);
        return c;
    }
    for (int32_t frame = 0; frame < frames; ++frame) {
        const int32_t x0 = (frame % cols) * f.w, y0 = (frame / cols) * f.h;
        Canvas cell(f.w, f.h);
        switch (motif) {
        case Motif::Button:
            PaintButtonFrame(cell, text, r, frame, 0, 0, f.w, f.h);
            break;
        case Motif::Toggle:
            PaintToggleFrame(cell, r, frame, 0, 0, f.w, f.h);
            break;
        case Motif::Shadow:
            PaintShadow(cell, f.w, f.h);
            break;
        case Motif::Ring:
            PaintRing(cell, r, f.w, f.h);
            break;
        case Motif::Cloud:
            PaintCloud(cell, r);
            break;
        case Motif::Mask:
            PaintMask(cell, f.w, f.h);
            break;
        case Motif::Meter:
            PaintMeter(cell, r, f.w, f.h);
            break;
        case Motif::Net:
            PaintNet(cell, r, f.w, f.h);
            break;
        case Motif::PierHole:
            PaintPierHole(cell, f.w, f.h);
            break;
        case Motif::Items:
            PaintItem(cell, text, frame, 0, 0, f.w, f.h);
            break;
        case Motif::Pieces:
            PaintPiece(cell, text, r, frame, 0, 0, f.w, f.h);
            break;
        case Motif::Building:
            PaintBuildingFrame(cell, text, r, frame, 0, 0, f.w, f.h);
            break;
        case Motif::Lake:
            cell = PaintLakeFrame(r.id, frame, f.w, f.h);
            break;
        case Motif::Effect:
            PaintSpriteFrame(cell, text, r, frame, frames, 0, 0, f.w, f.h, true);
            break;
        default:
            PaintSpriteFrame(cell, text, r, frame, frames, 0, 0, f.w, f.h, false);
            break;
        }
        c.Draw(cell, x0, y0);
    }
    return c;
}

// The files the small profile writes: the cursors, a few buttons and frames, the loading
// screen, the HUD and the carried items.
constexpr int32_t kSmallPictures[] = {1, 2, 48, 131, 152, 153, 154, 179, 209, 257};

} // namespace

void WritePictures(Output& out) {
    std::vector<const ImageRecord*> jobs;
    std::set<std::string> seen;
    for (int32_t id = 0; id < kImageCount; ++id) {
        const ImageRecord* r = FindImageRecord(id);
        if (!r || !r->file) continue;
        // The overview's picture is made from the painting with the island's files.
        if (id == 174) continue;
        if (out.Small() && std::find(std::begin(kSmallPictures), std::end(kSmallPictures), id) ==
                               std::end(kSmallPictures))
            continue;
        // A file two records share is written once, in the layout of the record with more
        // frames (graves.png is a plain picture and a strip of four).
        if (!seen.insert(r->file).second) continue;
        if (id == 38) r = FindImageRecord(275);
        jobs.push_back(r);
    }

    // For people: every picture's first frame, small, on one sheet.
    constexpr int32_t kThumbW = 110, kThumbH = 84, kThumbColumns = 16;
    std::vector<Canvas> thumbs(jobs.size());
    const bool preview = !out.PreviewDir().empty();

    std::atomic<size_t> next{0};
    auto work = [&] {
        TextRenderer text;
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const ImageRecord& r = *jobs[i];
            const Canvas sheet = Render(r, text);
            if (preview) {
                const Size f = SizeOf(r);
                const int32_t fw = std::min(f.w, sheet.Width()), fh = std::min(f.h, sheet.Height());
                const float k = std::min({1.0f, static_cast<float>(kThumbW - 4) / fw,
                                          static_cast<float>(kThumbH - 16) / fh});
                Canvas t(kThumbW, kThumbH, Rgba(200, 200, 200));
                for (int32_t y = 0; y < kThumbH - 12; y += 8)
                    for (int32_t x = (y / 8) % 2 * 8; x < kThumbW; x += 16)
                        t.FillRect(x, y, x + 8, y + 8, Rgba(170, 170, 170));
                t.Draw(sheet.Crop(0, 0, fw, fh)
                           .Resized(std::max(1, static_cast<int32_t>(fw * k)),
                                    std::max(1, static_cast<int32_t>(fh * k))),
                       2, 2);
                t.FillRect(0, kThumbH - 12, kThumbW, kThumbH, Rgba(40, 40, 40));
                text.Draw(t, Face::Sans, 9, 2, kThumbH - 3, std::to_string(r.id) + " " + r.file,
                          Rgba(255, 255, 255));
                thumbs[i] = std::move(t);
            }
            if (r.piecesAcross > 0 && r.pieceSuffix) {
                // A tiled sheet: pieces named prefix, column, row, suffix.
                const int32_t pw = sheet.Width() / r.piecesAcross;
                const int32_t ph = sheet.Height() / std::max(1, r.piecesDown);
                for (int32_t row = 0; row < r.piecesDown; ++row) {
                    for (int32_t column = 0; column < r.piecesAcross; ++column) {
                        char name[128];
                        std::snprintf(name, sizeof(name), "%s%d%d%s", r.file, column, row,
                                      r.pieceSuffix);
                        out.Picture(out.ImagePath(name), sheet.Crop(column * pw, row * ph, pw, ph));
                    }
                }
            } else {
                out.Picture(out.ImagePath(r.file), sheet);
            }
        }
    };
    RunOnWorkers(work);
    if (preview && !thumbs.empty()) {
        const int32_t rows =
            static_cast<int32_t>((thumbs.size() + kThumbColumns - 1) / kThumbColumns);
        Canvas sheet(kThumbColumns * kThumbW, rows * kThumbH, Rgba(60, 60, 60));
        for (size_t i = 0; i < thumbs.size(); ++i)
            sheet.Draw(thumbs[i], static_cast<int32_t>(i % kThumbColumns) * kThumbW,
                       static_cast<int32_t>(i / kThumbColumns) * kThumbH);
        for (int32_t part = 0; part * 8 < rows; ++part)
            WritePng(out.PreviewDir() + "/pictures" + std::to_string(part) + ".png",
                     sheet.Crop(0, part * 8 * kThumbH, sheet.Width(),
                                std::min(8, rows - part * 8) * kThumbH),
                     false);
    }
}

} // namespace datagen
