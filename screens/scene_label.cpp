/*
 * Creates a text field, makes its background fully transparent through a zero alpha and returns it
 * already attached to its parent.
 */
#include "screens/scene_label.h"

#include "engine/mwk_scene.h"
#include "engine/mwk_text_field.h"

mwkTextField* MakeLabel(mwkScene* parent, int32_t x, int32_t y, const char* text, int32_t alignment,
                        mwkFont* font, mwkColor colour) {
    auto* label = new mwkTextField(parent, x, y, text, alignment, font);
    label->SetColors(colour, mwkColor(0, 0, 0, 0));
    parent->AddChild(label);
    return label;
}
