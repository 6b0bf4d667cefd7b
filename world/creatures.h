// Creatures of the island: ground birds, hummingbirds and butterflies.
#pragma once

void LoadGroundBirdImages();
void FreeHummingbirds();
void FreeButterflies();
