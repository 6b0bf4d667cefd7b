/*
 * Loads pictures at their first fetch and keeps them in the image records, which outlive the bank
 * object. The Get functions count a use and the Find functions do not, but both reach the same
 * loaders, which fill a record's pointer only while it is null. Held pictures store just an id and
 * look the record up at each draw, so they never keep a pointer to a deleted picture. ReleaseImage
 * takes uses back one at a time, and ResetImageRecords clears everything.
 */
#include "game/image_bank.h"

#include <new>

#include "engine/mwk_image.h"
#include "engine/mwk_log.h"
#include "engine/mwk_screen.h"

namespace {

CImageBank* gImageBank = nullptr;

void DeletePictures(ImageRecord* record) {
    delete record->image;
    delete record->strip;
    delete record->sheet;
    // Null pointers make the next fetch load again; without this the loaders would hand out
    // deleted pictures, and a second call would delete them twice.
    record->image = nullptr;
    record->strip = nullptr;
    record->sheet = nullptr;
}

} // namespace

CImageBank::~CImageBank() {
    // Record 0 is the placeholder and is never freed; the use counts stay as they are.
    for (ImageId id = 0; id < kImageCount; ++id) {
        ImageRecord* record = FindImageRecord(id);
        if (!record) continue;
        // Cleared so that a bank made later can report a missing button picture again.
        record->buttonMissingLogged = 0;
        if (id != 0) DeletePictures(record);
    }
}

mwkFrameStrip* CImageBank::LoadStrip(ImageRecord* record) {
    // A failed allocation leaves the pointer null, so the next fetch tries again.
    if (!record->strip)
        record->strip = new (std::nothrow) mwkFrameStrip(record->file, record->framesAcross, 1);
    return record->strip;
}

mwkFrameStrip* CImageBank::LoadSheet(ImageRecord* record) {
    if (!record->sheet) {
        // A nonzero piecesAcross selects the constructor that takes the piece suffix and the piece
        // grid; otherwise one file holds all frames.
        if (record->piecesAcross != 0)
            record->sheet = new (std::nothrow)
                mwkFrameStrip(record->file, record->pieceSuffix, record->piecesAcross,
                              record->piecesDown, record->framesAcross, record->rows);
        else
            record->sheet =
                new (std::nothrow) mwkFrameStrip(record->file, record->framesAcross, record->rows);
    }
    return record->sheet;
}

mwkImage* CImageBank::GetImage(ImageId id) {
    ImageRecord* record = FindImageRecord(id);
    if (!record) return nullptr;
    mwkImage* image = FindImage(id);
    // Counted even when loading gave no picture; only an unknown id leaves the counts alone.
    ++record->useCount;
    return image;
}

mwkFrameStrip* CImageBank::GetImageStrip(ImageId id) {
    ImageRecord* record = FindImageRecord(id);
    if (!record || GetImageKind(id) != eImageStrip) return nullptr;
    ++record->useCount;
    return LoadStrip(record);
}

mwkFrameStrip* CImageBank::GetImageSheet(ImageId id) {
    ImageRecord* record = FindImageRecord(id);
    if (record && GetImageKind(id) == eImageSheet) ++record->useCount;
    return FindImageSheet(id);
}

mwkFrameStrip* CImageBank::LoadFrames(ImageRecord* record, int32_t kind) {
    switch (kind) {
    case eImageSheet:
        return LoadSheet(record);
    case eImageStrip:
        return LoadStrip(record);
    default:
        return nullptr;
    }
}

mwkFrameStrip* CImageBank::FindImageSheet(ImageId id) {
    ImageRecord* record = FindImageRecord(id);
    return record ? LoadFrames(record, GetImageKind(id)) : nullptr;
}

mwkImage* CImageBank::FindImage(ImageId id) {
    ImageRecord* record = FindImageRecord(id);
    if (!record) return nullptr;
    const int32_t kind = GetImageKind(id);
    // Sheets and strips leave here, so this function never fills record->image for them and each
    // picture is loaded in one form.
    if (kind == eImageSheet || kind == eImageStrip) return LoadFrames(record, kind);
    if (!record->image) record->image = new (std::nothrow) mwkImage(record->file);
    return record->image;
}

mwkFrameStrip* CImageBank::GetButtonImage(ImageId id) {
    ImageRecord* record = FindImageRecord(id);
    mwkFrameStrip* frames = nullptr;
    if (record && (GetImageKind(id) == eImageStrip ||
                   (GetImageKind(id) == eImageSheet && record->rows == 1))) {
        ++record->useCount;
        frames = LoadFrames(record, GetImageKind(id));
    }
    // Frames without width or height go on to the log like missing ones but are still returned
    // below, so a non-null answer does not prove that the button has a size.
    if (frames && frames->GetFrameWidth() > 0 && frames->GetFrameHeight() > 0) return frames;
    if (record && !record->buttonMissingLogged) {
        record->buttonMissingLogged = 1;
        LogMessage(GetLog(), "Button picture missing -> %d %s", id, record->file);
    }
    return frames;
}

