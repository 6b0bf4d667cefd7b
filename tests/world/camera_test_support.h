// Picture files for the tile tests: a configuration whose images folder is a scratch folder, and
// tiles written there. The tiles are PNG bytes under their .jpg names (the loader goes by the
// bytes), so every 5:6:5 colour comes back exactly.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "engine/mwk_config.h"
#include "engine/mwk_log.h"
#include "platform/headless/png_writer.h"
#include "support/test_config.h"

namespace worldtest {

class ImagesConfig final : public testsupport::TestConfig {
public:
    explicit ImagesConfig(std::string folder) { imagesFolder = std::move(folder); }
};

// Writes a w x h picture whose pixel (x, y) has the 5:6:5 colour colour(x, y).
inline bool WriteTile(const std::string& path, int w, int h,
                      const std::function<uint16_t(int, int)>& colour) {
    std::vector<uint16_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * w + x] = colour(x, y);
    return plat::WritePng(path, plat::FrameView{pixels.data(), w, h, 2 * w});
}

// A scratch images folder found through the configuration, with the log kept inside it.
class ImagesFolder {
public:
    ImagesFolder() {
        DestroyLog();
        GetLog()->fileName = dir_ / "log.txt";
    }
    ~ImagesFolder() { DestroyLog(); }
    std::string operator/(const std::string& name) const { return dir_ / name; }

private:
    TempDir dir_;
    ImagesConfig config_{dir_.path()};
};

} // namespace worldtest
