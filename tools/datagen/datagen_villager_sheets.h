// Frame sizes of the villager sheets. The default attach points in animpts.dat are measured on
// these frames (the body's anchor sits 10 pixels above a body frame's bottom), so the pictures
// and the file are made from the same numbers.
#pragma once

#include <cstdint>

#include "ids/image_ids.h"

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
constexpr int32_t kFemaleHeads = eImage_FemaleHeads;
constexpr int32_t kFemaleBodies = eImage_FemaleBodies;
constexpr int32_t kFemaleActions = eImage_FemaleActions;
constexpr int32_t kMaleHeads = eImage_MaleHeads;
constexpr int32_t kMaleBodies = eImage_MaleBodies;
constexpr int32_t kMaleActions = eImage_MaleActions;
constexpr int32_t kBigHeads = eImage_Bigheads;
constexpr int32_t kBigBodies = eImage_Bigbodies;

} // namespace datagen
