// The island world and its timed states.
#pragma once

void RebuildIslandAmbience(bool clearStates);
