/*
 * Returns fixed English texts for three ids and an empty string, not null, otherwise.
 */
#include "game/text_standin.h"

const char* GetText(int id) {
    switch (id) {
    case 7:
        return "The Chief has changed the makeup of the expedition for the tutorial.";
    case 94:
        return "Do you need help?";
    case 1114:
        return "NEW PLAYER";
    default:
        return "";
    }
}
