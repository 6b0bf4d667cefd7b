// Drawers of the head-up pictures built on the image bank: the bamboo skill and health meters
// of the villager screens and the loading screen's progress bar.
#pragma once

#include <cstdint>

#include "game/image_bank.h"

class CMeterDrawer {
public:
    static CMeterDrawer* GetInstance();
    // One meter row: value 0..100 as 0..64 slices four pixels apart. Types 3 to 7 are the five
    // skill rows (blue), type 8 the health bar (red); any other type draws nothing.
    void DrawMeter(int32_t type, int32_t value);

private:
    CMeterDrawer();
    // All four load with the drawer; the screens draw the frame and the bulb themselves.
    CHeldImage frame_;
    CHeldImage blueSlice_;
    CHeldImage redSlice_;
    CHeldImage bulb_;
};

class CProgressBarDrawer {
public:
    static CProgressBarDrawer* GetInstance();
    // Colours 0, 1, 2: a red, green or blue fill under the frame; colour 3: tiles that grow
    // with the percentage, each with the frame drawn over it again. Others draw nothing.
    void Draw(int32_t colour, int32_t x, int32_t y, int32_t percent);

private:
    CProgressBarDrawer();
    CHeldImage frame_;
    CHeldImage tile_;
};

void FreeMeterDrawer();
void FreeProgressBarDrawer();
