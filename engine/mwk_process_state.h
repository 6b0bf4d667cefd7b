// What the engine keeps for the whole process (the log, the sound library, the screen, the
// event router, the movie player, the random stream, the saved header and the tooltips' look),
// put back as a fresh process has it, and below it the platform's.
#pragma once

void ResetEngineProcessState();
