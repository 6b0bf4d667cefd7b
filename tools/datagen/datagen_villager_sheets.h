// Frame sizes of the villager sheets. The default attach points in animpts.dat are measured on
// these frames (the body's anchor sits 10 pixels above a body frame's bottom), so the pictures
// and the file are made from the same numbers.
#pragma once

#include <cstdint>

namespace datagen {

constexpr int32_t kBodyFrameWidth = 48;
constexpr int32_t kBodyFrameHeight = 72;
constexpr int32_t kHeadFrameWidth = 40;
constexpr int32_t kHeadFrameHeight = 36;
constexpr int32_t kBigHeadFrameWidth = 88;
constexpr int32_t kBigHeadFrameHeight = 76;
constexpr int32_t kBigBodyFrameWidth = 170;
constexpr int32_t kBigBodyFrameHeight = 160;

constexpr int32_t kLooks = 30; // rows of every villager sheet

// Image ids of the sheets.
constexpr int32_t kFemaleHeads = 277;
constexpr int32_t kFemaleBodies = 278;
constexpr int32_t kFemaleActions = 279;
constexpr int32_t kMaleHeads = 280;
constexpr int32_t kMaleBodies = 281;
constexpr int32_t kMaleActions = 282;
constexpr int32_t kBigHeads = 283;
constexpr int32_t kBigBodies = 284;

} // namespace datagen
