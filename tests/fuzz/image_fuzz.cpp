// libFuzzer target over the picture decoders.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/mwk_image_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool alpha : {false, true}) {
        std::unique_ptr<mwkSurface> s;
        const uint32_t r = mwkDecodePicture(data, size, alpha, &s);
        // A surface comes back even when decoding fails, but then it is zero wide, and in either
        // case it has alpha exactly when it was asked for.
        if (!s) __builtin_trap();
        if (r != kLoadOk && s->GetWidth() != 0) __builtin_trap();
        if (s->HasAlpha() != alpha) __builtin_trap();
    }
    return 0;
}
