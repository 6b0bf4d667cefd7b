// Stand-in for the text system's GetText until it is built: the texts the game state shows.
// Delete this file and its .cpp then.
#pragma once

const char* GetText(int id);
