// Creatures of the island: ground birds, hummingbirds and butterflies.
#pragma once

void LoadGroundBirdImages();
void FreeHummingbirds();
void FreeButterflies();

// The draw queue's entry of kind 1: ground bird of that index.
void DrawGroundBird(int index);

void ResetGroundBirds();
