// Villager animations and their files.
#pragma once

bool LoadAnimations();
