// The five fixed island points to which behaviour scripts send villagers by number, read from
// wpts.dat in the assets folder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/mwk_types.h"

constexpr int32_t kWaypointCount = 5;
// Five points of two signed 32-bit little-endian words, no header.
constexpr size_t kWaypointFileBytes = kWaypointCount * 8;

class CWaypoints {
public:
    // Every point at (1024, 1024).
    CWaypoints();

    // Waypoint 0..4; any other index answers the default point.
    mwkPoint GetPoint(int32_t index) const;

    // Takes the points the file holds from its start (a short file sets only those, a long one
    // its first five); any other size than five points is logged. True when anything was taken.
    bool LoadFile(const char* path);
    bool Parse(const uint8_t* data, size_t size);

private:
    mwkPoint points_[kWaypointCount];
};

CWaypoints& GetWaypoints();

// Reads wpts.dat from the assets folder into the one set of waypoints (the world-data load step).
bool LoadWaypoints();
