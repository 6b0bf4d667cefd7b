// Our blitters against SDL's closest surface operations on RGB565 surfaces of the same size.
// Each kind runs at the area widths of its argument: 256 (a 256 x 256 area) and the narrow
// widths of glyphs and small sprites (areas 16 rows high). Each iteration runs both sides a
// batch of times (one call for a large area, enough calls to outlast the clock's own cost for
// a small one) and reports the average time of one call of each (ours_us, sdl_us) and their
// ratio (ours/sdl) as counters, with the floor of the drawn area: a memcpy of its rows onto the
// same screen (memcpy_us). BM_BlendForms runs each of our blending loops under each of its
// forms.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/mwk_blend.h"
#include "engine/mwk_display.h"
#include "engine/mwk_image.h"
#include "engine/mwk_surface.h"
#include "platform/platform.h"

namespace {

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kPicW = 256, kPicH = 256;

// The same picture in both worlds: colours and an alpha that is part clear, part opaque and part
// in between, as sprites are.
struct Picture {
    uint32_t seed = 12345;
    uint32_t Next() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    }
    uint16_t colour[kPicH][kPicW];
    uint8_t alpha[kPicH][kPicW];
    Picture() {
        for (int y = 0; y < kPicH; ++y)
            for (int x = 0; x < kPicW; ++x) {
                colour[y][x] = static_cast<uint16_t>(Next());
                const uint32_t r = Next() % 4;
                alpha[y][x] = r == 0 ? 0 : r == 1 ? 255 : static_cast<uint8_t>(Next());
            }
    }
};

const Picture& ThePicture() {
    static const Picture p;
    return p;
}

void Fill(mwkKitSurface& s, bool withAlpha) {
    const Picture& p = ThePicture();
    mwkSurfaceLock lock;
    s.Lock(&lock);
    for (int y = 0; y < lock.height; ++y) {
        uint16_t* row = lock.pixels + y * (lock.pitchBytes / 2);
        for (int x = 0; x < lock.width; ++x) {
            if (withAlpha) {
                row[2 * x] = p.alpha[y % kPicH][x % kPicW];
                row[2 * x + 1] = p.colour[y % kPicH][x % kPicW];
            } else {
                row[x] = p.colour[y % kPicH][x % kPicW];
            }
        }
    }
    s.Unlock();
}

SDL_Surface* Sdl565(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565);
    const Picture& p = ThePicture();
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = p.colour[y % kPicH][x % kPicW];
    }
    SDL_UnlockSurface(s);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    return s;
}

// SDL keeps per-pixel alpha only in 32-bit surfaces.
SDL_Surface* SdlArgb(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    const Picture& p = ThePicture();
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const uint16_t c = p.colour[y % kPicH][x % kPicW];
            const uint32_t r = (c >> 11) << 3, g = ((c >> 5) & 63) << 2, b = (c & 31) << 3;
            row[x] = uint32_t{p.alpha[y % kPicH][x % kPicW]} << 24 | r << 16 | g << 8 | b;
        }
    }
    SDL_UnlockSurface(s);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

struct SdlDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SdlDeleter>;

// The floor of a blit of w x h pixels: its rows copied onto a screen of the same size.
struct Floor {
    int w, h;
    std::vector<uint16_t> from = std::vector<uint16_t>(static_cast<size_t>(w) * h, 0x1234);
    std::vector<uint16_t> screen = std::vector<uint16_t>(static_cast<size_t>(kScreenW) * kScreenH);
    void operator()() {
        for (int y = 0; y < h; ++y)
            std::memcpy(&screen[static_cast<size_t>(y + 50) * kScreenW + 50],
                        &from[static_cast<size_t>(y) * w], static_cast<size_t>(w) * 2);
    }
};

// The area of a width argument: 256 x 256 for the large case, else the width 16 rows high.
struct Area {
    int w, h;
    explicit Area(const benchmark::State& state)
        : w(static_cast<int>(state.range(0))), h(w >= kPicW ? kPicH : 16) {}
};

