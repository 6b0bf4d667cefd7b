// The plain text labels the screens put up: a colour on no background, added to the scene's
// children (the scene deletes them with its other children).
#pragma once

#include <cstdint>

#include "engine/mwk_types.h"

class mwkFont;
class mwkScene;
class mwkTextField;

mwkTextField* MakeLabel(mwkScene* parent, int32_t x, int32_t y, const char* text, int32_t alignment,
                        mwkFont* font, mwkColor colour);
