#include "platform/sdl/shown_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/rgb565_convert.h"

namespace {

using plat::RowBand;

// A 5 x 6 frame with rows of 7 pixels (the source pitch), into a destination whose rows hold
// 6 words: the first update writes every row, a second of the same frame none, and the rows
// changed since come out as bands, touching rows merged.
TEST(ShownFrame, ConvertsOnlyTheRowsThatChangedAndAnswersThemAsBands) {
    constexpr int kW = 5, kH = 6, kSrcPitch = 7, kDstPitch = 6;
    std::vector<uint16_t> src(kSrcPitch * kH);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<uint16_t>(i * 2654435761u >> 13);
    std::vector<uint32_t> dst(kDstPitch * kH, 0xDEADBEEF);
    auto expected = [&] {
        std::vector<uint32_t> want(kDstPitch * kH, 0xDEADBEEF);
        plat::ConvertRgb565ToXrgb8888(src.data(), kSrcPitch * 2, want.data(), kDstPitch * 4, kW,
                                      kH);
        return want;
    };
    plat::ShownFrame shown;
    auto update = [&] {
        return shown.Update(src.data(), kSrcPitch * 2, dst.data(), kDstPitch * 4, kW, kH);
    };

    EXPECT_EQ(update(), (std::vector<RowBand>{{0, kH}}));
    EXPECT_EQ(dst, expected()); // the word past each row untouched
    EXPECT_TRUE(update().empty());

    src[1 * kSrcPitch + 4] ^= 1; // a row's last pixel
    src[2 * kSrcPitch + 0] ^= 0x8000;
    src[4 * kSrcPitch + 2] ^= 0x0400;
    src[3 * kSrcPitch + 5] ^= 1; // past the row's width: not part of the picture
    EXPECT_EQ(update(), (std::vector<RowBand>{{1, 2}, {4, 1}}));
    EXPECT_EQ(dst, expected());

    // The window lost what it showed: all of it again, though nothing changed.
    dst.assign(dst.size(), 0xDEADBEEF);
    shown.Forget();
    EXPECT_EQ(update(), (std::vector<RowBand>{{0, kH}}));
    EXPECT_EQ(dst, expected());
    // A frame of another size is not compared with the one before.
    EXPECT_EQ(shown.Update(src.data(), kSrcPitch * 2, dst.data(), kDstPitch * 4, kW, kH - 1),
              (std::vector<RowBand>{{0, kH - 1}}));
}

} // namespace
