#include "world/waypoints.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/mwk_config.h"
#include "engine/mwk_log.h"
#include "engine/mwk_saved_file.h"
#include "platform/files.h"

CWaypoints& GetWaypoints() {
    static CWaypoints waypoints;
    return waypoints;
}

namespace {
constexpr mwkPoint kDefaultWaypoint(1024, 1024);
}

CWaypoints::CWaypoints() {
    for (mwkPoint& p : points_)
        p = kDefaultWaypoint;
}

mwkPoint CWaypoints::GetPoint(int32_t index) const {
    if (index < 0 || index >= kWaypointCount) return kDefaultWaypoint;
    return points_[index];
}

bool CWaypoints::Parse(const uint8_t* data, size_t size) {
    // The file holds the points' bytes from the start: a short file replaces what it holds and
    // leaves the rest; a coordinate cut in half is left as it was.
    if (!data || size == 0) return false;
    const size_t fields = std::min(size, static_cast<size_t>(kWaypointFileBytes)) / 4;
    for (size_t f = 0; f < fields; ++f) {
        const int32_t value = mwkGetI32(data + 4 * f);
        mwkPoint& p = points_[f / 2];
        (f % 2 == 0 ? p.x : p.y) = value;
    }
    return true;
}

bool CWaypoints::LoadFile(const char* path) {
    if (!path || !*path) return false;
    // Kept: the log's own path request reuses the shared path buffer.
    const std::string name = path;
    std::vector<uint8_t> bytes;
    plat::FileError error;
    // One byte more than the points, so that a long file is seen as the wrong size.
    if (!plat::ReadFilePrefix(name, kWaypointFileBytes + 1, bytes, &error)) {
        if (!error.Missing())
            LogMessage(GetLog(), "Waypoint file %s could not be read: %s", name.c_str(),
                       error.Reason().c_str());
        return false;
    }
    if (bytes.empty())
        LogMessage(GetLog(), "Waypoint file %s holds 0 bytes, not %zu: not loaded", name.c_str(),
                   kWaypointFileBytes);
    else if (bytes.size() > kWaypointFileBytes)
        LogMessage(GetLog(), "Waypoint file %s holds more than %zu bytes: only the first %zu taken",
                   name.c_str(), kWaypointFileBytes, kWaypointFileBytes);
    else if (bytes.size() < kWaypointFileBytes)
        LogMessage(GetLog(),
                   "Waypoint file %s holds %zu bytes, not %zu: only the points it holds taken",
                   name.c_str(), bytes.size(), kWaypointFileBytes);
    return Parse(bytes.data(), bytes.size());
}

bool LoadWaypoints() {
    mwkConfig* config = GetConfig();
    if (!config) return false;
    return GetWaypoints().LoadFile(config->GetAssetPath("wpts.dat"));
}
