// Tribe upkeep: catches up the elapsed game minutes.
#pragma once

// Settles the game minutes that passed since the last run (the island every two seconds, the
// overview map and the options dialog on demand).
void RunTribeUpkeep();
void FreeTribeUpkeep();
