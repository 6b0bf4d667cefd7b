// What the screens keep for the whole process (the single-instance screens, the story player,
// the logos, the menu's beam, the detail screen's list), put back as a fresh process has it, and
// below it progression's.
#pragma once

void ResetScreensProcessState();
