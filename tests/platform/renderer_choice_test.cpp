/*
 * Runs ChooseRenderer over a table of renderer names, SDL flags, GL renderer strings and whether
 * the user named the renderer, and compares its choice. No window or renderer is created, so the
 * result does not depend on the machine.
 */
#include "platform/sdl/renderer_choice.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using plat::RendererChoice;

TEST(RendererChoice, SoftwareRasterisersAndMissingRenderersGoToTheSoftwareRenderer) {
    // The normal flags of a usable renderer. The Intel row drops the accelerated bit and must go
    // to software even though its GL name is a real graphics chip.
    constexpr uint32_t kAccel = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    struct Case {
        const char* name;
        uint32_t flags;
        const char* gl;
        bool named;
        RendererChoice want;
    };
    // The AMD row also contains "LLVM" yet stays accelerated, so matching that word alone would
    // turn away real hardware; "llvmpipe" has to match as a whole.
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

} // namespace
