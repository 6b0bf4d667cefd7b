// Pictures a test makes, put where the image bank keeps the ones it loads: in the record of
// their id. Code that asks the bank by id then draws them, as it draws the pictures the program
// loads; the bank owns them from here, and the process reset frees them with the rest.
#pragma once

#include <memory>
#include <utility>

#include "engine/mwk_image.h"
#include "game/image_bank.h"

namespace testsupport {

// The frames as the record of id holds them (a sheet or a strip record); answers them, or null
// for an id that has no frames. Whatever the record held before is freed.
inline mwkFrameStrip* PutBankFrames(ImageId id, std::unique_ptr<mwkFrameStrip> frames) {
    ImageRecord* record = FindImageRecord(id);
    const int32_t kind = GetImageKind(id);
    if (!record || (kind != eImageSheet && kind != eImageStrip)) return nullptr;
    mwkFrameStrip*& slot = kind == eImageSheet ? record->sheet : record->strip;
    delete slot;
    slot = frames.release();
    return slot;
}

// A plain picture as the record of id holds it; answers it, or null for an id of frames.
inline mwkImage* PutBankImage(ImageId id, std::unique_ptr<mwkImage> image) {
    ImageRecord* record = FindImageRecord(id);
    if (!record || GetImageKind(id) != eImagePlain) return nullptr;
    delete record->image;
    record->image = image.release();
    return record->image;
}

} // namespace testsupport
