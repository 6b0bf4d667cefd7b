/*
 * String and flag tests, plus one look into the device folder, that settle whether an accelerated
 * SDL renderer is worth keeping. ChooseRenderer judges a renderer already made and asks
 * IsSoftwareRasteriser about GL ones; the other checks stand alone, and nothing here keeps state.
 */
#include "platform/sdl/renderer_choice.h"

#include <SDL.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>

namespace plat {
namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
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

bool MachineHasGpu(const std::string& deviceFolder) {
    struct stat st {};
    // lstat looks at the entry without opening it or following a link.
    if (::lstat((deviceFolder + "/nvidiactl").c_str(), &st) == 0) return true;
    DIR* dri = ::opendir((deviceFolder + "/dri").c_str());
    if (!dri) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dri)) {
        // Seven characters are compared, so "renderD128" counts and "card0" does not.
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) {
            found = true;
            break;
        }
    }
    ::closedir(dri);
    return found;
}

bool IsWindowlessVideoDriver(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

bool VideoDriverNamed(const char* requested, const std::string& driver) {
    if (!requested) return false;
    std::istringstream names(requested);
    std::string name;
    // Names match whole, in either case: "x11,Dummy" names "dummy".
    while (std::getline(names, name, ','))
        if (Lower(name) == Lower(driver)) return true;
    return false;
}

RendererChoice ChooseRenderer(const std::string& name, uint32_t flags,
                              const std::string& glRenderer, bool namedByUser) {
    if (name.empty() || name == "software") return RendererChoice::kSoftware;
    // Tested before namedByUser, so asking by name cannot make a software renderer count as
    // accelerated.
    if ((flags & SDL_RENDERER_SOFTWARE) || !(flags & SDL_RENDERER_ACCELERATED))
        return RendererChoice::kSoftware;
    // "opengles2" over "llvmpipe" returns here when named, but falls to software below otherwise.
    if (namedByUser) return RendererChoice::kAccelerated;
    // Only a GL renderer can say what draws behind it; an unknown answer gets the benefit of
    // the doubt.
    if (name.rfind("opengl", 0) == 0 && IsSoftwareRasteriser(glRenderer))
        return RendererChoice::kSoftware;
    return RendererChoice::kAccelerated;
}

} // namespace plat
