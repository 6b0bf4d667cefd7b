#include "platform/sdl/renderer_choice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace plat {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool IsSoftwareRasteriser(const std::string& glRenderer) {
    const std::string lower = Lower(glRenderer);
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

RendererChoice ChooseRenderer(const std::string& name, uint32_t flags,
                              const std::string& glRenderer, bool namedByUser) {
    if (name.empty() || name == "software") return RendererChoice::kSoftware;
    if ((flags & SDL_RENDERER_SOFTWARE) || !(flags & SDL_RENDERER_ACCELERATED))
        return RendererChoice::kSoftware;
    if (namedByUser) return RendererChoice::kAccelerated;
    // Only a GL renderer can say what draws behind it; an unknown answer gets the benefit of
    // the doubt.
    if (name.rfind("opengl", 0) == 0 && IsSoftwareRasteriser(glRenderer))
        return RendererChoice::kSoftware;
    return RendererChoice::kAccelerated;
}

} // namespace plat
