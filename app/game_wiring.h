// The wiring of the game at start-up: the services the lower layers ask of the higher ones,
// the saved game's table of parts and the draw queue's drawers. The program entry runs it
// before it creates the game state record; running it again changes nothing.
#pragma once

void WireGame();
