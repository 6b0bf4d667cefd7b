// The cost of showing one 800 x 600 RGB565 frame through the SDL backend: the copy into the
// streaming texture and the present, without the frame wait. CI runs it with
// SDL_VIDEODRIVER=dummy (the software renderer); on a desktop it measures the real one.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/sdl/sdl_window_system.h"

namespace {

void BM_PresentFrame(benchmark::State& state) {
    plat::SdlWindowSystem system;
    std::string error;
    if (!system.Open(plat::VideoConfig{}, nullptr, &error)) {
        state.SkipWithError(("the window could not be opened: " + error).c_str());
        return;
    }
    std::vector<uint16_t> pixels(800 * 600);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    const plat::FrameView frame{pixels.data(), 800, 600, 800 * 2};
    for (auto _ : state) {
        system.Present(frame);
        pixels[0] ^= 1; // a different frame each time
    }
    state.SetLabel(system.RendererName());
    state.SetItemsProcessed(state.iterations());
    system.Close();
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
