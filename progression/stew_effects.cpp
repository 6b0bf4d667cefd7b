#include "progression/stew_effects.h"

void CStewEffects::ApplyOutcome(CVillager*, int32_t, int32_t* seconds) {
    if (seconds) *seconds = 1;
}

CStewEffects& GetStewEffects() {
    static CStewEffects effects;
    return effects;
}
