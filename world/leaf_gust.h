// The main menu's leaves: thirty leaves resting on the menu's picture, flipped by gusts of wind
// and blown away by the mouse. Screen pixels throughout.
#pragma once

#include <cstdint>

void ResetLeafGust();
void UpdateLeafGust();
void DrawLeaves();
// The first resting leaf within 20 pixels of the point starts blowing.
void BlowLeafAt(int32_t x, int32_t y);