template <typename Ours, typename Theirs>
void RunPair(benchmark::State& state, Ours ours, Theirs theirs, int areaW, int areaH) {
    using Clock = std::chrono::steady_clock;
    Floor floor{areaW, areaH};
    // About 16K pixels a batch.
    const int batch = std::max(1, 16384 / (areaW * areaH));
    double oursNs = 0, sdlNs = 0, floorNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i)
            ours();
        const auto t1 = Clock::now();
        for (int i = 0; i < batch; ++i)
            theirs();
        const auto t2 = Clock::now();
        for (int i = 0; i < batch; ++i)
            floor();
        const auto t3 = Clock::now();
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        sdlNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        floorNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
        benchmark::ClobberMemory();
    }
    const double n = static_cast<double>(state.iterations()) * batch;
    state.counters["ours_us"] = oursNs / n / 1000.0;
    state.counters["sdl_us"] = sdlNs / n / 1000.0;
    state.counters["memcpy_us"] = floorNs / n / 1000.0;
    state.counters["ours/sdl"] = sdlNs > 0 ? oursNs / sdlNs : 0.0;
    state.SetItemsProcessed(state.iterations() * batch * areaW * areaH);
}

template <typename Ours, typename Theirs>
void RunPair(benchmark::State& state, Ours ours, Theirs theirs, const Area& a) {
    RunPair(state, ours, theirs, a.w, a.h);
}

struct Targets {
    mwkKitSurface ourScreen{kScreenW, kScreenH};
    SdlSurface sdlScreen{Sdl565(kScreenW, kScreenH)};
    Targets() { Fill(ourScreen, false); }
};

void BM_PlainBlit(benchmark::State& state) {
    const Area a(state);
    Targets t;
    mwkKitSurface pic(a.w, a.h);
    Fill(pic, false);
    SdlSurface sdlPic(Sdl565(a.w, a.h));
    const mwkRect src(0, 0, a.w, a.h);
    RunPair(
        state, [&] { t.ourScreen.Blit(100, 100, pic, src); },
        [&] {
            SDL_Rect d{100, 100, 0, 0};
            SDL_BlitSurface(sdlPic.get(), nullptr, t.sdlScreen.get(), &d);
        },
        a);
}

void BM_AlphaBlit(benchmark::State& state) {
    const Area a(state);
    Targets t;
    mwkKitSurface pic(a.w, a.h, mwkKitSurface::eAlpha);
    Fill(pic, true);
    SdlSurface sdlPic(SdlArgb(a.w, a.h));
    const mwkRect src(0, 0, a.w, a.h);
    RunPair(
        state, [&] { t.ourScreen.AlphaBlit(100, 100, pic, src); },
        [&] {
            SDL_Rect d{100, 100, 0, 0};
            SDL_BlitSurface(sdlPic.get(), nullptr, t.sdlScreen.get(), &d);
        },
        a);
}

