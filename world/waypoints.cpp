#include "world/waypoints.h"

#include <vector>

#include "engine/mwk_config.h"
#include "engine/mwk_saved_file.h"
#include "platform/files.h"

CWaypoints gWaypoints;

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
    // A short or long file is not a set of waypoints: half a point would send villagers to a
    // place nobody chose.
    if (!data || size != kWaypointFileBytes) return false;
    for (int32_t i = 0; i < kWaypointCount; ++i) {
        points_[i].x = mwkGetI32(data + 8 * i);
        points_[i].y = mwkGetI32(data + 8 * i + 4);
    }
    return true;
}

bool CWaypoints::LoadFile(const char* path) {
    if (!path || !*path) return false;
    std::vector<uint8_t> bytes;
    // One byte more than the points, so that a long file is seen as the wrong size.
    if (!plat::ReadFilePrefix(path, kWaypointFileBytes + 1, bytes)) return false;
    return Parse(bytes.data(), bytes.size());
}

bool LoadWaypoints() {
    mwkConfig* config = GetConfig();
    if (!config) return false;
    return gWaypoints.LoadFile(config->GetAssetPath("wpts.dat"));
}
