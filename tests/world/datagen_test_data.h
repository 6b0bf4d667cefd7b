// Finding and reading the generated data set from the tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace datatest {

// The folder that holds images/, sounds/ and assets/: the build tree's top, one level above the
// test program (the build writes the full set there).
inline std::string DataRoot() {
#ifdef QUILLORY_DATA_DIR
    return std::string(QUILLORY_DATA_DIR) + "/";
#else
    return plat::ExecutableDir() + "../";
#endif
}

inline std::string Path(const std::string& folder, const std::string& name) {
    return DataRoot() + folder + "/" + name;
}

inline bool ReadFile(const std::string& path, std::vector<uint8_t>* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

inline uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
inline int32_t LeI32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(Le32(b, at));
}
inline float LeF32(const std::vector<uint8_t>& b, size_t at) {
    const uint32_t bits = Le32(b, at);
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}

// Width and height from a PNG's header; false when the file is not a PNG.
inline bool PngSize(const std::string& path, int32_t* w, int32_t* h) {
    std::vector<uint8_t> b;
    if (!ReadFile(path, &b) || b.size() < 24) return false;
    static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(b.data(), kSig, 8) != 0 || std::memcmp(&b[12], "IHDR", 4) != 0) return false;
    *w = static_cast<int32_t>(b[16] << 24 | b[17] << 16 | b[18] << 8 | b[19]);
    *h = static_cast<int32_t>(b[20] << 24 | b[21] << 16 | b[22] << 8 | b[23]);
    return true;
}

// Width and height from a JPEG's start-of-frame marker; false when the file is not a JPEG.
inline bool JpegSize(const std::string& path, int32_t* w, int32_t* h) {
    std::vector<uint8_t> b;
    if (!ReadFile(path, &b) || b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) return false;
        const uint8_t marker = b[i + 1];
        const size_t len = static_cast<size_t>(b[i + 2] << 8 | b[i + 3]);
        if (marker >= 0xC0 && marker <= 0xC3) {
            *h = b[i + 5] << 8 | b[i + 6];
            *w = b[i + 7] << 8 | b[i + 8];
            return true;
        }
        i += 2 + len;
    }
    return false;
}

} // namespace datatest
