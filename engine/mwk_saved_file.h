// Saved files: a 12-byte header (tag "mwkg", clock origin, payload size) and the payload, in the
// user's folder. The clock origin of the last file read is the program's, so deadlines stored
// in seconds since the origin keep running while the program is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

constexpr int kSaveHeaderSize = 12;

struct mwkSaveHeader {
    char tag[4] = {'m', 'w', 'k', 'g'};
    uint32_t origin = 0; // calendar seconds, low 32 bits
    int32_t size = 0;
};

// Little-endian field access for the file formats.
inline void mwkPutU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
inline uint32_t mwkGetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline void mwkPutI32(uint8_t* p, int32_t v) {
    mwkPutU32(p, static_cast<uint32_t>(v));
}
inline int32_t mwkGetI32(const uint8_t* p) {
    return static_cast<int32_t>(mwkGetU32(p));
}
inline void mwkPutF32(uint8_t* p, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    mwkPutU32(p, bits);
}
inline float mwkGetF32(const uint8_t* p) {
    uint32_t bits = mwkGetU32(p);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

// The engine's header record.
const mwkSaveHeader& GetSaveHeader();
void SetSaveHeader(const mwkSaveHeader& header);
uint32_t GetClockOrigin();
void SetClockOrigin(uint32_t origin);

// Whole seconds since the clock origin. A calendar clock set back before the origin moves the
// origin to now, so the answer never goes backwards. The difference is taken modulo 2^32, so
// the clock keeps counting past 2038.
int GetElapsedRealSeconds();

// Checks a whole file's bytes: header read whole, tag "mwkg" exactly, size equal to the
// expected size, payload present whole. Pure: nothing changes.
bool ParseSavedFile(const uint8_t* data, size_t length, int expectedSize, mwkSaveHeader* header);
// What ParseSavedFile refuses in the bytes ("the tag", "the size"...), null when it takes them.
const char* SavedFileRefusal(const uint8_t* data, size_t length, int expectedSize);

// Writes header and payload over the slot's file through a temporary file; the previous file
// stays whole when anything fails, and the log gets one line with the path and the reason.
bool WriteSaveFile(const void* payload, int size, int slot);

// Reads the slot's payload into buffer; on success the header record becomes the file's.
// On any failure the buffer is untouched.
bool ReadSaveFile(void* buffer, int size, int slot);

// Reads and checks the slot's file without touching the header record, for callers that take
// the file over only after checking its contents. On failure, refusal (when given) says why the
// file was refused, and stays empty when there is no file at all.
bool ReadSaveFileUnapplied(int slot, int expectedSize, std::vector<uint8_t>& payload,
                           mwkSaveHeader* header, std::string* refusal = nullptr);

void DeleteSaveFile(int slot);

// Keeps the slot's file under a name of its own beside it ("<file>.refused", then
// "<file>.refused-2"...) before the slot is written again; the answer is that name, empty when
// it could not be kept (then the slot must not be written).
std::string KeepSaveFileAside(int slot);
