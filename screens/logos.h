// The two optional logo pictures of the front end: the main menu's and the loading screen's.
// Each is absent when its file is not in the images folder.
#pragma once

// Loads "menu_logo.png" and "loading_logo.png" where they exist (once; a later call keeps them).
void LoadLogos();
// Deletes both pictures.
void FreeLogos();
void DrawMenuLogo();
void DrawLoadingLogo();
bool HasMenuLogo();
bool HasLoadingLogo();