void BM_UniformOpacityBlit(benchmark::State& state) {
    const Area a(state);
    Targets t;
    mwkKitSurface pic(a.w, a.h);
    Fill(pic, false);
    SdlSurface sdlPic(Sdl565(a.w, a.h));
    SDL_SetSurfaceBlendMode(sdlPic.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(sdlPic.get(), 100); // 128 would take SDL's special halving path
    const mwkRect src(0, 0, a.w, a.h);
    RunPair(
        state, [&] { t.ourScreen.Blit(100, 100, pic, src, 100); },
        [&] {
            SDL_Rect d{100, 100, 0, 0};
            SDL_BlitSurface(sdlPic.get(), nullptr, t.sdlScreen.get(), &d);
        },
        a);
}

void BM_AlphaBlitWithOpacity(benchmark::State& state) {
    const Area a(state);
    Targets t;
    mwkKitSurface pic(a.w, a.h, mwkKitSurface::eAlpha);
    Fill(pic, true);
    SdlSurface sdlPic(SdlArgb(a.w, a.h));
    SDL_SetSurfaceAlphaMod(sdlPic.get(), 128);
    const mwkRect src(0, 0, a.w, a.h);
    RunPair(
        state, [&] { t.ourScreen.AlphaBlit(100, 100, pic, src, 128); },
        [&] {
            SDL_Rect d{100, 100, 0, 0};
            SDL_BlitSurface(sdlPic.get(), nullptr, t.sdlScreen.get(), &d);
        },
        a);
}

// Nearest pixel in both: 256 x 256 stretched to 400 x 300, and a narrow area drawn from a
// picture a third larger, as a child's figure is shrunk.
struct StretchAreas {
    int srcW, srcH, dstW, dstH;
    explicit StretchAreas(const Area& a)
        : srcW(a.w >= kPicW ? kPicW : a.w + (a.w + 2) / 3), srcH(a.w >= kPicW ? kPicH : 21),
          dstW(a.w >= kPicW ? 400 : a.w), dstH(a.w >= kPicW ? 300 : a.h) {}
};

void BM_StretchedBlit(benchmark::State& state) {
    const StretchAreas s(Area{state});
    Targets t;
    mwkKitSurface pic(s.srcW, s.srcH);
    Fill(pic, false);
    SdlSurface sdlPic(Sdl565(s.srcW, s.srcH));
    const mwkRect src(0, 0, s.srcW, s.srcH), dst(50, 50, 50 + s.dstW, 50 + s.dstH);
    RunPair(
        state, [&] { t.ourScreen.StretchBlit(dst, pic, src); },
        [&] {
            SDL_Rect d{50, 50, s.dstW, s.dstH};
            SDL_BlitScaled(sdlPic.get(), nullptr, t.sdlScreen.get(), &d);
        },
        s.dstW, s.dstH);
}

void BM_AlphaStretchedBlit(benchmark::State& state) {
    const StretchAreas s(Area{state});
    Targets t;
    mwkKitSurface pic(s.srcW, s.srcH, mwkKitSurface::eAlpha);
    Fill(pic, true);
    SdlSurface sdlPic(SdlArgb(s.srcW, s.srcH));
    SDL_SetSurfaceAlphaMod(sdlPic.get(), 200);
    const mwkRect src(0, 0, s.srcW, s.srcH), dst(50, 50, 50 + s.dstW, 50 + s.dstH);
    RunPair(
        state, [&] { t.ourScreen.AlphaStretchBlit(dst, pic, src, 200); },
        [&] {
            SDL_Rect d{50, 50, s.dstW, s.dstH};
            SDL_BlitScaled(sdlPic.get(), nullptr, t.sdlScreen.get(), &d);
        },
        s.dstW, s.dstH);
}

void BM_Fill(benchmark::State& state) {
    const Area a(state);
    Targets t;
    const mwkRect area(100, 100, 100 + a.w, 100 + a.h);
    RunPair(
        state, [&] { t.ourScreen.FillRect(area, 0x336699); },
        [&] {
            SDL_Rect r{100, 100, a.w, a.h};
            SDL_FillRect(t.sdlScreen.get(), &r, SDL_MapRGB(t.sdlScreen->format, 0x99, 0x66, 0x33));
        },
        a);
}

// SDL has no blended fill on surfaces: its closest is a blit of a one-colour surface at an
// alpha modulation.
void BM_FillWithOpacity(benchmark::State& state) {
    const Area a(state);
    Targets t;
    SdlSurface solid(SDL_CreateRGBSurfaceWithFormat(0, a.w, a.h, 16, SDL_PIXELFORMAT_RGB565));
    SDL_FillRect(solid.get(), nullptr, SDL_MapRGB(solid->format, 0x99, 0x66, 0x33));
    SDL_SetSurfaceBlendMode(solid.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(solid.get(), 64);
    const mwkRect area(100, 100, 100 + a.w, 100 + a.h);
    RunPair(
        state, [&] { t.ourScreen.FillRect(area, 0x336699, 64); },
        [&] {
            SDL_Rect d{100, 100, 0, 0};
            SDL_BlitSurface(solid.get(), nullptr, t.sdlScreen.get(), &d);
        },
        a);
}

// The display's tinted blit against SDL's colour modulation of an alpha picture.
void BM_TintedBlit(benchmark::State& state) {
    const Area a(state);
    plat::SetWindowSystem(nullptr);
    mwkDisplay display(kScreenW, kScreenH);
    Fill(display.GetBackBuffer(), false);
    auto surface = std::make_unique<mwkSurface>(a.w, a.h, true);
    Fill(*surface->GetAlphaSurface(), true);
    mwkImage image(std::move(surface));
    SdlSurface sdlScreen(Sdl565(kScreenW, kScreenH));
    SdlSurface sdlPic(SdlArgb(a.w, a.h));
    SDL_SetSurfaceColorMod(sdlPic.get(), 255, 128, 64);
    SDL_SetSurfaceAlphaMod(sdlPic.get(), 200);
    const mwkRect src(0, 0, a.w, a.h);
    RunPair(
        state,
        [&] { display.DrawPartTinted(&image, 100, 100, &src, mwkColor(255, 128, 64, 128), 0.8f); },
        [&] {
            SDL_Rect d{100, 100, 0, 0};
            SDL_BlitSurface(sdlPic.get(), nullptr, sdlScreen.get(), &d);
        },
        a);
}

// Each blending loop on a 256 x 256 area under each form: 0 scalar, 1 SSE2, 2 AVX2.
void BM_BlendForms(benchmark::State& state) {
    const auto path = static_cast<mwkBlendPath>(state.range(0));
    if (!mwkBlendPathRuns(path)) {
        state.SkipWithError("this processor does not run the form");
        return;
    }
    const mwkBlendPath saved = mwkSetBlendPath(path);
    Targets t;
    mwkKitSurface plain(kPicW, kPicH), alpha(kPicW, kPicH, mwkKitSurface::eAlpha);
    Fill(plain, false);
    Fill(alpha, true);
    const mwkRect src(0, 0, kPicW, kPicH), area(100, 100, 100 + kPicW, 100 + kPicH);
    using Clock = std::chrono::steady_clock;
    double ns[4] = {};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        t.ourScreen.Blit(100, 100, plain, src, 100);
        const auto t1 = Clock::now();
        t.ourScreen.FillRect(area, 0x336699, 64);
        const auto t2 = Clock::now();
        t.ourScreen.AlphaBlit(100, 100, alpha, src, 128);
        const auto t3 = Clock::now();
        t.ourScreen.AlphaStretchBlit(area, alpha, src, 200);
        const auto t4 = Clock::now();
        ns[0] += std::chrono::duration<double, std::nano>(t1 - t0).count();
        ns[1] += std::chrono::duration<double, std::nano>(t2 - t1).count();
        ns[2] += std::chrono::duration<double, std::nano>(t3 - t2).count();
        ns[3] += std::chrono::duration<double, std::nano>(t4 - t3).count();
        benchmark::ClobberMemory();
    }
    const double n = static_cast<double>(state.iterations()) * 1000.0;
    state.counters["opacity_us"] = ns[0] / n;
    state.counters["fill_us"] = ns[1] / n;
    state.counters["alpha_us"] = ns[2] / n;
    state.counters["stretch_us"] = ns[3] / n;
    mwkSetBlendPath(saved);
}

} // namespace

