// What the window shows, kept as the 5:6:5 frame it was converted from, so that the next
// frame converts and sends only the rows that differ. An idle screen changes a few rows a
// frame, and an unchanged one costs a comparison and nothing sent.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// Rows y .. y + height - 1, the whole width.
struct RowBand {
    int y = 0;
    int height = 0;
    bool operator==(const RowBand&) const = default;
};

class ShownFrame {
public:
    // The window's pixels are not known (new, resized, uncovered): the next update writes all.
    void Forget() { known_ = false; }

    // Converts the rows of the width x height frame that differ from the one shown into the
    // 32-bit destination of the same size, and answers them as bands, top first, merged where
    // they touch; none when nothing changed.
    const std::vector<RowBand>& Update(const uint16_t* src, int srcPitchBytes, uint32_t* dst,
                                       int dstPitchBytes, int width, int height);

private:
    std::vector<uint16_t> shown_;
    std::vector<RowBand> bands_;
    int width_ = 0;
    int height_ = 0;
    bool known_ = false;
};

} // namespace plat
