// libFuzzer target over the picture decoders.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/mwk_config.h"
#include "engine/mwk_image_loader.h"
#include "engine/mwk_log.h"
#include "platform/files.h"

// The loader's other neighbours are not reached from the decoders.
mwkConfig* GetConfig() {
    return nullptr;
}
mwkLog* GetLog() {
    return nullptr;
}
void LogMessage(mwkLog*, const char*, ...) {}
namespace plat {
bool ReadFilePrefix(const std::string&, size_t, std::vector<uint8_t>&) {
    return false;
}
bool CanOpenForReading(const std::string&) {
    return false;
}
} // namespace plat

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool alpha : {false, true}) {
        std::unique_ptr<mwkSurface> s;
        const uint32_t r = mwkDecodePicture(data, size, alpha, &s);
        if (!s) __builtin_trap();
        if (r != kLoadOk && s->GetWidth() != 0) __builtin_trap();
        if (s->HasAlpha() != alpha) __builtin_trap();
    }
    return 0;
}
