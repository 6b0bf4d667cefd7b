#include "platform/sdl/rgb565_convert.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl_test_process_reset.h"

namespace {

using plat::ConvertPath;

// Every 5:6:5 value comes out as SDL's own conversion makes it under every form of the
// conversion, so the picture on the screen is the one SDL showed before the frame was converted
// here; rows of widths that leave each form a short end, and pitches past the row, are kept.
TEST(Rgb565Convert, EveryValueMatchesSdlsConversionUnderEveryFormAndPitchesAreKept) {
    constexpr int kW = 256, kH = 256;
    std::vector<uint16_t> src(kW * kH + 3 * kH); // rows of kW + 3 pixels
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW + 3; ++x)
            src[y * (kW + 3) + x] = static_cast<uint16_t>(x < kW ? y * kW + x : 0x1234);
    const int srcPitch = (kW + 3) * 2;
    std::vector<uint32_t> want(kW * kH);
    ASSERT_EQ(SDL_ConvertPixels(kW, kH, SDL_PIXELFORMAT_RGB565, src.data(), srcPitch,
                                SDL_PIXELFORMAT_ARGB8888, want.data(), kW * 4),
              0)
        << SDL_GetError();
    const ConvertPath saved = plat::SetConvertPath(ConvertPath::kScalar);
    for (ConvertPath path : {ConvertPath::kScalar, ConvertPath::kSse2, ConvertPath::kAvx2}) {
        if (!plat::ConvertPathRuns(path)) continue;
        plat::SetConvertPath(path);
        for (int w : {kW, kW - 1, kW - 9, 23, 15, 7, 1}) {
            SCOPED_TRACE("form " + std::to_string(static_cast<int>(path)) + ", width " +
                         std::to_string(w));
            // The rows are converted from the left edge; what lies past them stays.
            std::vector<uint32_t> got(kW * kH + kH, 0xDEADBEEF);
            plat::ConvertRgb565ToXrgb8888(src.data(), srcPitch, got.data(), (kW + 1) * 4, w, kH);
            int wrong = 0;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < w; ++x)
                    if (got[y * (kW + 1) + x] != want[y * kW + x] && ++wrong < 5)
                        ADD_FAILURE()
                            << std::hex << "0x" << y * kW + x << ": " << got[y * (kW + 1) + x]
                            << " against SDL's " << want[y * kW + x];
                for (int x = w; x <= kW; ++x)
                    if (got[y * (kW + 1) + x] != 0xDEADBEEFu && ++wrong < 5)
                        ADD_FAILURE() << "written past row " << y << " at " << x;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
    plat::SetConvertPath(saved);
}

TEST(Rgb565Convert, TheProcessResetLeavesTheChoiceToTheNextConversion) {
    ConvertPath fastest = ConvertPath::kScalar;
    for (ConvertPath path : {ConvertPath::kSse2, ConvertPath::kAvx2})
        if (plat::ConvertPathRuns(path)) fastest = path;
    plat::SetConvertPath(ConvertPath::kScalar);
    ResetSdlAndPlatformProcessState();
    EXPECT_EQ(plat::SetConvertPath(ConvertPath::kScalar), fastest);
    ResetSdlAndPlatformProcessState();
}

} // namespace
