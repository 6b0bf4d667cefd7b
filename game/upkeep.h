// Tribe upkeep: catches up the elapsed game minutes.
#pragma once

void FreeTribeUpkeep();
