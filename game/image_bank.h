// The image bank: every picture of the game named by an ImageId into one built-in table of 306
// records, loaded on first use as a plain picture, a strip of frames or a sheet of frames, kept
// for later fetches, and counted.
#pragma once

#include <cstdint>

#include "engine/mwk_held_picture.h"

class mwkImage;
class mwkFrameStrip;

using ImageId = int32_t;
constexpr int32_t kImageCount = 306;

// Kinds of record, following from their numbers.
enum ImageKind : int32_t {
    eImageUnknown = -1,
    eImagePlain = 0, // no frames
    eImageStrip = 1, // frames across, one row
    eImageSheet = 2, // frames across × rows, from one file or assembled from pieces
};

// Flag bit 0: free the pictures when the last use is released (no built-in record sets it).
constexpr uint32_t kImageFreeOnLastRelease = 1;

struct ImageRecord {
    int32_t id;              // equal to the record's index
    const char* file;        // in the images folder; for a tiled sheet its pieces' prefix
    int32_t framesAcross;    // 0 for a plain picture
    int32_t rows;            // 0 for a plain picture or a strip
    const char* pieceSuffix; // tiled sheets only
    int32_t piecesAcross;    // tiled sheets only, else 0
    int32_t piecesDown;      // tiled sheets only
    uint32_t flags;
    int32_t useCount = 0;            // fetches counted so far
    uint8_t buttonMissingLogged = 0; // a button found no picture here; said once
    mwkImage* image = nullptr;       // owned, each null until loaded
    mwkFrameStrip* strip = nullptr;
    mwkFrameStrip* sheet = nullptr;
};

// The record of an id, or null for an unknown one.
ImageRecord* FindImageRecord(ImageId id);
// eImageUnknown, eImagePlain, eImageStrip or eImageSheet.
int32_t GetImageKind(ImageId id);

class CImageBank {
public:
    CImageBank() = default;
    ~CImageBank(); // frees every record's pictures except record 0's
    CImageBank(const CImageBank&) = delete;
    CImageBank& operator=(const CImageBank&) = delete;

    // The picture of any kind (sheets and strips are pictures too); one use. Null for an
    // unknown id.
    mwkImage* GetImage(ImageId id);
    // A strip record's strip; one use. Null for anything else.
    mwkFrameStrip* GetImageStrip(ImageId id);
    // A sheet record's sheet (one use), or a strip record's strip (no use). Null for an unknown
    // id or a plain picture.
    mwkFrameStrip* GetImageSheet(ImageId id);
    // What GetImageSheet answers, without counting a use: for a draw of a picture its owner
    // took earlier. A picture freed since is loaded again.
    mwkFrameStrip* FindImageSheet(ImageId id);
    // What GetImage answers, without counting a use.
    mwkImage* FindImage(ImageId id);
    // The frames a button is built from: a strip, or a sheet of one row (one use). Null for
    // any other record. A record that gives a button no frames, or only an empty picture, is
    // logged once: such a button is only as big as its caption, or has no size at all.
    mwkFrameStrip* GetButtonImage(ImageId id);
    // Drops one use; a forced release (or the last one of a record with the free flag) frees
    // the pictures and clears the count. Nothing for an unknown id or a count of 0.
    void ReleaseImage(ImageId id, bool force);

    // Frame 0 (DrawImage) or the given frame of a picture at (x, y), alpha 0..1, percent the
    // scale (100 natural size, otherwise centred on the unscaled picture). A strip is always
    // drawn whole-size and opaque; a plain picture has no frames. Each draw counts one use.
    void DrawImage(ImageId id, int32_t x, int32_t y, float alpha, int32_t percent);
    void DrawImageFrame(ImageId id, int32_t frame, int32_t x, int32_t y, float alpha,
                        int32_t percent);

private:
    static mwkFrameStrip* LoadStrip(ImageRecord* record);
    static mwkFrameStrip* LoadSheet(ImageRecord* record);
    // A sheet or a strip as its frames; none for a picture of another kind.
    static mwkFrameStrip* LoadFrames(ImageRecord* record, int32_t kind);
};

CImageBank* GetImageBank();
void FreeImageBank();

// A picture its owner took from the bank, held by its id: every draw asks the bank for it, so
// a bank that freed its pictures since is no matter. Taking counts one use, as GetImageSheet
// (or GetImage) does; a held picture not taken, or let go, draws nothing.
class CHeldSheet {
public:
    void Take(ImageId id);
    void LetGo() { id_ = kNone; }
    bool IsTaken() const { return id_ != kNone; }
    ImageId GetId() const { return id_; } // -1 when none is held
    mwkFrameStrip* Get() const;
    operator mwkFrameStrip*() const { return Get(); }
    mwkFrameStrip* operator->() const { return Get(); }

private:
    static constexpr ImageId kNone = static_cast<ImageId>(-1);
    ImageId id_ = kNone;
};

class CHeldImage {
public:
    void Take(ImageId id);
    void LetGo() { id_ = kNone; }
    bool IsTaken() const { return id_ != kNone; }
    ImageId GetId() const { return id_; } // -1 when none is held
    mwkImage* Get() const;
    operator mwkImage*() const { return Get(); }
    mwkImage* operator->() const { return Get(); }

private:
    static constexpr ImageId kNone = static_cast<ImageId>(-1);
    ImageId id_ = kNone;
};

// A widget's frames held by id: at every ask the frames CHeldSheet would draw. Counts no use.
mwkHeldFrames HeldFrames(ImageId id);
// Likewise a picture, as CHeldImage draws it.
mwkHeldImage HeldImage(ImageId id);
// A button's frames: taken as GetButtonImage takes them (one use, a missing picture logged),
// then held by id. None where GetButtonImage gives none.
mwkHeldFrames HeldButtonFrames(ImageId id);
// A sheet's frames: taken as GetImageSheet takes them, then held by id. None where it gives none.
mwkHeldFrames HeldSheetFrames(ImageId id);

// Every record as a fresh process has it: no pictures (the placeholder's too), no uses, nothing
// logged. For the process's one reset, once nothing holds a picture.
void ResetImageRecords();
