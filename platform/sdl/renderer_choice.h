// Which SDL renderer shows the frames. A renderer that calls itself accelerated may still draw
// on the processor: an OpenGL driver with a software rasteriser costs many times what SDL's own
// software renderer does for the same picture (threads, memory and a tenth of a core more),
// so on such a machine the software renderer is taken instead.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

enum class RendererChoice {
    kAccelerated, // keep the accelerated renderer that was made
    kSoftware,    // SDL's software renderer, straight into the window's surface
};

// Which renderer the backend may take; the automatic choice is the program's, the others let
// the present benchmark measure each renderer on any machine.
enum class RendererPreference { kAutomatic, kAccelerated, kSoftware };

// True when a GL driver's renderer string names a rasteriser that runs on the processor.
bool IsSoftwareRasteriser(const std::string& glRenderer);

// True when the device folder shows something a GPU driver draws through: a DRM render node
// (dri/renderD*) or the control device of the one vendor driver that makes none. Without one,
// every GL driver is a rasteriser on the processor, and loading it only to learn that costs
// tens of megabytes and a thread per core.
bool MachineHasGpu(const std::string& deviceFolder = "/dev");

// True for SDL's video drivers that show nothing on any screen.
bool IsWindowlessVideoDriver(const std::string& driver);

// True when SDL_VIDEODRIVER's value (one name or a comma-separated list) names the driver.
bool VideoDriverNamed(const char* requested, const std::string& driver);

// name and flags: SDL's renderer info of the accelerated renderer that was made (name empty
// when none could be made); glRenderer: the GL_RENDERER string when that renderer draws
// through OpenGL or OpenGL ES (empty when unknown or not GL); namedByUser: the renderer was
// asked for by name (SDL_RENDER_DRIVER), and is then kept whatever draws behind it.
RendererChoice ChooseRenderer(const std::string& name, uint32_t flags,
                              const std::string& glRenderer, bool namedByUser);

} // namespace plat
