/*
 * Deletes the island scene, nulls the step log, then resets the screens layer.
 */
#include "app/process_state.h"

#include "app/app_steps.h"
#include "app/island_scene.h"
#include "screens/process_state.h"

void ResetProcessState() {
    CIslandScene::ReleaseInstance();
    SetAppStepLog(nullptr);
    ResetScreensProcessState();
}
