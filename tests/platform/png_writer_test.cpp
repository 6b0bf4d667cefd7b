/*
 * Writes tiny 5:6:5 frames with WritePng and reads them back through libpng, so the pixels are
 * checked as a PNG reader sees them. Frames or paths that cannot be written must give a failure,
 * and the refused frames must leave no file behind.
 */
#include "platform/headless/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <sys/stat.h>
#include <vector>

#include "temp_dir.h"

namespace {

// Uses libpng's simplified reading in its fixed order: begin fills in the size, the format is
// chosen, and only then can PNG_IMAGE_SIZE tell how many bytes finish will write. Any failure
// gives an empty vector and leaves width and height untouched.
std::vector<uint8_t> ReadRgb(const std::string& path, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return rgb;
}

TEST(PngWriter, WidensChannelsByBitReplication) {
    TempDir dir;
    // Two rows of three pixels in rows of four (the fourth is padding).
    const uint16_t pixels[] = {
        0xF800, 0x07E0, 0x001F, 0xAAAA, // pure red, green, blue
        0x0000, 0xFFFF, 0x8410, 0x5555, // black, white, r=16 g=32 b=16
    };
    // The pitch is in bytes: four pixels of two bytes make 8, although only three are shown.
    const plat::FrameView frame{pixels, 3, 2, 8};
    std::string error;
    ASSERT_TRUE(plat::WritePng(dir / "shot.png", frame, &error)) << error;
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = ReadRgb(dir / "shot.png", &w, &h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // The top bits refill the low ones: red 16 gives 16*8 + 16/4 = 132, green 32 gives 32*4 +
    // 32/16 = 130, and a full 31 gives 248 + 7 = 255.
    const std::vector<uint8_t> expected = {
        255, 0, 0, 0,   255, 0,   0,   0,   255, //
        0,   0, 0, 255, 255, 255, 132, 130, 132, // 16 -> 10000100, 32 -> 10000010
    };
    EXPECT_EQ(rgb, expected);
}

TEST(PngWriter, FailsWithoutLeavingAFile) {
    TempDir dir;
    const uint16_t pixel = 0;
    std::string error;
    EXPECT_FALSE(
        plat::WritePng(dir / "missing/shot.png", plat::FrameView{&pixel, 1, 1, 2}, &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(plat::WritePng(dir / "empty.png", plat::FrameView{}, &error));
    EXPECT_FALSE(error.empty());
    // Two pixels need 4 bytes but the pitch is 2, so the row does not fit and must be refused.
    EXPECT_FALSE(plat::WritePng(dir / "narrow.png", plat::FrameView{&pixel, 2, 1, 2}, &error));
    struct stat st {};
    EXPECT_NE(stat((dir / "empty.png").c_str(), &st), 0);
    EXPECT_NE(stat((dir / "narrow.png").c_str(), &st), 0);
}

} // namespace
