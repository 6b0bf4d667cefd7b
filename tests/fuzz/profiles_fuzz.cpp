// Profile files from outside: the container check, the decode and the checks; an accepted one
// must have its slots in range and every name terminated, and encode back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/mwk_saved_file.h"
#include "game/save_payload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* body = nullptr;
    uint8_t padded[kPlayerProfilesSize] = {};
    mwkSaveHeader header;
    if (ParseSavedFile(data, size, kPlayerProfilesSize, &header)) {
        body = data + kSaveHeaderSize;
    } else {
        // Also try the bytes as a bare profiles block, so the field checks get reached.
        std::memcpy(padded, data, size < sizeof(padded) ? size : sizeof(padded));
        body = padded;
    }
    PlayerProfiles p;
    DecodeProfiles(body, p);
    if (!CheckProfiles(p)) return 0;
    if (p.currentSlot < 0 || p.currentSlot > 5 || p.previousSlot < 0 || p.previousSlot > 5)
        std::abort();
    for (const auto& name : p.names)
        if (strnlen(name, sizeof(name)) >= sizeof(name)) std::abort();
    uint8_t again[kPlayerProfilesSize];
    EncodeProfiles(p, again);
    if (std::memcmp(again, body, kPlayerProfilesSize) != 0) std::abort();
    return 0;
}
