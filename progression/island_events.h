// Island events.
#pragma once

void FreeIslandEventManager();
