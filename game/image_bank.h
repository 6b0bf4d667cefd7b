// The image bank and the HUD drawers.
#pragma once

void FreeMeterDrawer();
void FreeProgressBarDrawer();
void FreeImageBank();
