// Loading picture files: the surface kind by name, the decoded pixels, the log lines, and
// damaged files that must come back as empty pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "display_test_support.h"
#include "engine/mwk_image.h"
#include "engine/mwk_image_loader.h"
#include "image_test_files.h"
#include "support/load_cost.h"

using namespace testimg;
using testpix::GetAlpha;
using testpix::GetColour;

namespace {

// Drops the low 3 bits of red and blue and the low 2 of green. So (7, 3, 7) becomes 0, and (200,
// 100, 50) becomes 25, 25 and 6, packed as 0xCB26.
constexpr uint16_t To565(int r, int g, int b) {
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

// A 3 x 2 picture with every alpha from opaque to clear and colours whose low bits are lost.
const std::vector<Rgba> kSix = {{255, 0, 0, 255}, {0, 255, 0, 128},  {0, 0, 255, 0},
                                {7, 3, 7, 255},   {200, 100, 50, 1}, {255, 255, 255, 255}};

using ImageLoader = ImagesFolder;

// The surface has alpha when the name ends in "png" in upper or lower case, with or without a dot
// right before it: "b.apng" counts, while "ng" is too short.
TEST_F(ImageLoader, TheNameDecidesTheSurfaceKind) {
    ASSERT_TRUE(WritePng(Path("a.PNG"), 3, 2, kSix));
    // Every name gets the same PNG bytes, so a difference between the cases can come only from the
    // name.
    for (const char* name : {"a.png", "a.Png", "b.apng", "ng", "a.jpg", "ab.pnG"})
        WriteBytes(Path(name), ReadBytes(Path("a.PNG")));
    struct Case {
        const char* name;
        bool alpha;
    };
    for (const Case& c :
         {Case{"a.PNG", true}, Case{"a.png", true}, Case{"a.Png", true}, Case{"b.apng", true},
          Case{"ab.pnG", true}, Case{"ng", false}, Case{"a.jpg", false}}) {
        mwkImage image(c.name);
        EXPECT_EQ(image.HasAlpha(), c.alpha) << c.name;
        EXPECT_EQ(image.GetWidth(), 3) << c.name << ": the bytes decide the decoder";
        EXPECT_EQ(image.GetHeight(), 2) << c.name;
        mwkSurface* s = image.GetSurface();
        ASSERT_NE(s, nullptr);
        // A surface has either the alpha or the plain kind, never both, so callers must pick the
        // getter that matches HasAlpha.
        EXPECT_EQ(s->GetAlphaSurface() != nullptr, c.alpha) << c.name;
        EXPECT_EQ(s->GetPlainSurface() != nullptr, !c.alpha) << c.name;
    }
}

TEST_F(ImageLoader, PngPixelsBecomeAlphaThenColourWords) {
    struct Case {
        PngKind kind;
        const char* what;
    };
    // The four files store the same six pixels in different layouts, so palette lookup, 16-bit
    // reduction and interlacing must all end in the same words.
    for (const Case& c : {Case{PngKind::Rgba, "rgba"}, Case{PngKind::Palette, "palette + tRNS"},
                          Case{PngKind::Rgba16, "16-bit"}, Case{PngKind::Interlaced, "adam7"}}) {
        ASSERT_TRUE(WritePng(Path("six.png"), 3, 2, kSix, c.kind)) << c.what;
        mwkImage image("six.png");
        mwkKitSurface* a = image.GetSurface()->GetAlphaSurface();
        ASSERT_NE(a, nullptr) << c.what;
        ASSERT_EQ(a->Width(), 3) << c.what;
        for (int i = 0; i < 6; ++i) {
            const Rgba& p = kSix[static_cast<size_t>(i)];
            // Alpha and colour are stored independently, with no premultiplying: the pixel (0, 0,
            // 255, 0) is fully clear and still keeps its blue, 0x001F.
            EXPECT_EQ(GetAlpha(*a, i % 3, i / 3), p.a) << c.what << " pixel " << i;
            EXPECT_EQ(GetColour(*a, i % 3, i / 3), To565(p.r, p.g, p.b)) << c.what << " " << i;
        }
    }
    // Grey and RGB pictures are opaque; a plain surface keeps the colour and drops the alpha.
    const std::vector<Rgba> grey = {{9, 9, 9, 255}, {250, 250, 250, 40}};
    ASSERT_TRUE(WritePng(Path("grey.png"), 2, 1, grey, PngKind::Gray));
    mwkImage g("grey.png");
    // The second pixel was given alpha 40, but a grey file without an alpha channel cannot hold
    // it, so the loader fills in 255.
    EXPECT_EQ(GetAlpha(*g.GetSurface()->GetAlphaSurface(), 1, 0), 255);
    EXPECT_EQ(GetColour(*g.GetSurface()->GetAlphaSurface(), 1, 0), To565(250, 250, 250));
    ASSERT_TRUE(WritePng(Path("ga.png"), 2, 1, grey, PngKind::GrayAlpha));
    mwkImage ga("ga.png");
    EXPECT_EQ(GetAlpha(*ga.GetSurface()->GetAlphaSurface(), 1, 0), 40);
    // The name does not end in "png", so the grey and alpha bytes go to a plain surface.
    WriteBytes(Path("plain.bin"), ReadBytes(Path("ga.png")));
    mwkImage plain("plain.bin");
    EXPECT_EQ(testpix::Get(*plain.GetSurface()->GetPlainSurface(), 1, 0), To565(250, 250, 250));
}

TEST_F(ImageLoader, JpegLoadsIntoAPlainSurfaceOrAnOpaqueAlphaOne) {
    // Flat 8 x 8 blocks survive the DCT at quality 100 within a step or two of each channel.
    std::vector<Rgba> pixels(16 * 8);
    for (int i = 0; i < 16 * 8; ++i)
        pixels[static_cast<size_t>(i)] =
            (i % 16) < 8 ? Rgba{200, 40, 120, 255} : Rgba{16, 16, 16, 255};
    // Expanding 565 back leaves the low bits 0, which alone can cost 7 in red and blue and 3 in
    // green. The limits of 10 and 6 therefore leave 3 for the JPEG coding itself.
    auto near = [](uint16_t got, int r, int g, int b) {
        const int gr = (got >> 11) << 3, gg = ((got >> 5) & 63) << 2, gb = (got & 31) << 3;
        return std::abs(gr - r) <= 10 && std::abs(gg - g) <= 6 && std::abs(gb - b) <= 10;
    };
    struct Case {
        bool gray, progressive;
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        ASSERT_TRUE(WriteJpeg(Path("bg.jpg"), 16, 8, pixels, c.gray, c.progressive));
        mwkImage image("bg.jpg");
        ASSERT_FALSE(image.HasAlpha());
        ASSERT_EQ(image.GetWidth(), 16);
        ASSERT_EQ(image.GetHeight(), 8);
        const mwkKitSurface& s = *image.GetSurface()->GetPlainSurface();
        // The grey file is expected to show 200 in all three channels, the red value of the left
        // block.
        const int r = c.gray ? 200 : 200, g = c.gray ? 200 : 40, b = c.gray ? 200 : 120;
        // The samples at x 3 and x 12 lie inside the two 8 x 8 blocks, away from the edge between
        // them.
        EXPECT_TRUE(near(testpix::Get(s, 3, 4), r, g, b)) << std::hex << testpix::Get(s, 3, 4);
        EXPECT_TRUE(near(testpix::Get(s, 12, 4), 16, 16, 16)) << std::hex << testpix::Get(s, 12, 4);
    }
    // JPEG has no alpha, so under a name ending in "png" the loader has to fill the alpha words
    // with 255, or the picture would be invisible.
    WriteBytes(Path("jpeg.png"), ReadBytes(Path("bg.jpg")));
    mwkImage alpha("jpeg.png");
    ASSERT_TRUE(alpha.HasAlpha());
    EXPECT_EQ(GetAlpha(*alpha.GetSurface()->GetAlphaSurface(), 0, 0), 255);
}

TEST_F(ImageLoader, ASuccessfulLoadWritesTheNameAndSuccessWithAnEmptyLine) {
    ASSERT_TRUE(WriteSolidPng(Path("ok.png"), 2, 2, {1, 2, 3, 255}));
    mwkImage image("ok.png");
    EXPECT_EQ(Log(), " Loading Graphic -> ok.png\n - Success!\n\n");
}

TEST_F(ImageLoader, FilesThatDoNotLoadAreLoggedAndGiveEmptyPictures) {
    ASSERT_TRUE(WritePng(Path("good.png"), 3, 2, kSix));
    const std::vector<uint8_t> png = ReadBytes(Path("good.png"));
    std::vector<Rgba> big(64 * 64, Rgba{1, 2, 3, 255});
    ASSERT_TRUE(WriteJpeg(Path("good.jpg"), 64, 64, big));
    const std::vector<uint8_t> jpeg = ReadBytes(Path("good.jpg"));
    // A PNG whose header claims a 16384 x 16384 picture, with its header's CRC made right.
    std::vector<uint8_t> huge = png;
    // Width and height are big-endian at offsets 16 and 20 of a PNG. Setting only the third byte,
    // to 0x40, gives 0x00004000 = 16384 for both.
    for (int i = 0; i < 4; ++i)
        huge[16 + i] = huge[20 + i] = static_cast<uint8_t>(i == 2 ? 0x40 : 0);
    // A chunk's CRC covers its type and data, here 4 + 13 = 17 bytes from offset 12, and is stored
    // right behind them at offset 29. With the old CRC the file would count as damaged and the
    // size limit would not be tested.
    const uLong crc = crc32(0, huge.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    std::vector<uint8_t> flipped = png;
    flipped[flipped.size() / 2] ^= 0xFF;
    const std::string invalid = "  - Error: INVALIDBITMAP: The bitmap file could not be parsed.";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string errorLine;
    };
    // The last 12 bytes of a PNG are its IEND chunk, so "noend.png" has all its pixel data and is
    // still refused. Only "huge.png" expects the other code, since its header is well formed and
    // just too large.
    const Case cases[] = {
        {"missing.png", {}, "  - Error: BITMAPNOTFOUND: The specified bitmap could not be found"},
        {"empty.png", {}, invalid},
        {"half.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), invalid},
        {"noend.png", std::vector<uint8_t>(png.begin(), png.end() - 12), invalid},
        {"flipped.png", flipped, invalid},
        {"half.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), invalid},
        {"head.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40), invalid},
        {"text.jpg", {'h', 'e', 'l', 'l', 'o'}, invalid},
        {"huge.png", huge, "  - Error: 8007000e"},
    };
    for (const Case& c : cases) {
        // The missing file must not be created: an empty file is found and then fails to parse,
        // which logs a different error.
        if (std::string(c.name) != "missing.png") WriteBytes(Path(c.name), c.bytes);
        ClearLog();
        mwkImage image(c.name);
        EXPECT_EQ(image.GetWidth(), 0) << c.name;
        EXPECT_EQ(image.GetHeight(), 0) << c.name;
        ASSERT_NE(image.GetSurface(), nullptr) << c.name;
        // Even a failed load gives a surface of the kind the name asks for, so code that relies on
        // HasAlpha needs no special case for it.
        EXPECT_EQ(image.HasAlpha(), mwkIsPngName(c.name)) << c.name << ": kind kept";
        EXPECT_EQ(Log(),
                  " Loading Graphic -> " + std::string(c.name) + "\n" + c.errorLine + "\n \n")
            << c.name;
    }
    // Nothing to show, nothing drawn.
    mwkImage none("missing.png");
    EXPECT_FALSE(none.IsOpaqueAt(0, 0));
}

// A chunk of the given type and data with its CRC; the length field says declaredLength.
std::vector<uint8_t> PngChunk(const char* type, const std::vector<uint8_t>& data,
                              uint32_t declaredLength) {
    // The 12 extra bytes are the length, the type and the CRC, 4 bytes each.
    std::vector<uint8_t> out(12 + data.size());
    std::memcpy(out.data() + 4, type, 4);
    // An empty vector may return a null data pointer, which memcpy must not be given even for 0
    // bytes; IEND is such a chunk.
    if (!data.empty()) std::memcpy(out.data() + 8, data.data(), data.size());
    const uLong crc = crc32(0, out.data() + 4, static_cast<uInt>(4 + data.size()));
    for (int i = 0; i < 4; ++i) {
        // Only the length field uses the declared value. The CRC is placed after the bytes really
        // present, so a chunk can claim far more than it holds.
        out[i] = static_cast<uint8_t>(declaredLength >> (24 - 8 * i));
        out[8 + data.size() + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    }
    return out;
}

// The signature and the header of a w x h 8-bit RGBA picture.
std::vector<uint8_t> PngStart(uint32_t w, uint32_t h) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The last three header bytes stay 0: deflate compression, the standard filters and no
    // interlacing.
    std::vector<uint8_t> head(13, 0);
    for (int i = 0; i < 4; ++i) {
        head[i] = static_cast<uint8_t>(w >> (24 - 8 * i));
        head[4 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
    }
    head[8] = 8; // bits per sample
    head[9] = 6; // RGBA
    const std::vector<uint8_t> ihdr = PngChunk("IHDR", head, 13);
    out.insert(out.end(), ihdr.begin(), ihdr.end());
    return out;
}

TEST_F(ImageLoader, AMetadataChunkPastTheChunkLimitIsRefusedAtOnce) {
    // 57 bytes: the header, then a text or metadata chunk that claims a gigabyte and holds 12.
    for (const char* type : {"iTXt", "zTXt", "tEXt", "pCAL", "sCAL", "sPLT"}) {
        std::vector<uint8_t> bytes = PngStart(1, 1);
        const std::vector<uint8_t> chunk =
            PngChunk(type, std::vector<uint8_t>(12, 'a'), testsupport::kHugeDeclaredBytes);
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        // The signature is 8 bytes, the header chunk 12 + 13 = 25 and the text chunk 12 + 12 = 24.
        ASSERT_EQ(bytes.size(), 57u);
        WriteBytes(Path("meta.png"), bytes);
        ClearLog();
        // The picture is loaded in a child process so that its cost is measured apart from the
        // test's own. The child closes the log before it returns, so that its lines are written
        // out when the test reads them.
        const testsupport::LoadCost cost = testsupport::CostInChild([] {
            mwkImage image("meta.png");
            CloseLog(GetLog());
            return image.GetSurface() && image.GetWidth() == 0 && image.HasAlpha();
        });
        EXPECT_TRUE(testsupport::Cheap(cost, 1)) << type;
        EXPECT_EQ(Log(), " Loading Graphic -> meta.png\n"
                         "  - Error: INVALIDBITMAP: The bitmap file could not be parsed.\n \n")
            << type;
    }
}

TEST_F(ImageLoader, TextThatInflatesToMegabytesIsNotKept) {
    // A 1 x 1 picture after four compressed text chunks of 8 KB, each inflating to 8 MB.
    const std::vector<uint8_t> zeros(8000000, 0);
    std::vector<uint8_t> packed(compressBound(zeros.size()));
    uLongf packedSize = packed.size();
    // packedSize goes in as the room available and comes out as the bytes used, so only that many
    // are copied into the chunk.
    ASSERT_EQ(compress2(packed.data(), &packedSize, zeros.data(), zeros.size(), 9), Z_OK);
    // A zTXt chunk starts with its keyword, a 0 that ends it, and a 0 for the deflate method; the
    // compressed text follows.
    std::vector<uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    text.insert(text.end(), packed.begin(), packed.begin() + static_cast<long>(packedSize));
    std::vector<uint8_t> bytes = PngStart(1, 1);
    for (int i = 0; i < 4; ++i) {
        const std::vector<uint8_t> chunk =
            PngChunk("zTXt", text, static_cast<uint32_t>(text.size()));
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
    const uint8_t row[5] = {0, 10, 20, 30, 255}; // no filter, then one pixel
    std::vector<uint8_t> data(compressBound(sizeof(row)));
    uLongf dataSize = data.size();
    ASSERT_EQ(compress2(data.data(), &dataSize, row, sizeof(row), 9), Z_OK);
    // compressBound gave an upper limit; without the cut, unused bytes would end up inside the
    // IDAT chunk.
    data.resize(dataSize);
    for (const std::vector<uint8_t>& chunk :
         {PngChunk("IDAT", data, static_cast<uint32_t>(data.size())), PngChunk("IEND", {}, 0)})
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    // The file stays under 40 KB although its texts inflate to 32 MB together, so a loader that
    // kept them would show it in the cost.
    ASSERT_LT(bytes.size(), 40000u);
    WriteBytes(Path("talkative.png"), bytes);
    const testsupport::LoadCost cost = testsupport::CostInChild([] {
        mwkImage image("talkative.png");
        // Here the picture itself must still load with the right colour: the text is dropped, not
        // taken as a reason to refuse the file.
        return image.GetWidth() == 1 &&
               GetColour(*image.GetSurface()->GetAlphaSurface(), 0, 0) == To565(10, 20, 30);
    });
    EXPECT_TRUE(testsupport::Cheap(cost, 1));
}

// A JPEG's bytes up to its first scan's header and a few bytes of its data, with the frame's
// size changed to w x h.
std::vector<uint8_t> JpegHeadClaiming(const std::vector<uint8_t>& jpeg, int w, int h) {
    std::vector<uint8_t> out = jpeg;
    // Starts behind the 2-byte start marker and walks from segment to segment. Each is 0xFF, a
    // marker byte and a 2-byte length that counts itself but not the marker, hence the step of 2 +
    // length. The bound keeps the reads up to i + 8 inside the file.
    for (size_t i = 2; i + 9 < out.size() && out[i] == 0xFF;) {
        const size_t length = out[i + 2] << 8 | out[i + 3];
        // 0xC0 is a baseline frame and 0xC2 a progressive one; the test uses both. The height
        // comes before the width, high byte first, so 8192 is written as 0x20, 0x00.
        if (out[i + 1] == 0xC0 || out[i + 1] == 0xC2) { // the frame: length, precision, h, w
            out[i + 5] = static_cast<uint8_t>(h >> 8), out[i + 6] = static_cast<uint8_t>(h);
            out[i + 7] = static_cast<uint8_t>(w >> 8), out[i + 8] = static_cast<uint8_t>(w);
        } else if (out[i + 1] == 0xDA) { // the first scan
            // Keeps the scan header and 4 bytes behind it, enough to start decoding but far too
            // little for the claimed size.
            out.resize(i + 2 + length + 4);
            return out;
        }
        i += 2 + length;
    }
    // No scan was found; the test asserts that the result is not empty, so this cannot pass
    // unnoticed.
    return {};
}

TEST_F(ImageLoader, APictureClaimingMorePixelsThanItsFileHoldsIsRefusedAtOnce) {
    // Each claims 8192 x 2048 pixels, the most a picture may have, in fewer than 700 bytes.
    std::vector<uint8_t> png = PngStart(8192, 2048);
    // The IDAT chunk claims 0x1000 = 4096 bytes but holds only the 2-byte zlib header, so the file
    // ends before the first pixel.
    const std::vector<uint8_t> idat = {0, 0, 0x10, 0, 'I', 'D', 'A', 'T', 0x78, 0x9C};
    png.insert(png.end(), idat.begin(), idat.end());
    const std::vector<Rgba> pixels(16 * 16, Rgba{10, 20, 30, 255});
    ASSERT_TRUE(WriteJpeg(Path("base.jpg"), 16, 16, pixels));
    // The last argument makes this file progressive. Such a picture is built up over several
    // scans, so it is tested apart from the baseline one.
    ASSERT_TRUE(WriteJpeg(Path("steps.jpg"), 16, 16, pixels, false, true));
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"claims.png", png},
        {"claims.jpg", JpegHeadClaiming(ReadBytes(Path("base.jpg")), 8192, 2048)},
        {"claims-progressive.jpg", JpegHeadClaiming(ReadBytes(Path("steps.jpg")), 8192, 2048)},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.name;
        ASSERT_LT(c.bytes.size(), 700u) << c.name;
        WriteBytes(Path(c.name), c.bytes);
        ClearLog();
        const testsupport::LoadCost cost = testsupport::CostInChild([&c] {
            mwkImage image(c.name);
            CloseLog(GetLog());
            return image.GetSurface() && image.GetWidth() == 0;
        });
        EXPECT_TRUE(testsupport::Cheap(cost, 1)) << c.name;
        EXPECT_EQ(Log(),
                  " Loading Graphic -> " + std::string(c.name) +
                      "\n  - Error: INVALIDBITMAP: The bitmap file could not be parsed.\n \n")
            << c.name;
    }
}

TEST_F(ImageLoader, AFileLargerThanAnyPictureIsRefusedUnread) {
    ASSERT_TRUE(WriteSolidPng(Path("big.png"), 2, 2, {1, 2, 3, 255}));
    // The file begins as a valid 2 x 2 PNG, so its content gives no cause for an error; only its
    // length can.
    ASSERT_TRUE(testsupport::GrowSparse(Path("big.png")));
    const testsupport::LoadCost cost = testsupport::CostInChild([] {
        mwkImage image("big.png");
        CloseLog(GetLog());
        return image.GetSurface() && image.GetWidth() == 0;
    });
    EXPECT_TRUE(testsupport::Cheap(cost, 1));
    // This is the same code as for a header with too large a size, not the one for a file that
    // cannot be parsed.
    EXPECT_EQ(Log(), " Loading Graphic -> big.png\n  - Error: 8007000e\n \n");
}

TEST_F(ImageLoader, AnEmptyNameIsAnEmptyPictureWithoutALogLine) {
    mwkImage image("");
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_FALSE(image.HasAlpha());
    // The cast picks the constructor that takes a name; a bare nullptr would also fit the one that
    // takes a surface pointer.
    mwkImage none(static_cast<const char*>(nullptr));
    EXPECT_EQ(none.GetWidth(), 0);
    EXPECT_EQ(Log(), "");
}

TEST_F(ImageLoader, FileExistsInImagesAsksTheImagesFolder) {
    ASSERT_TRUE(WriteSolidPng(Path("here.png"), 1, 1, {0, 0, 0, 255}));
    EXPECT_TRUE(FileExistsInImages("here.png"));
    EXPECT_FALSE(FileExistsInImages("Here.png")) << "names are case-sensitive";
    EXPECT_FALSE(FileExistsInImages("gone.png"));
    EXPECT_FALSE(FileExistsInImages("")) << "the folder itself is no picture";
}

TEST_F(ImageLoader, StripsLoadTheirPictureOrTheirPiecesByColumnThenRow) {
    ASSERT_TRUE(WriteSolidPng(Path("strip.png"), 640, 100, {9, 9, 9, 255}));
    // 8 columns and 1 row over 640 x 100 pixels make frames of 80 x 100.
    mwkFrameStrip strip("strip.png", 8, 1);
    EXPECT_EQ(strip.GetFrameWidth(), 80);
    EXPECT_EQ(strip.GetFrameHeight(), 100);

    // Pieces "p<column><row>.png" of 2 x 1 pieces, 8 columns and 2 rows of 128 x 128 frames;
    // each piece in its own colour to tell which one a cell selects.
    ASSERT_TRUE(WriteSolidPng(Path("p00.png"), 512, 256, {255, 0, 0, 255}));
    ASSERT_TRUE(WriteSolidPng(Path("p10.png"), 512, 256, {0, 0, 255, 255}));
    ClearLog();
    // The numbers are the columns and rows of pieces, then those of frames. Two pieces of 512 make
    // 1024 pixels for 8 columns, and 256 pixels hold 2 rows, so a frame is 128 x 128.
    mwkFrameStrip sheet("p", ".png", 2, 1, 8, 2);
    EXPECT_EQ(Log(), " Loading Graphic -> p00.png\n - Success!\n\n"
                     " Loading Graphic -> p10.png\n - Success!\n\n");
    EXPECT_EQ(sheet.GetFrameWidth(), 128);
    mwkRect r;
    // Each piece holds 4 of the 8 columns, so column 5 is column 1 of the second piece, and the
    // rect is relative to that piece. The call also selects the piece that GetSurface returns, so
    // it has to come first.
    EXPECT_EQ(*sheet.GetCellRect(5, 1, &r), mwkRect(128, 128, 256, 256));
    EXPECT_EQ(GetColour(*sheet.GetSurface()->GetAlphaSurface(), 0, 0), 0x001F);
    // Asking for a cell of the first piece switches the surface back, from blue to red.
    sheet.GetCellRect(1, 0, &r);
    EXPECT_EQ(GetColour(*sheet.GetSurface()->GetAlphaSurface(), 0, 0), 0xF800);

    // Rows of pieces: "%d%d" is the column, then the row.
    ASSERT_TRUE(WriteSolidPng(Path("q00.png"), 4, 4, {255, 0, 0, 255}));
    ASSERT_TRUE(WriteSolidPng(Path("q01.png"), 4, 4, {0, 255, 0, 255}));
    mwkFrameStrip tall("q", ".png", 1, 2, 1, 2);
    tall.GetCellRect(0, 1, &r);
    EXPECT_EQ(GetColour(*tall.GetSurface()->GetAlphaSurface(), 0, 0), 0x07E0);
}

TEST_F(ImageLoader, AnAssembledStripWithAMissingPieceIsEmpty) {
    ASSERT_TRUE(WriteSolidPng(Path("m00.png"), 512, 256, {255, 0, 0, 255}));
    mwkFrameStrip sheet("m", ".png", 2, 1, 8, 2); // m10.png is missing
    EXPECT_EQ(sheet.GetFrameWidth(), 0);
    mwkRect r;
    // Frame 0 lies on the piece that did load and frame 5 on the missing one, yet both are empty:
    // one missing piece empties the whole strip. Frame 15 is the last of the 8 x 2.
    for (int n : {0, 5, 15}) {
        EXPECT_EQ(*sheet.GetFrameRect(n, &r), mwkRect()) << n;
        EXPECT_FALSE(sheet.IsFrameOpaqueAt(n, 1, 1)) << n;
    }
}

TEST(ImageDecode, RandomDamageNeverBreaksTheDecoder) {
    // Every single-byte change and every cut of a small PNG and JPEG: each either decodes to
    // the right size or gives an empty surface, and nothing reads outside the buffers.
    TempDir dir;
    std::vector<Rgba> pixels(12 * 10);
    // The factors give each channel its own pattern, and the casts wrap at 256, so the files hold
    // varied data for the damage to hit.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Rgba{static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13),
                         static_cast<uint8_t>(i * 29), static_cast<uint8_t>(i * 3)};
    ASSERT_TRUE(WritePng(dir / "a.png", 12, 10, pixels, PngKind::Interlaced));
    ASSERT_TRUE(WriteJpeg(dir / "a.jpg", 12, 10, pixels, false, true));
    for (const char* name : {"a.png", "a.jpg"}) {
        const std::vector<uint8_t> good = ReadBytes(dir / name);
        // Damaged bytes may still decode, so both results are accepted, but each has its rule: the
        // full 12 x 10 on success, width 0 on failure, and a surface of the requested kind either
        // way.
        auto check = [&](const std::vector<uint8_t>& bytes, bool alpha) {
            std::unique_ptr<mwkSurface> s;
            const uint32_t result = mwkDecodePicture(bytes.data(), bytes.size(), alpha, &s);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->HasAlpha(), alpha);
            if (result == kLoadOk) {
                EXPECT_EQ(s->GetWidth(), 12);
                EXPECT_EQ(s->GetHeight(), 10);
            } else {
                EXPECT_EQ(s->GetWidth(), 0);
            }
        };
        // The cuts begin with no bytes at all. As the length grows by 3 it is even and odd in
        // turn, so the alpha and plain kinds alternate.
        for (size_t cut = 0; cut < good.size(); cut += 3)
            check(std::vector<uint8_t>(good.begin(), good.begin() + cut), cut % 2 == 0);
        for (size_t i = 0; i < good.size(); ++i) {
            std::vector<uint8_t> bad = good;
            // The mask changes with the position, 0x55 for byte 0 and 0x56 for byte 1, so
            // different bits are flipped along the file.
            bad[i] ^= static_cast<uint8_t>(0x55 + i);
            check(bad, i % 2 == 0);
        }
    }
}

} // namespace
