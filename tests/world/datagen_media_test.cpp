// The generated pictures, font pictures and sounds: every file the image bank, the fonts, the
// sound bank and the music player name exists, loads through the program's own picture loader
// and font loader, and has the shape the code expects of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "datagen_test_data.h"
#include "engine/mwk_font.h"
#include "engine/mwk_image.h"
#include "engine/mwk_image_loader.h"
#include "game/game_fonts.h"
#include "game/image_bank.h"
#include "game/sound_bank.h"
#include "ids/image_ids.h"

namespace {

// Loads generated media from the data folders and tests properties the game's tables rely on.
// Pictures go through Decode, which reads the file and hands its bytes to the engine's decoder;
// the tests then take frame sizes from the image records and probe single pixels with AlphaAt and
// OpaqueNear. Fonts are loaded from a decoded picture and a glyph table, and the boxes they report
// are compared with the ink. Sounds are not decoded: their header bytes are read directly, and
// OggSamples finds a stream's length in its last page. A surface may be used only after the load
// result has been asserted.
std::unique_ptr<mwkSurface> Decode(const std::string& name, uint32_t* result) {
    std::vector<uint8_t> bytes;
    std::unique_ptr<mwkSurface> surface;
    if (!datatest::ReadFile(datatest::Path("images", name), &bytes)) {
        *result = kLoadBitmapNotFound;
        // The surface is null here, so callers assert the result before they dereference it.
        return surface;
    }
    *result = mwkDecodePicture(bytes.data(), bytes.size(), mwkIsPngName(name.c_str()), &surface);
    return surface;
}

// The alpha word of a pixel of an alpha surface (each pixel is an alpha word, then its colour).
int32_t AlphaAt(const mwkSurface& s, int32_t x, int32_t y) {
    const mwkKitSurface* a = s.GetAlphaSurface();
    // A surface without alpha and a point outside the picture both read as clear, so searches may
    // run over the edge without checks of their own.
    if (!a || x < 0 || y < 0 || x >= a->Width() || y >= a->Height()) return 0;
    // The pitch is in bytes and the pixels are 16-bit words, two to a pixel. With a pitch of 64
    // bytes, pixel (3, 2) has its alpha at word 2 * 32 + 3 * 2 = 70.
    return a->Pixels()[static_cast<size_t>(y) * (a->PitchBytes() / 2) + static_cast<size_t>(x) * 2];
}

// Some pixel within r of (x, y) is opaque.
bool OpaqueNear(const mwkSurface& s, int32_t x, int32_t y, int32_t r) {
    // The area is a square of side 2r + 1, not a circle: r = 4 looks at up to 81 pixels and stops
    // at the first opaque one.
    for (int32_t dy = -r; dy <= r; ++dy)
        for (int32_t dx = -r; dx <= r; ++dx)
            if (AlphaAt(s, x + dx, y + dy) > 0) return true;
    return false;
}

TEST(DatagenPictures, EveryImageRecordLoadsInItsFrameGrid) {
    for (int32_t id = 0; id < kImageCount; ++id) {
        const ImageRecord* r = FindImageRecord(id);
        ASSERT_NE(r, nullptr) << id;
        // Zero frames or rows in a record count as one, which also keeps the divisions below from
        // dividing by zero.
        const int32_t columns = std::max(1, r->framesAcross), rows = std::max(1, r->rows);
        int32_t width = 0, height = 0;
        if (r->piecesAcross > 0) {
            // A tiled sheet: equal pieces, each holding whole frames.
            int32_t pieceW = -1, pieceH = -1;
            for (int32_t py = 0; py < r->piecesDown; ++py) {
                for (int32_t px = 0; px < r->piecesAcross; ++px) {
                    // The column digit comes before the row digit in a piece's name, so piece 1
                    // across and 0 down ends in 10 before the suffix.
                    const std::string name = std::string(r->file) + std::to_string(px) +
                                             std::to_string(py) + r->pieceSuffix;
                    uint32_t result = 0;
                    const auto s = Decode(name, &result);
                    ASSERT_EQ(result, kLoadOk) << name;
                    EXPECT_TRUE(s->HasAlpha()) << name;
                    // The first piece sets the size that the others must match; -1 marks that none
                    // has been seen.
                    if (pieceW < 0) pieceW = s->GetWidth(), pieceH = s->GetHeight();
                    EXPECT_EQ(s->GetWidth(), pieceW) << name;
                    EXPECT_EQ(s->GetHeight(), pieceH) << name;
                }
            }
            width = pieceW * r->piecesAcross;
            height = pieceH * r->piecesDown;
            // A frame must not be cut by a seam between pieces. Two pieces 100 wide with 5 columns
            // give frames of 40: the total of 200 divides evenly, yet 100 % 40 = 20 would fail
            // here.
            EXPECT_EQ(pieceW % (width / columns), 0) << r->file;
            EXPECT_EQ(pieceH % (height / rows), 0) << r->file;
        } else {
            uint32_t result = 0;
            const auto s = Decode(r->file, &result);
            ASSERT_EQ(result, kLoadOk) << r->file;
            // Alpha must go with the name both ways: a PNG has it, and a picture of another type
            // has none.
            EXPECT_EQ(s->HasAlpha(), mwkIsPngName(r->file)) << r->file;
            width = s->GetWidth();
            height = s->GetHeight();
        }
        EXPECT_GT(width, 0) << r->file;
        // For a tiled sheet this tests the joined size, for a single file its own size.
        EXPECT_EQ(width % columns, 0) << r->file;
        EXPECT_EQ(height % rows, 0) << r->file;
    }
}

TEST(DatagenPictures, IslandTilesOverviewAndFullScreens) {
    // The island is 4 by 4 tiles of 512, which makes 2048 pixels each way; the column stands
    // before the row in the name.
    for (int32_t column = 0; column < 4; ++column) {
        for (int32_t row = 0; row < 4; ++row) {
            const std::string name =
                "MapX" + std::to_string(column) + "Y" + std::to_string(row) + ".jpg";
            uint32_t result = 0;
            const auto s = Decode(name, &result);
            ASSERT_EQ(result, kLoadOk) << name;
            EXPECT_EQ(s->GetWidth(), 512);
            EXPECT_EQ(s->GetHeight(), 512);
        }
    }
    for (const char* name : {"overview_bg.jpg", "loading.jpg", "qy2_boxshot.jpg", "main_UI_BG.png",
                             "image1_page1.jpg", "credits.jpg"}) {
        uint32_t result = 0;
        const auto s = Decode(name, &result);
        ASSERT_EQ(result, kLoadOk) << name;
        EXPECT_EQ(s->GetWidth(), 800) << name;
        EXPECT_EQ(s->GetHeight(), 600) << name;
    }
    // The island screen's frame leaves the island view open.
    uint32_t result = 0;
    // This picture has already passed its load assertion in the loop above, so its result isn't
    // tested again.
    const auto hud = Decode("main_UI_BG.png", &result);
    // The centre and two points near opposite corners of the view must be clear, while the two
    // points below, above and under the view, must be covered.
    EXPECT_EQ(AlphaAt(*hud, 400, 250), 0);
    EXPECT_EQ(AlphaAt(*hud, 8, 37), 0);
    EXPECT_EQ(AlphaAt(*hud, 789, 461), 0);
    EXPECT_GT(AlphaAt(*hud, 400, 20), 0);
    EXPECT_GT(AlphaAt(*hud, 100, 500), 0);
}

// Hit tests go by opaque pixels, so a sprite or effect shows only its subject: every frame of
// the island's pictures is clear at its four corners and opaque somewhere inside.
TEST(DatagenPictures, IslandPicturesShowTheirSubjectOnAClearGround) {
    const int32_t ids[] = {eImage_Carrying,
                           eImage_CollectablesSmall,
                           eImage_Butterflygreen,
                           eImage_Bird,
                           eImage_Frogstrip1,
                           eImage_Crabstrip1,
                           eImage_BeestriplargeFinal2,
                           eImage_Firestrip,
                           eImage_Smokestriplight,
                           eImage_Dust2,
                           eImage_Spray,
                           eImage_Footprints,
                           eImage_HutStates,
                           eImage_HospitalStates,
                           eImage_MapFoodbin,
                           eImage_Sciencelab,
                           eImage_Rosterbush,
                           eImage_Skelly,
                           eImage_NorthPierHoleEast,
                           eImage_UpperNetComplete,
                           eImage_LeiCenter,
                           eImage_Woodpile,
                           eImage_CollectingMausoleumIngame,
                           eImage_PuzzleCovers};
    for (const int32_t id : ids) {
        const ImageRecord* r = FindImageRecord(id);
        uint32_t result = 0;
        const auto s = Decode(r->file, &result);
        ASSERT_EQ(result, kLoadOk) << r->file;
        const int32_t columns = std::max(1, r->framesAcross), rows = std::max(1, r->rows);
        // Each of these pictures is one file, so the frame size comes straight from its width and
        // height.
        const int32_t fw = s->GetWidth() / columns, fh = s->GetHeight() / rows;
        // Building sheets end in the outlines stamped into the map, plain masks.
        const int32_t frames =
            id == eImage_HutStates || id == eImage_HospitalStates ? 4 : columns * rows;
        for (int32_t f = 0; f < frames; ++f) {
            // Frames run left to right, then down: with 4 columns, frame 6 is column 2 of row 1.
            const int32_t x0 = (f % columns) * fw, y0 = (f / columns) * fh;
            for (const auto& [x, y] : {std::pair{x0, y0},
                                       {x0 + fw - 1, y0},
                                       {x0, y0 + fh - 1},
                                       {x0 + fw - 1, y0 + fh - 1}})
                EXPECT_EQ(AlphaAt(*s, x, y), 0) << r->file << " frame " << f;
            // The search spreads from the frame's centre by half its shorter side, so a subject
            // with a gap in the middle still counts.
            EXPECT_TRUE(OpaqueNear(*s, x0 + fw / 2, y0 + fh / 2, std::min(fw, fh) / 2))
                << r->file << " frame " << f;
        }
    }
}

TEST(DatagenPictures, ButtonStripsShowThreeDifferentLooks) {
    int32_t strips = 0;
    for (int32_t id = 0; id < kImageCount; ++id) {
        const ImageRecord* r = FindImageRecord(id);
        // A button strip is told by its record alone: three frames across and a row count of zero.
        if (r->framesAcross != 3 || r->rows != 0) continue;
        ++strips;
        uint32_t result = 0;
        const auto s = Decode(r->file, &result);
        ASSERT_EQ(result, kLoadOk) << r->file;
        const mwkKitSurface* a = s->GetAlphaSurface();
        ASSERT_NE(a, nullptr) << r->file;
        const int32_t fw = a->Width() / 3, pitch = a->PitchBytes() / 2;
        // Copies one third of the strip, alpha and colour words alike, so two looks may differ in
        // either. A frame is fw * 2 words wide; with fw = 50, frame 2 starts at word 200 of each
        // row.
        auto frame = [&](int32_t n) {
            std::vector<uint16_t> words;
            for (int32_t y = 0; y < a->Height(); ++y)
                for (int32_t x = 0; x < fw * 2; ++x)
                    words.push_back(a->Pixels()[static_cast<size_t>(y) * pitch + n * fw * 2 + x]);
            return words;
        };
        EXPECT_NE(frame(0), frame(1)) << r->file;
        EXPECT_NE(frame(1), frame(2)) << r->file;
        // The third pair needs its own test: frames 0 and 2 could be equal though both differ from
        // frame 1.
        EXPECT_NE(frame(0), frame(2)) << r->file;
    }
    // The exact count catches a record that loses its three-frame shape, which the filter above
    // would otherwise skip in silence. Adding or removing a strip means changing it.
    EXPECT_EQ(strips, 35);
}

TEST(DatagenPictures, VillagerCellsHoldTheirAttachPoints) {
    // A body's feet lie on its anchor (28, h - 10), its neck at the attach point; a head's chin
    // lies on its anchor (20, 27).
    for (const char* name : {"male_bodies00.png", "female_bodies11.png"}) {
        uint32_t result = 0;
        const auto s = Decode(name, &result);
        ASSERT_EQ(result, kLoadOk) << name;
        // One piece holds 16 columns and 10 rows of bodies, so its height over 10 is the frame
        // height the anchor is measured from.
        const int32_t fw = s->GetWidth() / 16, fh = s->GetHeight() / 10;
        // Samples rows 0, 3, 6 and 9 but each column in them.
        for (int32_t row = 0; row < 10; row += 3) {
            for (int32_t column = 0; column < 16; ++column) {
                const int32_t x0 = column * fw, y0 = row * fh;
                EXPECT_TRUE(OpaqueNear(*s, x0 + 28, y0 + fh - 10, 4)) << name << " " << column;
                // The radius of 3 covers rows 14 to 20 of the frame, leaving room for necks that
                // sit a little higher or lower from pose to pose.
                EXPECT_TRUE(OpaqueNear(*s, x0 + 20, y0 + 17, 3)) << name << " " << column;
                // Nothing lies above the neck but the head, which is not on this sheet.
                EXPECT_FALSE(OpaqueNear(*s, x0 + 20, y0 + 4, 3)) << name << " " << column;
            }
        }
    }
    for (const char* name : {"male_heads00.png", "female_heads10.png"}) {
        uint32_t result = 0;
        const auto s = Decode(name, &result);
        ASSERT_EQ(result, kLoadOk) << name;
        const int32_t fw = s->GetWidth() / 8, fh = s->GetHeight() / 30;
        // Samples rows 0, 7, 14, 21 and 28.
        for (int32_t row = 0; row < 30; row += 7)
            for (int32_t column = 0; column < 8; ++column)
                EXPECT_TRUE(OpaqueNear(*s, column * fw + 20, row * fh + 25, 2))
                    << name << " " << column;
    }
}

TEST(DatagenPictures, FontGlyphsLieInTheirBoxes) {
    struct FontCase {
        const char* picture;
        const mwkGlyphRecord* table;
    };
    for (const FontCase& f : {FontCase{"mwkarialbold.png", kBoldFontGlyphs},
                              FontCase{"mwkZuzazad27.png", kCaptionFontGlyphs}}) {
        uint32_t result = 0;
        auto surface = Decode(f.picture, &result);
        ASSERT_EQ(result, kLoadOk) << f.picture;
        // The surface is moved into the font below, so this pointer is kept to go on reading its
        // pixels; it relies on the font holding the surface until the end of the loop body.
        const mwkSurface* picture = surface.get();
        // The load is given a copy of the records, so the shared glyph table stays as it is
        // whatever happens to the copy.
        std::vector<mwkGlyphRecord> table(f.table, f.table + kGameFontRecords);
        mwkFont font;
        ASSERT_TRUE(font.LoadFontPicture(std::move(surface), table.data(), 0)) << f.picture;
        // One flag per pixel, set for those covered by a glyph box. The boxes must all be known
        // before the pixels outside them can be judged, hence the second pass below.
        std::vector<bool> inside(static_cast<size_t>(picture->GetWidth()) * picture->GetHeight());
        for (int32_t i = 0; i < kGameFontGlyphs; ++i) {
            // The mask brings the code into 0 to 255 even if it is stored as a negative number:
            // -83 becomes 173.
            const int32_t code = table[i].code & 0xFF;
            mwkRect r;
            font.GetGlyphRect(code, &r);
            ASSERT_GE(r.left, 0) << f.picture << " " << code;
            // Right and bottom are exclusive, so a box may end exactly at the picture's edge.
            ASSERT_LE(r.right, picture->GetWidth()) << f.picture << " " << code;
            ASSERT_LE(r.bottom, picture->GetHeight()) << f.picture << " " << code;
            bool ink = false;
            for (int32_t y = r.top; y < r.bottom; ++y)
                for (int32_t x = r.left; x < r.right; ++x) {
                    inside[static_cast<size_t>(y) * picture->GetWidth() + x] = true;
                    ink = ink || AlphaAt(*picture, x, y) > 0;
                }
            // The space and the soft hyphen may be blank; every other glyph shows.
            if (code > 32 && code != 127 && code != 173) {
                EXPECT_TRUE(ink) << f.picture << " " << code;
            }
            // The space must be fully clear, which is stricter than the exemption above; codes 127
            // and 173 may go either way.
            if (code == 32) {
                EXPECT_FALSE(ink) << f.picture;
            }
        }
        // Nothing lies outside the glyphs' boxes.
        for (int32_t y = 0; y < picture->GetHeight(); ++y) {
            for (int32_t x = 0; x < picture->GetWidth(); ++x) {
                if (inside[static_cast<size_t>(y) * picture->GetWidth() + x]) continue;
                ASSERT_EQ(AlphaAt(*picture, x, y), 0) << f.picture << " (" << x << ", " << y << ")";
            }
        }
    }
}

// The granule position of the last Ogg page: the number of samples in the stream.
int64_t OggSamples(const std::vector<uint8_t>& b) {
    // Searches backwards from the last place where a 27-byte page header fits. Offset 0 is not
    // looked at, so a stream with one page, or a file under 27 bytes, gives 0.
    for (size_t i = b.size() >= 27 ? b.size() - 27 : 0; i > 0; --i) {
        if (std::memcmp(&b[i], "OggS", 4) == 0) {
            // The position is 8 little-endian bytes at offset 6 of the page, so it is built from
            // the top byte down: 10 27 followed by six zeros gives 0x2710, or 10000.
            int64_t g = 0;
            for (int k = 7; k >= 0; --k)
                g = (g << 8) | b[i + 6 + static_cast<size_t>(k)];
            return g;
        }
    }
    // Zero means no later page was found; the test of the Ogg sounds asks for more than that.
    return 0;
}

TEST(DatagenSounds, EverySoundBankFileAndMusicTrack) {
    for (int32_t id = 0; id < eSound_Count; ++id) {
        const SoundRow* row = FindSoundRow(id);
        ASSERT_NE(row, nullptr) << id;
        std::vector<uint8_t> b;
        ASSERT_TRUE(datatest::ReadFile(datatest::Path("sounds", row->file), &b)) << row->file;
        const std::string name = row->file;
        // The length test comes first so that size() - 4 can't wrap round on a short name.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) {
            // The plain WAV layout is expected: a 44-byte header with the data length at 40 and
            // the samples right after it.
            ASSERT_GE(b.size(), 44u) << name;
            EXPECT_EQ(std::memcmp(&b[0], "RIFF", 4), 0) << name;
            EXPECT_EQ(std::memcmp(&b[8], "WAVEfmt ", 8), 0) << name;
            EXPECT_EQ(b[20] | b[21] << 8, 1) << name;  // PCM
            EXPECT_EQ(b[34] | b[35] << 8, 16) << name; // 16-bit
            // The data must run to the end of the file, so no further chunk may follow the
            // samples. The last sample is therefore the file's last two bytes.
            EXPECT_EQ(datatest::Le32(b, 40), b.size() - 44) << name;
            // Every sound may be played looped: its end runs on into its start without a click.
            const int16_t first = static_cast<int16_t>(b[44] | b[45] << 8);
            const int16_t last = static_cast<int16_t>(b[b.size() - 2] | b[b.size() - 1] << 8);
            // Both samples are widened to int before the subtraction, so even the largest step,
            // 65535, doesn't overflow.
            EXPECT_LT(std::abs(first - last), 2000) << name;
        } else {
            ASSERT_GE(b.size(), 64u) << name;
            EXPECT_EQ(std::memcmp(&b[0], "OggS", 4), 0) << name;
            // The first page has a 27-byte header and one length byte for its single packet, which
            // puts the Vorbis identification packet at 28.
            EXPECT_EQ(std::memcmp(&b[28], "\x01vorbis", 7), 0) << name;
            EXPECT_GT(OggSamples(b), 0) << name;
        }
    }
    for (const char* track : {"menu.ogg", "song1.ogg", "song2.ogg", "song3.ogg", "song4.ogg"}) {
        std::vector<uint8_t> b;
        ASSERT_TRUE(datatest::ReadFile(datatest::Path("sounds", track), &b)) << track;
        // Within that packet the sample rate follows 7 bytes of type and name, 4 of version and 1
        // of channels, so it lies at 12.
        const int32_t rate = static_cast<int32_t>(datatest::Le32(b, 28 + 12));
        ASSERT_GT(rate, 0) << track;
        // The last page's sample count over the rate gives the playing time: 441000 samples at
        // 44100 are 10 seconds, the lowest length accepted.
        const double seconds = static_cast<double>(OggSamples(b)) / rate;
        EXPECT_GE(seconds, 10.0) << track;
        EXPECT_LE(seconds, 15.0) << track;
    }
}

} // namespace
