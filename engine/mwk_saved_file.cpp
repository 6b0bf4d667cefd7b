#include "engine/mwk_saved_file.h"

#include <string>

#include "engine/mwk_config.h"
#include "engine/mwk_log.h"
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
    uint32_t elapsed = now - gHeader.origin;
    if (static_cast<int32_t>(elapsed) < 0) {
        gHeader.origin = now;
        return 0;
    }
    return static_cast<int>(elapsed);
}

bool ParseSavedFile(const uint8_t* data, size_t length, int expectedSize, mwkSaveHeader* header) {
    if (!data || expectedSize < 0 || length < static_cast<size_t>(kSaveHeaderSize)) return false;
    if (data[0] != 'm' || data[1] != 'w' || data[2] != 'k' || data[3] != 'g') return false;
    int32_t size = mwkGetI32(data + 8);
    if (size != expectedSize) return false;
    if (length - kSaveHeaderSize < static_cast<size_t>(expectedSize)) return false;
    if (header) {
        std::memcpy(header->tag, data, 4);
        header->origin = mwkGetU32(data + 4);
        header->size = size;
    }
    return true;
}

bool WriteSaveFile(const void* payload, int size, int slot) {
    if (size < 0 || (size > 0 && !payload)) return false;
    gHeader.size = size;
    uint8_t head[kSaveHeaderSize];
    std::memcpy(head, gHeader.tag, 4);
    mwkPutU32(head + 4, gHeader.origin);
    mwkPutI32(head + 8, gHeader.size);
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
                           mwkSaveHeader* header) {
    if (expectedSize < 0) return false;
    const char* path = SavePathOf(slot);
    std::vector<uint8_t> bytes;
    if (!plat::ReadFilePrefix(path, kSaveHeaderSize + static_cast<size_t>(expectedSize), bytes))
        return false;
    if (!ParseSavedFile(bytes.data(), bytes.size(), expectedSize, header)) return false;
    payload.assign(bytes.begin() + kSaveHeaderSize, bytes.end());
    return true;
}

bool ReadSaveFile(void* buffer, int size, int slot) {
    if (!buffer && size > 0) return false;
    std::vector<uint8_t> payload;
    mwkSaveHeader header;
    if (!ReadSaveFileUnapplied(slot, size, payload, &header)) return false;
    if (size > 0) std::memcpy(buffer, payload.data(), static_cast<size_t>(size));
    gHeader = header;
    return true;
}

void DeleteSaveFile(int slot) {
    plat::RemoveFile(SavePathOf(slot));
}