void CImageBank::ReleaseImage(ImageId id, bool force) {
    ImageRecord* record = FindImageRecord(id);
    if (!record || record->useCount == 0) return;
    // Holds the count from before the drop, so 1 means that this was the last use. A forced
    // release at a count of 3 first drops it to 2, then deletes the pictures and sets it to 0.
    const int32_t was = record->useCount--;
    if (force || (was == 1 && (record->flags & kImageFreeOnLastRelease))) {
        DeletePictures(record);
        record->useCount = 0;
    }
}

void CImageBank::DrawImage(ImageId id, int32_t x, int32_t y, float alpha, int32_t percent) {
    DrawImageFrame(id, 0, x, y, alpha, percent);
}

void CImageBank::DrawImageFrame(ImageId id, int32_t frame, int32_t x, int32_t y, float alpha,
                                int32_t percent) {
    mwkScreen* screen = GetScreen();
    if (!screen) return;
    // The kind decides which fetch and which draw call fit the record; an unknown id ends in the
    // default case and draws nothing.
    switch (GetImageKind(id)) {
    case eImageSheet:
        if (percent == 100)
            screen->DrawFrameAlpha(GetImageSheet(id), x, y, frame, alpha);
        else
            screen->DrawFrameScaledAlpha(GetImageSheet(id), x, y, frame, alpha, percent, true);
        break;
    case eImageStrip:
        screen->DrawFrame(GetImageStrip(id), x, y, frame);
        break;
    case eImagePlain:
        if (percent == 100)
            screen->DrawImageAlpha(GetImage(id), x, y, alpha);
        else
            screen->DrawImageScaledAlpha(GetImage(id), x, y, alpha, percent, true);
        break;
    default:
        break;
    }
}

CImageBank* GetImageBank() {
    if (!gImageBank) gImageBank = new (std::nothrow) CImageBank();
    return gImageBank;
}

void FreeImageBank() {
    delete gImageBank;
    gImageBank = nullptr;
}

void ResetImageRecords() {
    // The bank goes first, but its destructor skips record 0 and keeps the use counts, so the loop
    // below finishes the work. Pictures already deleted there have null pointers, so deleting them
    // again does nothing.
    FreeImageBank();
    for (ImageId id = 0; id < kImageCount; ++id) {
        ImageRecord* record = FindImageRecord(id);
        if (!record) continue;
        DeletePictures(record);
        record->useCount = 0;
        record->buttonMissingLogged = 0;
    }
}

void CHeldSheet::Take(ImageId id) {
    id_ = id;
    // The id is kept even if no bank could be made, so a later draw can still load the picture.
    if (CImageBank* bank = GetImageBank()) bank->GetImageSheet(id);
}

namespace {

mwkFrameStrip* CurrentSheet(ImageId id) {
    // Drawn many times a frame: a loaded picture is answered straight from its record.
    if (const ImageRecord* record = FindImageRecord(id)) {
        // A filled pointer settles the kind without asking for it. After a release freed the
        // pictures all pointers are null, and the bank below loads them again.
        if (record->sheet) return record->sheet;
        if (record->strip) return record->strip;
    }
    CImageBank* bank = GetImageBank();
    return bank ? bank->FindImageSheet(id) : nullptr;
}

mwkImage* CurrentImage(ImageId id) {
    if (const ImageRecord* record = FindImageRecord(id)) {
        if (record->sheet) return record->sheet;
        if (record->strip) return record->strip;
        if (record->image) return record->image;
    }
    CImageBank* bank = GetImageBank();
    // Uses FindImage rather than GetImage, so repeated draws do not raise the use count.
    return bank ? bank->FindImage(id) : nullptr;
}

} // namespace

mwkFrameStrip* CHeldSheet::Get() const {
    return id_ == kNone ? nullptr : CurrentSheet(id_);
}

mwkHeldImage HeldImage(ImageId id) {
    // Hands over the lookup function and the id instead of a picture pointer, so the widget does
    // not depend on the picture staying loaded.
    return mwkHeldImage(&CurrentImage, id);
}

mwkHeldFrames HeldFrames(ImageId id) {
    return mwkHeldFrames(&CurrentSheet, id);
}

mwkHeldFrames HeldButtonFrames(ImageId id) {
    CImageBank* bank = GetImageBank();
    // GetButtonImage is called for its count and its log entry; its result is only tested, and the
    // frames are then held by id.
    return bank && bank->GetButtonImage(id) ? HeldFrames(id) : mwkHeldFrames();
}

mwkHeldFrames HeldSheetFrames(ImageId id) {
    CImageBank* bank = GetImageBank();
    return bank && bank->GetImageSheet(id) ? HeldFrames(id) : mwkHeldFrames();
}

void CHeldImage::Take(ImageId id) {
    id_ = id;
    if (CImageBank* bank = GetImageBank()) bank->GetImage(id);
}

mwkImage* CHeldImage::Get() const {
    return id_ == kNone ? nullptr : CurrentImage(id_);
}
