// What a widget or the display draws: either a picture handed over as it stands, or one held by
// a number that a lookup from a layer above answers each time it is asked for, so pictures freed
// and loaded again in between are no matter to the holder.
#pragma once

#include <cstdint>

class mwkFrameStrip;
class mwkImage;

template <class Picture> class mwkHeld {
public:
    using Lookup = Picture* (*)(int32_t id);

    mwkHeld() = default;
    // A picture as it stands (its owner keeps it alive); none for null. Implicit, so a picture
    // is handed over where a held one is taken.
    mwkHeld(Picture* picture) : picture_(picture) {}
    mwkHeld(Lookup lookup, int32_t id) : lookup_(lookup), id_(id) {}

    Picture* Get() const { return lookup_ ? lookup_(id_) : picture_; }

private:
    Picture* picture_ = nullptr;
    Lookup lookup_ = nullptr;
    int32_t id_ = 0;
};

using mwkHeldFrames = mwkHeld<mwkFrameStrip>;
using mwkHeldImage = mwkHeld<mwkImage>;
