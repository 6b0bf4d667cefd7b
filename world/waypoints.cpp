#include "world/waypoints.h"

#include <algorithm>
#include <vector>

#include "engine/mwk_config.h"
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
    std::vector<uint8_t> bytes;
    if (!plat::ReadFilePrefix(path, kWaypointFileBytes, bytes)) return false;
    return Parse(bytes.data(), bytes.size());
}

bool LoadWaypoints() {
    mwkConfig* config = GetConfig();
    if (!config) return false;
    return GetWaypoints().LoadFile(config->GetAssetPath("wpts.dat"));
}
