// Stand-in until the fire pit is built: an empty pit that never burns.
#include "progression/fire.h"

int32_t CPuzzleFire::GetTimeLeft() const {
    return 0;
}
bool CPuzzleFire::HasFirewood() const {
    return false;
}
bool CPuzzleFire::HasKindling() const {
    return false;
}
void CPuzzleFire::PuffSmoke() {}

CPuzzleFire& GetPuzzleFire() {
    static CPuzzleFire fire;
    return fire;
}
bool IsFireBurning() {
    return false;
}