// A 400 x 300 puff of haze of one colour whose alpha falls off to nothing well inside its
// corners, blended at range(0) opacity as the fog draws it; only our blitter (SDL has no such
// picture here).
void BM_SoftPuffBlit(benchmark::State& state) {
    constexpr int kW = 400, kH = 300;
    Targets t;
    mwkKitSurface pic(kW, kH, mwkKitSurface::eAlpha);
    mwkSurfaceLock lock;
    pic.Lock(&lock);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float dx = (x + 0.5f) / kW * 2 - 1, dy = (y + 0.5f) / kH * 2 - 1;
            const float f = std::max(0.0f, 1.0f - dx * dx - dy * dy);
            const auto a = static_cast<uint16_t>(f * f * 190.0f);
            lock.pixels[y * (lock.pitchBytes / 2) + 2 * x] = a;
            lock.pixels[y * (lock.pitchBytes / 2) + 2 * x + 1] = 0xEF7E;
        }
    pic.Unlock();
    const mwkRect src(0, 0, kW, kH);
    const auto opacity = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        t.ourScreen.AlphaBlit(200, 150, pic, src, opacity);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

// The narrow widths of glyphs and small sprites, then the large area.
void Widths(benchmark::internal::Benchmark* b) {
    b->ArgName("width");
    for (int w : {6, 8, 10, 12, 16, 24, kPicW})
        b->Arg(w);
}
// Every width from 1 to 32 for the alpha blits, whose rows are mostly that short on screen.
void AlphaWidths(benchmark::internal::Benchmark* b) {
    b->ArgName("width")->DenseRange(1, 32)->Arg(kPicW);
}

BENCHMARK(BM_PlainBlit)->Apply(Widths);
BENCHMARK(BM_AlphaBlit)->Apply(AlphaWidths);
BENCHMARK(BM_UniformOpacityBlit)->Apply(Widths);
BENCHMARK(BM_AlphaBlitWithOpacity)->Apply(AlphaWidths);
BENCHMARK(BM_StretchedBlit)->Apply(Widths);
BENCHMARK(BM_AlphaStretchedBlit)->Apply(Widths);
BENCHMARK(BM_Fill)->Apply(Widths);
BENCHMARK(BM_FillWithOpacity)->Apply(Widths);
BENCHMARK(BM_TintedBlit)->Apply(Widths);
BENCHMARK(BM_BlendForms)->DenseRange(0, 2);
BENCHMARK(BM_SoftPuffBlit)->Arg(32)->Arg(128)->Arg(255)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
