// Stand-in until the cooking pot is built: the pot stays empty and cold.
#include "progression/cooking_pot.h"

void CCookingPot::Empty() {}
bool CCookingPot::IsWaterBoiling() const {
    return false;
}
bool CCookingPot::NeedsFeastCrab() const {
    return false;
}
bool CCookingPot::NeedsFeastBerries() const {
    return false;
}

CCookingPot& GetCookingPot() {
    static CCookingPot pot;
    return pot;
}
bool IsStewReady() {
    return false;
}
