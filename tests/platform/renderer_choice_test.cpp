#include "platform/sdl/renderer_choice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/sdl/rgb565_convert.h"
#include "temp_dir.h"

namespace {

using plat::RendererChoice;

TEST(RendererChoice, SoftwareRasterisersAndMissingRenderersGoToTheSoftwareRenderer) {
    constexpr uint32_t kAccel = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    struct Case {
        const char* name;
        uint32_t flags;
        const char* gl;
        bool named;
        RendererChoice want;
    };
    const Case cases[] = {
        {"opengl", kAccel, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false,
         RendererChoice::kAccelerated},
        {"opengl", kAccel, "llvmpipe (LLVM 15.0.6, 256 bits)", false, RendererChoice::kSoftware},
        {"opengles2", kAccel, "softpipe", false, RendererChoice::kSoftware},
        {"opengl", kAccel, "Mesa DRI swrast", false, RendererChoice::kSoftware},
        {"opengles", kAccel, "Software Rasterizer", false, RendererChoice::kSoftware},
        // A GL driver that gives no name keeps its renderer; only GL renderers are asked.
        {"opengl", kAccel, "", false, RendererChoice::kAccelerated},
        {"metal", kAccel, "llvmpipe", false, RendererChoice::kAccelerated},
        {"", 0, "", false, RendererChoice::kSoftware},
        {"software", SDL_RENDERER_SOFTWARE, "", false, RendererChoice::kSoftware},
        {"opengl", SDL_RENDERER_TARGETTEXTURE, "Intel(R) UHD Graphics 620", false,
         RendererChoice::kSoftware},
        // Asked for by name (SDL_RENDER_DRIVER): kept, except SDL's software renderer, which
        // always goes the software way.
        {"opengl", kAccel, "llvmpipe (LLVM 15.0.6, 256 bits)", true, RendererChoice::kAccelerated},
        {"software", SDL_RENDERER_SOFTWARE, "", true, RendererChoice::kSoftware},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::ChooseRenderer(c.name, c.flags, c.gl, c.named), c.want)
            << c.name << " / " << c.gl << " / named " << c.named;
}

TEST(RendererChoice, AGpuIsSeenByItsDeviceNodes) {
    struct Case {
        std::vector<std::string> files; // made under the device folder
        bool gpu;
    };
    const Case cases[] = {
        {{}, false},
        {{"dri/card0"}, false}, // a display controller alone draws nothing
        {{"dri/card0", "dri/renderD128"}, true},
        {{"nvidiactl"}, true},
        {{"null", "zero"}, false},
    };
    for (const Case& c : cases) {
        TempDir dev;
        for (const std::string& file : c.files) {
            std::filesystem::create_directories(std::filesystem::path(dev / file).parent_path());
            std::ofstream(dev / file).put('x');
        }
        EXPECT_EQ(plat::MachineHasGpu(dev.path()), c.gpu) << c.files.size() << " files";
    }
    EXPECT_FALSE(plat::MachineHasGpu("/nonexistent"));
}

TEST(RendererChoice, WindowlessDriversCountOnlyWhenAskedForByName) {
    EXPECT_TRUE(plat::IsWindowlessVideoDriver("offscreen"));
    EXPECT_TRUE(plat::IsWindowlessVideoDriver("dummy"));
    EXPECT_FALSE(plat::IsWindowlessVideoDriver("x11"));
    EXPECT_FALSE(plat::IsWindowlessVideoDriver("wayland"));
    EXPECT_TRUE(plat::VideoDriverNamed("dummy", "dummy"));
    EXPECT_TRUE(plat::VideoDriverNamed("wayland,Offscreen", "offscreen"));
    EXPECT_FALSE(plat::VideoDriverNamed("x11", "offscreen"));
    EXPECT_FALSE(plat::VideoDriverNamed("", "offscreen"));
    EXPECT_FALSE(plat::VideoDriverNamed(nullptr, "offscreen"));
}

// Every 5:6:5 value comes out as SDL's own conversion makes it, so the picture on the screen
// is the one SDL showed before the frame was converted here.
TEST(Rgb565Convert, EveryValueMatchesSdlsConversionAndPitchesAreKept) {
    constexpr int kW = 256, kH = 256;
    std::vector<uint16_t> src(kW * kH + 3 * kH); // rows of kW + 3 pixels
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW + 3; ++x)
            src[y * (kW + 3) + x] = static_cast<uint16_t>(x < kW ? y * kW + x : 0x1234);
    const int srcPitch = (kW + 3) * 2;
    std::vector<uint32_t> want(kW * kH), got(kW * kH + kH, 0xDEADBEEF);
    ASSERT_EQ(SDL_ConvertPixels(kW, kH, SDL_PIXELFORMAT_RGB565, src.data(), srcPitch,
                                SDL_PIXELFORMAT_ARGB8888, want.data(), kW * 4),
              0)
        << SDL_GetError();
    plat::ConvertRgb565ToXrgb8888(src.data(), srcPitch, got.data(), (kW + 1) * 4, kW, kH);
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x)
            if (got[y * (kW + 1) + x] != want[y * kW + x] && ++wrong < 5)
                ADD_FAILURE() << std::hex << "0x" << y * kW + x << ": " << got[y * (kW + 1) + x]
                              << " against SDL's " << want[y * kW + x];
        EXPECT_EQ(got[y * (kW + 1) + kW], 0xDEADBEEFu) << "the gap after row " << y;
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
