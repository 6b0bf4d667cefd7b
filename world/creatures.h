// Creatures of the island: ground birds, hummingbirds and butterflies.
#pragma once

#include <cstdint>

void LoadGroundBirdImages();
void FreeHummingbirds();
void FreeButterflies();

// The draw queue's entry of kind 1: ground bird of that index.
void DrawGroundBird(int index);

void ResetGroundBirds();

// The island screen's frame and two-second steps.
void UpdateButterflies();
void UpdateHummingbirds(int32_t mouseX, int32_t mouseY);
void ResetHummingbirds();
void StartHummingbirdVisit();
void DrawHummingbirds();
void DrawButterflies();
// A butterfly is near the island point.
bool AnyButterflyNear(int32_t x, int32_t y);
void SetButterflyState(int32_t state);
void QueueGroundBirdDraws();
void UpdateGroundBirds();
// Ground birds nearer than the radius are alarmed; how many were.
int32_t ScareGroundBirds(int32_t x, int32_t y, int32_t radius);
