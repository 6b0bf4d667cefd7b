/*
 * Compares each row of a new frame with a kept copy of the last one, converts the rows that differ
 * into the 32-bit destination, and answers them as merged bands. Unchanged rows are not written at
 * all, so the destination must still hold the pixels of the previous call; when it does not,
 * Forget has to come first.
 */
#include "platform/sdl/shown_frame.h"

#include <cstring>

#include "platform/sdl/rgb565_convert.h"

namespace plat {

const std::vector<RowBand>& ShownFrame::Update(const uint16_t* src, int srcPitchBytes,
                                               uint32_t* dst, int dstPitchBytes, int width,
                                               int height) {
    bands_.clear();
    if (width <= 0 || height <= 0) return bands_;
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        shown_.assign(static_cast<size_t>(width) * height, 0);
        known_ = false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 2;
    const auto* from = reinterpret_cast<const unsigned char*>(src);
    auto* to = reinterpret_cast<unsigned char*>(dst);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint16_t*>(from + static_cast<long>(y) * srcPitchBytes);
        uint16_t* kept = shown_.data() + static_cast<size_t>(y) * width;
        if (known_ && std::memcmp(row, kept, rowBytes) == 0) continue;
        std::memcpy(kept, row, rowBytes);
        ConvertRgb565ToXrgb8888(
            row, srcPitchBytes,
            reinterpret_cast<uint32_t*>(to + static_cast<long>(y) * dstPitchBytes), dstPitchBytes,
            width, 1);
        // If rows 4, 5 and 9 changed, the bands are {4, 2} and {9, 1}: row 5 touches the first
        // band's end, 4 + 1.
        if (!bands_.empty() && bands_.back().y + bands_.back().height == y)
            ++bands_.back().height;
        else
            bands_.push_back(RowBand{y, 1});
    }
    known_ = true;
    return bands_;
}

} // namespace plat
