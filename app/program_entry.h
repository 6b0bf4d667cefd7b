// The program entry, shared by the real executable and the headless driver: the window system
// (and, for tests, the clocks) must be installed before it runs.
#pragma once

// Name of the single-instance lock, kept in the per-user folder.
inline constexpr const char* kInstanceLockName = "Quillory4-089FA840-B10D-11D3-BC36-006067709674";

// Runs the program to its end and answers the exit code: 0 when it ran (or another copy already
// runs), non-zero when the user's folder cannot be used or the display could not be opened.
int RunProgram();
