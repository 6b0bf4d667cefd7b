/*
 * Writes, checks and reads slot files, and keeps the process's one save header, whose origin is
 * the zero point of the elapsed-seconds clock. A write puts the payload size into that header and
 * encodes it ahead of the payload. Reads go through ReadSaveFileUnapplied, which works on local
 * bytes; ReadSaveFile adopts the file's header only after that succeeds, and from then on elapsed
 * time counts from the file's origin.
 */
#include "engine/mwk_saved_file.h"

#include <cstring>
#include <string>

#include "engine/mwk_config.h"
#include "engine/mwk_log.h"
#include "engine/mwk_save_header_layout.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {
mwkSaveHeader gHeader;

uint32_t CalendarNow() {
    return static_cast<uint32_t>(plat::GetClock().CalendarSeconds());
}

const char* SavePathOf(int slot) {
    mwkConfig* config = GetConfig();
    return config ? config->GetSavePath(slot) : "";
}
} // namespace

const mwkSaveHeader& GetSaveHeader() {
    return gHeader;
}
void SetSaveHeader(const mwkSaveHeader& header) {
    gHeader = header;
}
uint32_t GetClockOrigin() {
    return gHeader.origin;
}
void SetClockOrigin(uint32_t origin) {
    gHeader.origin = origin;
}

int GetElapsedRealSeconds() {
    uint32_t now = CalendarNow();
    // Unsigned subtraction survives a wrap: origin 0xFFFFFFF0 and now 0x10 give 32 seconds.
    uint32_t elapsed = now - gHeader.origin;
    // Origin 1000 and now 900 leave -100 as a signed value, so the origin becomes 900 and the
    // answer 0. A forward gap of 2^31 seconds or more looks the same and also restarts the count.
    if (static_cast<int32_t>(elapsed) < 0) {
        gHeader.origin = now;
        return 0;
    }
    return static_cast<int>(elapsed);
}

const char* SavedFileRefusal(const uint8_t* data, size_t length, int expectedSize) {
    // This test comes first because Decode reads all 12 header bytes, and because the subtraction
    // further down would wrap on a shorter length.
    if (!data || expectedSize < 0 || length < static_cast<size_t>(kSaveHeaderSize))
        return "the header, cut short";
    mwkSaveHeader read;
    kSaveHeaderLayout.Decode(data, read);
    if (std::memcmp(read.tag, mwkSaveHeader{}.tag, sizeof(read.tag)) != 0) return "the tag";
    if (read.size != expectedSize) return "the size";
    // With an expected size of 100 the data must hold at least 112 bytes; extra bytes after the
    // payload are accepted.
    if (length - kSaveHeaderSize < static_cast<size_t>(expectedSize))
        return "the payload, cut short";
    return nullptr;
}

bool ParseSavedFile(const uint8_t* data, size_t length, int expectedSize, mwkSaveHeader* header) {
    if (SavedFileRefusal(data, length, expectedSize)) return false;
    if (header) kSaveHeaderLayout.Decode(data, *header);
    return true;
}

bool WriteSaveFile(const void* payload, int size, int slot) {
    if (size < 0 || (size > 0 && !payload)) return false;
    // Set before encoding, so the header on disk describes this payload. It stays in the shared
    // header even when the write fails.
    gHeader.size = size;
    uint8_t head[kSaveHeaderSize];
    kSaveHeaderLayout.Encode(gHeader, head);
    // Kept: the log's own path request reuses the shared path buffer.
    const std::string path = SavePathOf(slot);
    plat::FileError error;
    if (!path.empty() &&
        plat::WriteFileReplacing(path, {{head, sizeof(head)}, {payload, static_cast<size_t>(size)}},
                                 &error))
        return true;
    // The player is not told (the previous file stays whole), but the log says what failed.
    const std::string reason = path.empty() ? "no path" : error.Reason();
    LogMessage(GetLog(), "Saving slot %d to %s failed: %s", slot, path.c_str(),
               reason.empty() ? "unknown reason" : reason.c_str());
    return false;
}

bool ReadSaveFileUnapplied(int slot, int expectedSize, std::vector<uint8_t>& payload,
                           mwkSaveHeader* header, std::string* refusal) {
    // Emptied first, so a missing file, which sets no reason, cannot leave an old one behind.
    if (refusal) refusal->clear();
    if (expectedSize < 0) return false;
    const char* path = SavePathOf(slot);
    std::vector<uint8_t> bytes;
    plat::FileError error;
    // The request covers just the header and the expected payload; a file with a larger payload is
    // still refused, by the size in its header.
    if (!plat::ReadFilePrefix(path, kSaveHeaderSize + static_cast<size_t>(expectedSize), bytes,
                              &error)) {
        if (refusal && !error.Missing()) *refusal = "the file: " + error.Reason();
        return false;
    }
    if (const char* why = SavedFileRefusal(bytes.data(), bytes.size(), expectedSize)) {
        if (refusal) *refusal = why;
        return false;
    }
    // The bytes have just passed the same checks, so this call serves to fill the caller's header,
    // when there is one.
    ParseSavedFile(bytes.data(), bytes.size(), expectedSize, header);
    payload.assign(bytes.begin() + kSaveHeaderSize, bytes.end());
    return true;
}

bool ReadSaveFile(void* buffer, int size, int slot) {
    if (!buffer && size > 0) return false;
    std::vector<uint8_t> payload;
    mwkSaveHeader header;
    if (!ReadSaveFileUnapplied(slot, size, payload, &header)) return false;
    // Copied only now, after every check; with size 0 the buffer may be null and is not touched.
    if (size > 0) std::memcpy(buffer, payload.data(), static_cast<size_t>(size));
    gHeader = header;
    return true;
}

void DeleteSaveFile(int slot) {
    plat::RemoveFile(SavePathOf(slot));
}

std::string KeepSaveFileAside(int slot) {
    const std::string path = SavePathOf(slot);
    return plat::KeepFileAside(path, ".refused");
}
