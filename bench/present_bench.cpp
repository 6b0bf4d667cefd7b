// The cost of showing one 800 x 600 RGB565 frame through the SDL backend, without the frame
// wait. One run per renderer the backend can choose, per output size, 800 x 600 (the window)
// and 1600 x 1200 (a full screen that scales the picture up), and per change: every row of the
// frame, or one pixel (an idle screen; the software renderer's window is sent the changed rows
// only). Under a virtual X display (xvfb-run) it measures the X11 path, under
// SDL_VIDEODRIVER=dummy only the software renderer exists; the label names the renderer.
// BM_Convert is the frame's conversion into the texture's pixels alone, under each of its
// forms, with a frame copy of the same size as its floor.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/rgb565_convert.h"
#include "platform/sdl/sdl_window_system.h"

namespace {

void BM_Present(benchmark::State& state) {
    const auto preference = static_cast<plat::RendererPreference>(state.range(0));
    const int outputWidth = static_cast<int>(state.range(1));
    const bool everyRow = state.range(2) != 0;
    const int outputHeight = outputWidth * 3 / 4;
    plat::SdlWindowSystem system;
    system.SetRendererPreference(preference);
    std::string error;
    if (!system.Open(plat::VideoConfig{}, nullptr, &error)) {
        state.SkipWithError(("the window could not be opened: " + error).c_str());
        return;
    }
    const std::string name = system.RendererName();
    if (preference == plat::RendererPreference::kAccelerated && name == "software") {
        state.SkipWithError("no accelerated renderer here");
        return;
    }
    // A window of the full screen's size shows the same scaled picture as full screen does.
    SDL_Window* window = SDL_GetWindowFromID(system.WindowId());
    SDL_SetWindowSize(window, outputWidth, outputHeight);
    system.PumpPending();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window), &w, &h);
    if (w != outputWidth || h != outputHeight) {
        state.SkipWithError("the window could not take the size");
        return;
    }
    // Two frames that differ in every row, shown in turn, or one that changes a pixel.
    std::vector<uint16_t> pixels(2 * 800 * 600);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    const plat::FrameView frames[2] = {{pixels.data(), 800, 600, 800 * 2},
                                       {pixels.data() + 800 * 600, 800, 600, 800 * 2}};
    int shown = 0;
    for (auto _ : state) {
        system.Present(frames[shown]);
        if (everyRow)
            shown ^= 1;
        else
            pixels[0] ^= 1;
    }
    state.SetLabel(name + " " + std::to_string(w) + "x" + std::to_string(h));
    state.SetItemsProcessed(state.iterations());
    system.Close();
}
BENCHMARK(BM_Present)
    ->ArgNames({"renderer", "width", "every_row"})
    ->ArgsProduct({{static_cast<int>(plat::RendererPreference::kAccelerated),
                    static_cast<int>(plat::RendererPreference::kSoftware)},
                   {800, 1600},
                   {1, 0}})
    ->MeasureProcessCPUTime() // a GL driver that rasterises on the processor has its own threads
    ->Unit(benchmark::kMicrosecond);

// One 800 x 600 frame converted under form range(0): 0 plain loop, 1 SSE2, 2 AVX2; 3 a memcpy
// of the 32-bit frame, the memory's floor.
void BM_Convert(benchmark::State& state) {
    const int form = static_cast<int>(state.range(0));
    const auto path = static_cast<plat::ConvertPath>(form);
    if (form < 3 && !plat::ConvertPathRuns(path)) {
        state.SkipWithError("this processor does not run the form");
        return;
    }
    std::vector<uint16_t> pixels(800 * 600);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    std::vector<uint32_t> texture(800 * 600), copy(800 * 600, 1);
    const plat::ConvertPath saved =
        plat::SetConvertPath(form < 3 ? path : plat::ConvertPath::kScalar);
    for (auto _ : state) {
        if (form < 3)
            plat::ConvertRgb565ToXrgb8888(pixels.data(), 800 * 2, texture.data(), 800 * 4, 800,
                                          600);
        else
            std::memcpy(texture.data(), copy.data(), copy.size() * 4);
        benchmark::ClobberMemory();
    }
    plat::SetConvertPath(saved);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Convert)->ArgName("form")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
